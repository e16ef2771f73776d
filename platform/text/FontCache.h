#pragma once
// FontCache: the FreeType library and every font loaded in this run, by the path it was asked for.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Engine.h"
#include "text/Font.h"

struct FT_LibraryRec_;

namespace wr {

class FontCache : public IService {
public:
    FontCache();
    ~FontCache() override;

    /// See Font::Load.
    Font& Load(std::string_view path);
    /// See Font::Default.
    Font& Default();

private:
    /// The font of that file, opened once; null when FreeType cannot read it.
    Font* Open(const std::string& file);

    FT_LibraryRec_* library = nullptr;
    std::map<std::string, std::unique_ptr<Font>> byFile;
    std::map<std::string, Font*, std::less<>> byPath;
    Font* defaultFont = nullptr;
};

}  // namespace wr

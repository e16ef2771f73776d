#pragma once
// FontCache: every font loaded in this run, by the path it was asked for.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Engine.h"
#include "text/Font.h"

namespace wr {

class FontCache : public IService {
public:
    /// See Font::Load.
    Font& Load(std::string_view path);
    /// See Font::Default.
    Font& Default();

private:
    /// The font of that file, opened once; null when it cannot be read.
    Font* Open(const std::string& file);

    std::map<std::string, std::unique_ptr<Font>> byFile;
    std::map<std::string, Font*, std::less<>> byPath;
    Font* defaultFont = nullptr;
};

}  // namespace wr

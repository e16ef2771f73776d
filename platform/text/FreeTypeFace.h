#pragma once
// FreeTypeFace: a TrueType or OpenType file rendered by FreeType into distance fields, at the font's
// base size. The only FreeType user: a build without FreeType leaves FreeType*.cpp out and draws the
// baked atlases alone.
#include <memory>
#include <string>

#include "text/DistanceField.h"
#include "text/IGlyphSource.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace wr {

class FreeTypeFace : public IGlyphSource {
public:
    /// The face of the file; null when FreeType cannot read it.
    static std::unique_ptr<FreeTypeFace> Open(const std::string& file);
    ~FreeTypeFace() override;
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FontMetrics Metrics() const override;
    std::optional<RenderedGlyph> Render(char32_t codepoint) override;
    float Kerning(std::uint32_t left, std::uint32_t right) const override;

private:
    FreeTypeFace(FT_LibraryRec_* library, FT_FaceRec_* face);

    FT_LibraryRec_* library;  // a library of its own: faces are few, and no state outlives the face
    FT_FaceRec_* face;
    DistanceField distanceField;  // buffers kept from glyph to glyph
    std::vector<std::uint8_t> coverage;
};

}  // namespace wr

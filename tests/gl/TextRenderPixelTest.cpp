#include "support/GlFixture.h"
#include "text/TextLabel.h"

namespace wr {
namespace {

class TextRenderPixelTest : public GlFixture {
protected:
    /// A white "I" centred on the origin, its stem crossing the frame's middle row.
    TextLabel& AddStem(float fontSize) {
        SceneObject& object = SceneObject::Create("Text");
        return object.AddComponent<TextLabel>([&](TextLabel& label) {
            label.text = "I";
            label.fontSize = fontSize;
        });
    }
    static std::vector<Color32> MiddleRow(const Image& frame) {
        std::vector<Color32> row;
        for (int x = 0; x < frame.width; ++x)
            row.push_back(frame.At(x, frame.height / 2));
        return row;
    }
};

// Between fully lit and dark there is at most about a pixel on each edge, whether the glyph is drawn at
// a third of its atlas size or six times it: the smoothing follows the screen, not the atlas.
TEST_F(TextRenderPixelTest, EdgesStayCrispAtVeryDifferentSizes) {
    for (float fontSize : {20.0f, 400.0f}) {
        SCOPED_TRACE(fontSize);
        TextLabel& label = AddStem(fontSize);
        std::vector<Color32> row = MiddleRow(Frame());
        int lit = 0, partial = 0;
        for (Color32 pixel : row) {
            lit += pixel.g >= 230;
            partial += pixel.g > 25 && pixel.g < 230;
        }
        EXPECT_GE(lit, fontSize > 100 ? 60 : 2) << "the stem is drawn";
        EXPECT_LE(partial, 4) << "two edges of at most two blended pixels";
        label.Object().Destroy();
        engine.Step();
    }
}

TEST_F(TextRenderPixelTest, OutlineDrawsABandOfItsColourAroundTheFace) {
    TextLabel& label = AddStem(100);  // an em of 100 pixels: the full outline reach is 12.5 of them
    label.outline = {0.6f, Color::FromBytes(255, 0, 0)};
    std::vector<Color32> row = MiddleRow(Frame());

    const Color32 red{255, 0, 0, 255}, white{255, 255, 255, 255}, black{0, 0, 0, 255};
    const auto firstFace = std::find_if(row.begin(), row.end(), [&](Color32 p) { return Near(p, white, 8); });
    ASSERT_NE(firstFace, row.end()) << "the face is drawn";
    const auto face = static_cast<std::size_t>(firstFace - row.begin());
    ASSERT_GE(face, 10u);
    // Left of the face: about 0.6 * 12.5 = 7.5 pixels of outline, then the black background.
    for (std::size_t x = face - 6; x <= face - 2; ++x)
        EXPECT_TRUE(Near(row[x], red, 8)) << "x " << x;
    EXPECT_TRUE(Near(row[face - 10], black, 8));

    label.outline.width = 0;
    row = MiddleRow(Frame());
    EXPECT_TRUE(std::none_of(row.begin(), row.end(), [](Color32 p) { return p.r > p.g + 30; }))
        << "no outline colour without an outline";
}

}  // namespace
}  // namespace wr

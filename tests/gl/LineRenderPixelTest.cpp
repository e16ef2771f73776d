/*
 * Draws a horizontal line and checks in the frame how its texture repeats and how its width
 * changes along it. Both tests start from AddLine, adjust the style or material of the line it
 * returns, and only then draw the frame.
 */
#include "render/LineRenderer.h"
#include "support/GlFixture.h"

namespace wr {
namespace {

using LineRenderPixelTest = GlFixture;

const Color32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, Black{0, 0, 0, 255};

// A line along the x axis from -4 to 4, drawn white unless a material says otherwise.
LineRenderer& AddLine(float width) {
    auto& line = SceneObject::Create("Line").AddComponent<LineRenderer>();
    line.points = {{-4, 0, 0}, {4, 0, 0}};
    line.style.widthMultiplier = width;
    return line;
}

TEST_F(LineRenderPixelTest, TiledTextureRepeatsAlongTheLine) {
    Image halves(2, 1);
    halves.At(0, 0) = Red;
    halves.At(1, 0) = Blue;
    auto texture = Texture::FromImage(halves, "Halves");
    texture->SetFilter(FilterMode::Point);
    // The texture coordinate runs from 0 to 4 over the line's 8 units, so without Repeat
    // everything past the first two units would be clamped to blue.
    texture->SetWrapU(WrapMode::Repeat);
    LineRenderer& line = AddLine(2);
    line.style.textureMode = LineTextureMode::Tile;
    line.material = Material::Create();
    line.material->mainTexture = texture;
    line.material->textureScale = {0.5f, 1};  // one repeat every two world units
    Image frame = Frame();
    for (int repeat = 0; repeat < 4; ++repeat) {
        // Repeat 1 starts at -2: red is sampled at -1.5 and blue at -0.5, the middles of its two
        // halves.
        float start = -4.0f + 2 * static_cast<float>(repeat);
        EXPECT_TRUE(Near(At(frame, {start + 0.5f, 0}), Red)) << "repeat " << repeat;
        EXPECT_TRUE(Near(At(frame, {start + 1.5f, 0.5f}), Blue)) << "repeat " << repeat;
    }
    EXPECT_TRUE(Near(At(frame, {0, 1.5f}), Black)) << "outside the width";
}

TEST_F(LineRenderPixelTest, WidthCurveTapersTheDrawnLine) {
    LineRenderer& line = AddLine(4);
    line.style.widthCurve = Curve::Flat({{0, 0.25f}, {0.5f, 1}, {1, 1}});
    Image frame = Frame();
    // Measures the drawn thickness in pixels by counting the bright rows in the column under
    // worldX.
    auto litHeight = [&](float worldX) {
        int column = static_cast<int>(camera->WorldToScreen({worldX, 0, 0}).x);
        int lit = 0;
        for (int row = 0; row < frame.height; ++row)
            lit += frame.At(column, row).r > 127;
        return lit;
    };
    const int pixelsPerUnit = FrameSize / 10;
    for (float x : {-3.8f, -3.0f, -2.0f, -1.0f, 0.5f, 3.0f}) {
        // (x + 4) / 8 turns the position into a fraction of the line's length. At x 0.5 that is
        // 0.5625, where the curve is 1, so 4 units or 40 pixels are expected.
        float expected = line.style.widthCurve.Evaluate((x + 4) / 8) * 4 * pixelsPerUnit;
        EXPECT_NEAR(litHeight(x), expected, 2.5f) << "at x " << x;
    }
    EXPECT_LT(litHeight(-3.8f), litHeight(-2.0f));
    EXPECT_LT(litHeight(-2.0f), litHeight(0.5f));
}

}  // namespace
}  // namespace wr

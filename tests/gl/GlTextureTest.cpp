#include "support/GlFixture.h"

namespace wr {
namespace {

const Color32 White{255, 255, 255, 255}, Black{0, 0, 0, 255}, Grey{128, 128, 128, 255};

using GlTextureTest = GlFixture;

TEST_F(GlTextureTest, HalfTransparentWhiteOverBlackIsMidGrey) {
    AddSprite(Solid({255, 255, 255, 128}, "HalfTexel"), {-2, 0}, 0.5f);
    AddSprite(Solid(White, "HalfTint"), {2, 0}, 0.5f, {1, 1, 1, 128 / 255.0f});
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-2, 0}), Grey));
    EXPECT_TRUE(Near(At(frame, {2, 0}), Grey));
}

TEST_F(GlTextureTest, BilinearEdgesIntoTransparentPixelsHaveNoFringe) {
    // Opaque white next to an invisible red pixel, magnified. Blending straight alpha would darken the
    // edge over white; texels not premultiplied on upload would tint it red over black.
    Image art(2, 1);
    art.At(0, 0) = White;
    art.At(1, 0) = {255, 0, 0, 0};
    AddSprite(Texture::FromImage(art, "Edge"), {0, 0}, 0.25f);  // 8 x 4 world units, 80 pixels wide
    camera->clearColor = Color::White();
    Image overWhite = Frame();
    camera->clearColor = Color::Black();
    Image overBlack = Frame();
    for (int x = 12; x < 88; ++x) {
        EXPECT_GE(overWhite.At(x, 50).r, 252) << "darker at x " << x;
        EXPECT_TRUE(
            Near(overBlack.At(x, 50), {overBlack.At(x, 50).g, overBlack.At(x, 50).g, overBlack.At(x, 50).g}))
            << "tinted at x " << x;
    }
}

TEST_F(GlTextureTest, PointFilteringKeepsTexelsHardAndBilinearBlendsThem) {
    Image art(2, 1, Black);
    art.At(1, 0) = White;
    auto point = Texture::FromImage(art, "Point");
    point->SetFilter(FilterMode::Point);
    auto bilinear = Texture::FromImage(art, "Bilinear");
    // 2 x 1 texels at 0.25 pixels per unit: 8 x 4 units, one texel 4 units (40 pixels) wide.
    AddSprite(point, {0, 2.5f}, 0.25f);
    AddSprite(bilinear, {0, -2.5f}, 0.25f);
    Image frame = Frame();
    // 0.8 units left of the middle: still the black texel, but within its outer half.
    EXPECT_TRUE(Near(At(frame, {-0.8f, 2.5f}), Black));
    EXPECT_TRUE(Near(At(frame, {0.8f, 2.5f}), White));
    int blended = At(frame, {-0.8f, -2.5f}).r;
    EXPECT_GT(blended, 60);
    EXPECT_LT(blended, 128);
    EXPECT_TRUE(Near(At(frame, {-3.9f, -2.5f}), Black)) << "clamped, not wrapped round to white";
}

struct WrapCase {
    WrapMode wrap;
    Color32 atOneAndAQuarter;  // the texture coordinate u = 1.25
};

class GlWrapTest : public GlFixture, public testing::WithParamInterface<WrapCase> {};

TEST_P(GlWrapTest, TextureScaleBeyondOneRepeatsOrClamps) {
    Image art(2, 1, Black);
    art.At(1, 0) = White;
    auto texture = Texture::FromImage(art, "Stripes");
    texture->SetFilter(FilterMode::Point);
    texture->SetWrapU(GetParam().wrap);
    auto material = Material::Create();
    material->textureScale = {2, 1};                        // u runs 0..2 across the sprite
    AddSprite(texture, {0, 0}, 0.25f).material = material;  // 8 units wide: u = 1.25 at x = 1
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-3, 0}), Black));
    EXPECT_TRUE(Near(At(frame, {-1, 0}), White));
    EXPECT_TRUE(Near(At(frame, {1, 0}), GetParam().atOneAndAQuarter));
    EXPECT_TRUE(Near(At(frame, {3, 0}), White));
}

INSTANTIATE_TEST_SUITE_P(Modes, GlWrapTest,
                         testing::Values(WrapCase{WrapMode::Repeat, Black},
                                         WrapCase{WrapMode::Clamp, White}));

TEST_F(GlTextureTest, UploadsLazilyReleasesWhenAskedAndReuploadsAfterApply) {
    auto kept = Solid(White, "Kept");
    auto released = Solid(White, "Released");
    released->Apply(true);
    AddSprite(kept, {-2, 0}, 0.5f);
    AddSprite(released, {2, 0}, 0.5f);
    EXPECT_TRUE(released->HasPixels()) << "nothing is uploaded before the first draw";
    Image frame = Frame();
    EXPECT_TRUE(kept->HasPixels());
    EXPECT_FALSE(released->HasPixels());
    EXPECT_TRUE(Near(At(frame, {2, 0}), White));
    EXPECT_TRUE(Near(Frame().At(70, 50), White)) << "still drawn from the GPU copy";

    kept->SetPixel(0, 0, Black);
    EXPECT_TRUE(Near(At(Frame(), {-2, 0}), White)) << "changes wait for Apply";
    kept->Apply();
    EXPECT_TRUE(Near(At(Frame(), {-2, 0}), Black));
}

TEST_F(GlTextureTest, AnAppliedRegionUploadsExactlyItsTexels) {
    auto atlas = Texture::FromImage(Image(4, 4, Black), "Atlas");
    atlas->SetFilter(FilterMode::Point);
    AddSprite(atlas, {0, 0}, 0.5f);  // 8 x 8 units: texel (x, y) is centred on (2x - 3, 2y - 3)
    Frame();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            atlas->SetPixel(x, y, White);  // all of it changes on the CPU...
    atlas->ApplyRegion({1, 2, 2, 1});      // ...but only two texels of row 2 are handed on
    Image frame = Frame();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool sent = y == 2 && (x == 1 || x == 2);
            const Vector2 centre{2.0f * static_cast<float>(x) - 3, 2.0f * static_cast<float>(y) - 3};
            EXPECT_TRUE(Near(At(frame, centre), sent ? White : Black)) << "texel " << x << ", " << y;
        }
    atlas->Apply();
    EXPECT_TRUE(Near(At(Frame(), {-3, -3}), White)) << "a whole Apply sends everything";
}

TEST_F(GlTextureTest, ABlankPageFirstSendsThePicturesPaintedOnIt) {
    auto page = Texture::Create(4, 4, "Page");
    page->SetFilter(FilterMode::Point);
    AddSprite(page, {0, 0}, 0.5f);  // 8 x 8 units: texel (x, y) is centred on (2x - 3, 2y - 3)
    page->SetPixel(1, 2, Color32{255, 255, 255, 128});
    page->SetPixel(2, 2, White);
    page->ApplyRegion({1, 2, 2, 1});
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-1, 1}), Grey)) << "premultiplied in its place";
    EXPECT_TRUE(Near(At(frame, {1, 1}), White));
    page->SetPixel(0, 0, White);
    page->Apply();
    EXPECT_TRUE(Near(At(Frame(), {-3, -3}), White)) << "a whole Apply sends everything";
}

}  // namespace
}  // namespace wr

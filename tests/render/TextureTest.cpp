/*
 * Checks a texture's pixel storage, its record of what an upload has to send, and its loading from
 * bytes and resources. Calls to OnUploaded play the part of a graphics backend, so no device is
 * needed. Edits are announced by applying the whole picture or a region, and an upload then resets
 * what counts as changed. Where a rectangle is optional, no value means that the whole picture has
 * to go up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/Engine.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "storage/ImageCodec.h"
#include "storage/Resources.h"
#include "support/TempFolder.h"

namespace wr {

namespace {

TEST(TextureTest, KeepsPixelsRowsFromTheBottomUntilAReleasingUploadAndRepeatsSettings) {
    Image image(3, 2);
    image.At(2, 1) = {10, 20, 30, 40};
    auto texture = Texture::FromImage(image, "Painted");
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Filter(), FilterMode::Bilinear);
    EXPECT_EQ(texture->WrapU(), WrapMode::Clamp);
    EXPECT_EQ(texture->GetPixel(2, 1), (Color32{10, 20, 30, 40}));
    // Column 3 is just past the width of 3: reading outside gives a blank pixel.
    EXPECT_EQ(texture->GetPixel(3, 0), Color32{});

    texture->SetPixel(0, 0, Color::White());
    std::uint64_t before = texture->Version();
    texture->Apply();
    EXPECT_GT(texture->Version(), before);
    // The Apply before this did not ask for release, so the pixels must outlive the upload.
    texture->OnUploaded();
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{255, 255, 255, 255}));

    // Passing true only requests the release; the pixels go when the next upload is reported.
    texture->Apply(true);
    EXPECT_TRUE(texture->HasPixels()) << "a headless run keeps the pixels until a backend uploads them";
    texture->OnUploaded();
    EXPECT_FALSE(texture->HasPixels());
    EXPECT_EQ(texture->GetPixel(0, 0), Color32{});
    texture->SetPixel(0, 0, Color::White());  // ignored, not a crash
    EXPECT_EQ(texture->Width(), 3);
}

// A backend that holds the last upload sends only what changed since; anything else sends it all.
TEST(TextureTest, RegionsAppliedSinceTheLastUploadGatherIntoOneClippedRectangle) {
    auto texture = Texture::Create(64, 32, "Atlas");
    texture->ApplyRegion({1, 1, 4, 4});
    EXPECT_FALSE(texture->ChangedSince(0)) << "nothing uploaded yet";
    texture->OnUploaded();
    const std::uint64_t held = texture->Version();
    // An empty rectangle and no value mean different things here: the first says that nothing
    // needs sending, the second that everything does.
    EXPECT_EQ(texture->ChangedSince(held), PixelRect{}) << "up to date";

    texture->ApplyRegion({10, 2, 5, 3});
    texture->ApplyRegion({60, 20, 10, 20});  // clipped at the top right
    texture->ApplyRegion({-5, 0, 0, 9});     // empty: nothing
    // The first region covers columns 10 to 15 and rows 2 to 5; the second is cut to columns 60 to
    // 64 and rows 20 to 32. Together they span 10 to 64 and 2 to 32, so 54 x 30. Counting the
    // empty region would have pulled the corner to -5, 0.
    EXPECT_EQ(texture->ChangedSince(held), (PixelRect{10, 2, 54, 30}));
    EXPECT_FALSE(texture->ChangedSince(held - 1)) << "a copy older than the last upload";

    texture->Apply();
    // A small region after the whole Apply must not narrow the pending upload again.
    texture->ApplyRegion({0, 0, 1, 1});
    EXPECT_FALSE(texture->ChangedSince(held)) << "a whole Apply sends everything";
}

// A first upload may send only what was painted on a blank page, and only while nothing else came.
struct PaintedCase {
    const char* name;
    bool blank;                           // made by Create, not from a picture
    std::function<void(Texture&)> after;  // what happens after two regions are applied
    std::optional<PixelRect> painted;
};

class TexturePaintedTest : public testing::TestWithParam<PaintedCase> {};

TEST_P(TexturePaintedTest, PaintedOnBlankCoversTheRegionsAppliedToANewPage) {
    auto texture = GetParam().blank ? Texture::Create(64, 32, "Page") : Texture::FromImage(Image(64, 32));
    texture->ApplyRegion({10, 2, 5, 3});
    texture->ApplyRegion({60, 20, 10, 20});  // clipped at the top right
    texture->ApplyRegion({-5, 0, 0, 9});     // empty: nothing
    // Cases without a further step pass nullptr, which leaves the std::function empty; calling it
    // would throw.
    if (GetParam().after)
        GetParam().after(*texture);
    EXPECT_EQ(texture->PaintedOnBlank(), GetParam().painted);
}

// The last three cases apply the same regions as the first, then show that one later event is
// enough to withdraw the painted rectangle. Each name becomes part of the test's name, so it must
// be unique in this list.
INSTANTIATE_TEST_SUITE_P(
    , TexturePaintedTest,
    testing::Values(
        PaintedCase{"Blank", true, nullptr, PixelRect{10, 2, 54, 30}},
        PaintedCase{"FromAPicture", false, nullptr, std::nullopt},
        PaintedCase{"WholeApply", true, [](Texture& page) { page.Apply(); }, std::nullopt},
        PaintedCase{"SetPixels", true, [](Texture& page) { page.SetPixels(Image(64, 32)); }, std::nullopt},
        PaintedCase{"Uploaded", true, [](const Texture& page) { page.OnUploaded(); }, std::nullopt}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(TextureTest, ABlankPageWithNoRegionAppliedHasNothingPainted) {
    EXPECT_FALSE(Texture::Create(8, 8)->PaintedOnBlank()) << "it goes up whole, as any other";
}

TEST(TextureTest, SetPixelsOfTheWrongSizeWarnsAndKeepsThePicture) {
    auto texture = Texture::Create(2, 2, "Small");
    LogCapture log;
    // The refused picture has a nonblank fill, so a pixel taken from it would show in the check
    // below.
    texture->SetPixels(Image(3, 3, {1, 2, 3, 4}));
    EXPECT_TRUE(log.Contains("Small"));
    EXPECT_EQ(texture->GetPixel(0, 0), Color32{});
}

TEST(TextureTest, IdsAreNeverShared) {
    auto a = Texture::Create(1, 1);
    // The id is copied before the texture goes. A new texture may be given the same memory
    // address, so only the id can tell the two apart.
    auto aId = a->Id();
    a.reset();
    EXPECT_NE(Texture::Create(1, 1)->Id(), aId);
}

TEST(TextureTest, DecodesImageBytesAndRejectsOthers) {
    Image image(2, 3, {0, 0, 255, 255});
    // One odd pixel in the far corner, with partial alpha, shows that position and transparency
    // both survive encoding and decoding.
    image.At(1, 2) = {255, 0, 0, 128};
    auto texture = Texture::FromBytes(EncodePng(image), "Decoded");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->GetPixel(1, 2), (Color32{255, 0, 0, 128}));

    LogCapture log;
    const std::vector<std::uint8_t> junk{1, 2, 3};
    EXPECT_EQ(Texture::FromBytes(junk, "Junk"), nullptr);
    EXPECT_TRUE(log.Contains("Junk"));
}

TEST(TextureTest, FindLoadsAPictureResourceOncePerEngine) {
    TempFolder root;
    // The resource root outlives this test, so the old one is kept and put back at the end.
    std::filesystem::path previousRoot = Resources::Root();
    Resources::SetRoot(root.Path());
    ASSERT_TRUE(WritePng(root / "Sprites/lock.png", Image(4, 2, {9, 9, 9, 255})));
    {
        // The inner block ends the engine while the temporary root is still set and its folder
        // still exists.
        Engine engine;
        // The lookup name leaves out the .png extension that the file on disk has.
        auto lock = Texture::Find("Sprites/lock");
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock->Width(), 4);
        EXPECT_EQ(lock->GetPixel(3, 1), (Color32{9, 9, 9, 255}));
        EXPECT_EQ(Texture::Find("Sprites/lock"), lock);
        LogCapture log;
        EXPECT_EQ(Texture::Find("Sprites/none"), nullptr);
        EXPECT_TRUE(log.Contains("Sprites/none"));
    }
    Resources::SetRoot(previousRoot);
}

}  // namespace
}  // namespace wr

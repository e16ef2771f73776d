/*
 * Checks how Resources turns resource paths into files under a content root and loads text, bytes,
 * JSON and images from them. The fixture points the root at a content folder inside a temporary
 * folder, so tests write their own files there and read them back through the loaders. Its Engine
 * makes a test part of a run, in which loaded text is cached, and its LogCapture holds the
 * warnings expected of refused or failed loads. Tests that need no engine, or one of their own, do
 * without the fixture and manage the root themselves.
 */
#include "storage/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/Log.h"
#include "storage/ImageCodec.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

// Members are built in declared order, so root can use temp, and destroyed in reverse, so the run
// ends before its folder is removed. There is no TearDown: the root set here goes with the engine,
// as ARunsRootGoesWithTheRun checks.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before SetRoot replaces it.
        defaultRoot = Resources::Root();
        Resources::SetRoot(root);
    }

    // The root folder does not exist until the first write creates it. The stream is a temporary
    // that closes at the end of its statement, so the text is in the file before a test loads it,
    // and a second write replaces the first.
    void Write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    bool Warned(const std::string& fragment) const { return log.Contains(fragment); }

    TempFolder temp;
    std::filesystem::path root = temp / "content";
    std::filesystem::path defaultRoot;
    Engine engine;
    LogCapture log;
};

// Both sides are made canonical, so a symbolic link or a ".." in one spelling does not matter.
TEST_F(ResourcesTest, DefaultRootIsContentNextToTheExecutable) {
    // The build copies the content folder next to the test programs.
    EXPECT_EQ(std::filesystem::weakly_canonical(defaultRoot),
              std::filesystem::weakly_canonical(WRIGGLE_CONTENT_DIR));
}

struct ResolveCase {
    const char* path;
    std::vector<std::string_view> extensions;
    const char* expected;  // relative to the root; empty: nothing found
};

class ResolvePathTest : public ResourcesTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolvePathTest, FindsTheFileOfAResourcePath) {
    for (const char* file :
         {"GameAssets/Sprites/lock.png", "GameAssets/Sprites/lock.json", "Fonts/Title SDF.ttf",
          "Shaders/Glow.vert", "Shaders/Glow.frag", "Levels/Level001.json", "Readme"})
        Write(file, "x");
    const ResolveCase& c = GetParam();

    auto found = Resources::ResolvePath(c.path, c.extensions);

    if (*c.expected)
        EXPECT_EQ(found, root / c.expected);
    else
        EXPECT_EQ(found, std::nullopt);
}

// With {".jpg", ".json"} the missing lock.jpg is passed over for lock.json. With no extensions
// given, lock.json is expected rather than lock.png. Glow.frag and Readme are whole file names,
// found although the listed extensions do not fit them. Levels exists but is a folder, so it gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResolvePathTest,
    ::testing::Values(ResolveCase{"GameAssets/Sprites/lock", {".png", ".jpg"}, "GameAssets/Sprites/lock.png"},
                      ResolveCase{
                          "GameAssets/Sprites/lock", {".jpg", ".json"}, "GameAssets/Sprites/lock.json"},
                      ResolveCase{"GameAssets/Sprites/lock", {}, "GameAssets/Sprites/lock.json"},
                      ResolveCase{"Fonts/Title SDF", {}, "Fonts/Title SDF.ttf"},
                      ResolveCase{"Shaders/Glow.frag", {".png"}, "Shaders/Glow.frag"},
                      ResolveCase{"Readme", {".txt"}, "Readme"}, ResolveCase{"Levels/Level002", {}, ""},
                      ResolveCase{"Levels", {}, ""}, ResolveCase{"Missing/lock", {".png"}, ""}));

TEST_F(ResourcesTest, LoadsAreCachedForTheRunAndDroppedWithANewRoot) {
    Write("Notes/hello.txt", "first");
    EXPECT_EQ(Resources::LoadText("Notes/hello"), "first");
    Write("Notes/hello.txt", "second");
    EXPECT_EQ(Resources::LoadText("Notes/hello"), "first");
    // LoadBytes sees the new content while LoadText still gives the cached text.
    EXPECT_EQ(Resources::LoadBytes("Notes/hello"), (std::vector<std::uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}));

    // Setting the same root again is enough to drop the cache.
    Resources::SetRoot(root);
    EXPECT_EQ(Resources::LoadText("Notes/hello"), "second");
}

TEST(ResourcesWithoutEngineTest, ReadsTheFileEveryTime) {
    TempFolder temp;
    std::filesystem::path previousRoot = Resources::Root();
    Resources::SetRoot(temp.Path());
    std::ofstream(temp / "note.txt") << "first";
    EXPECT_EQ(Resources::LoadText("note"), "first");
    std::ofstream(temp / "note.txt") << "second";
    EXPECT_EQ(Resources::LoadText("note"), "second");
    // No run ends here to bring the old root back, so it is restored by hand for later tests in
    // this process.
    Resources::SetRoot(previousRoot);
}

TEST(ResourcesRootTest, ARunsRootGoesWithTheRun) {
    const std::filesystem::path outside = Resources::Root();
    {
        // The inner scope ends the run, which must undo the root set within it.
        Engine engine;
        Resources::SetRoot("elsewhere");
        EXPECT_EQ(Resources::Root(), "elsewhere");
    }
    EXPECT_EQ(Resources::Root(), outside);
    Engine next;
    EXPECT_EQ(Resources::Root(), outside) << "a new run starts from the root outside runs";
}

TEST_F(ResourcesTest, MissingResourceIsEmptyAndWarnsOnce) {
    EXPECT_EQ(Resources::LoadText("GameAssets/Missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("GameAssets/Missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadImage("GameAssets/Sprites/lock"), std::nullopt);
    // Three failed loads but two warnings: the repeated path is reported once.
    ASSERT_EQ(log.Warnings().size(), 2u);
    EXPECT_TRUE(Warned("'GameAssets/Missing'"));
    EXPECT_TRUE(Warned("'GameAssets/Sprites/lock'"));
}

class EscapingPathTest : public ResourcesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EscapingPathTest, IsRefusedWithAWarning) {
    // The file really exists beside the content root, so an empty result comes from the refusal
    // and not from a missing file.
    std::ofstream(temp / "secret.txt") << "private";
    Write("Levels/Level001.json", "{}");
    std::string path = GetParam();
    // Turns "/secret.txt" into the absolute path of that file. The leading slash is cut first,
    // because joining an absolute path would discard temp.
    if (path.starts_with('/'))
        path = (temp / path.substr(1)).string();

    EXPECT_EQ(Resources::LoadText(path), std::nullopt);
    EXPECT_EQ(Resources::ResolvePath(path), std::nullopt);
    EXPECT_TRUE(Resources::ListFolder(path, ".txt").empty());
    EXPECT_TRUE(Warned("leaves the content root"));
}

INSTANTIATE_TEST_SUITE_P(Paths, EscapingPathTest,
                         ::testing::Values("../secret", "../secret.txt", "Levels/../../secret",
                                           "/secret.txt"));

TEST_F(ResourcesTest, JsonRecordsLoadAndMalformedOnesWarnWithTheirLine) {
    Write("Levels/Level001.json", R"({"snakes": [1, 2]})");
    Write("Levels/Broken.json", "{\n  \"snakes\": [1, 2\n}");

    auto record = Resources::LoadJson("Levels/Level001");
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["snakes"].size(), 2u);

    EXPECT_EQ(Resources::LoadJson("Levels/Broken"), std::nullopt);
    EXPECT_TRUE(Warned((root / "Levels/Broken.json").string()));
    EXPECT_TRUE(Warned("line 3"));

    // The brackets balance, so this is valid JSON and is refused for its depth alone.
    Write("Levels/Deep.json", std::string(40000, '[') + std::string(40000, ']'));
    EXPECT_EQ(Resources::LoadJson("Levels/Deep"), std::nullopt);
    EXPECT_TRUE(Warned("nested deeper than 256 levels"));
}

TEST_F(ResourcesTest, ListFolderGivesFilesOfOneExtensionInOrdinalOrder) {
    for (const char* file : {"Levels/Level010.json", "Levels/level001.json", "Levels/Level002.json",
                             "Levels/notes.txt", "Levels/Old/Level000.json"})
        Write(file, "{}");

    auto entries = Resources::ListFolder("Levels", ".json");

    std::vector<std::string> paths, names;
    for (const auto& entry : entries) {
        paths.push_back(entry.path);
        names.push_back(entry.name);
    }
    // Ordinal order compares character codes, so "L" (76) sorts before "l" (108) and level001
    // comes last. notes.txt has another extension, and Old/Level000.json lies in a subfolder,
    // which is not searched.
    EXPECT_EQ(names, (std::vector<std::string>{"Level002", "Level010", "level001"}));
    EXPECT_EQ(paths, (std::vector<std::string>{"Levels/Level002", "Levels/Level010", "Levels/level001"}));
    // An entry's path has no extension and can be passed straight to a loader.
    EXPECT_TRUE(Resources::LoadJson(entries[0].path));
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(ResourcesTest, ListingAMissingFolderWarnsAndIsEmpty) {
    EXPECT_TRUE(Resources::ListFolder("Levels", ".json").empty());
    EXPECT_TRUE(Warned("'Levels'"));
}

TEST_F(ResourcesTest, ImagesDecodeFromTheirFilesAndBadOnesWarn) {
    Image picture(2, 3, {10, 20, 30, 255});
    // One half-transparent pixel that differs from the rest shows a flipped image or lost alpha
    // when the pixels are compared.
    picture.At(1, 2) = {255, 0, 0, 128};
    ASSERT_TRUE(WritePng(root / "GameAssets/Sprites/lock.png", picture));
    Write("GameAssets/Sprites/broken.png", "not a picture");

    auto loaded = Resources::LoadImage("GameAssets/Sprites/lock");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 2);
    EXPECT_EQ(loaded->pixels, picture.pixels);

    EXPECT_EQ(Resources::LoadImage("GameAssets/Sprites/broken"), std::nullopt);
    EXPECT_TRUE(Warned((root / "GameAssets/Sprites/broken.png").string()));
}

}  // namespace
}  // namespace wr

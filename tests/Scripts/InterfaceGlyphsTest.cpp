// The game's font renders its glyphs once at start: no text of a screen may need a glyph beyond them,
// and no frame of the menu or of a level's first second renders one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameManager.h"
#include "LevelHud.h"
#include "LevelScene.h"
#include "MainMenuScene.h"
#include "UiBuilder.h"
#include "render/RenderService.h"
#include "support/LevelBoardFixture.h"
#include "text/Font.h"
#include "text/TextLabel.h"
#include "ui/UiText.h"

namespace wr {
namespace {

// A level with every text a board shows: counters of ice and chains, and both tutorial lines.
LevelData WordyLevel() {
    LevelData data =
        MakeLevel(6, 8, {MakeBlock(BlockKind::Ice, {{1, 1}}), MakeBlock(BlockKind::Chained, {{4, 1}})},
                  {MakeSnake({{0, 4}, {1, 4}}), MakeSnake({{5, 6}, {5, 7}})});
    data.blocks[0].iceCount = 12;
    data.tutorialText = "Drag the block out of the way!";
    data.tutorialText2 = "Great - now the next one.";
    return data;
}

struct ScreenCase {
    const char* name;
    std::function<void()> build;
};

class InterfaceGlyphs : public ::testing::TestWithParam<ScreenCase> {
protected:
    Engine engine;
};

TEST_P(InterfaceGlyphs, AreAllRenderedAtStart) {
    UiBuilder::PrepareGameFont();
    Font& font = UiBuilder::GameFont();
    const int prepared = font.RenderedCount();
    GetParam().build();

    // Every label, shown or waiting on a hidden panel, is written in the prepared characters.
    for (SceneObject* root : std::vector<SceneObject*>(engine.Roots())) {
        auto check = [&](const std::string& text, const SceneObject& where) {
            for (char c : text)
                EXPECT_NE(UiBuilder::InterfaceCharacters.find(static_cast<unsigned char>(c)),
                          std::u32string_view::npos)
                    << "'" << c << "' of \"" << text << "\" on " << where.Name();
        };
        for (UiText* label : root->GetComponentsInChildren<UiText>(true))
            check(label->text, label->Object());
        for (TextLabel* label : root->GetComponentsInChildren<TextLabel>(true))
            check(label->text, label->Object());
    }
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(1 / 60.0f);
        engine.Service<RenderService>().Collect();
    }
    EXPECT_EQ(font.RenderedCount(), prepared) << "a glyph was rendered during play";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, InterfaceGlyphs,
    ::testing::Values(ScreenCase{"MainMenu", [] { MainMenuScene::Build(); }},
                      ScreenCase{"Level",
                                 [] {
                                     LevelScene::Build(
                                         {[] {
                                              SceneObject::Create("GameManager").AddComponent<GameManager>();
                                          },
                                          [] { LevelScene::AddTutorialHandUI(LevelHud::Build()); }},
                                         WordyLevel());
                                 }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

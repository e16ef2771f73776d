/*
 * Drives the bar of three boosters in an Engine stepped frame by frame, with a fake block and
 * test-kit snakes as targets. The fixture creates the block first, then on request the level
 * board, the game manager and the canvas with the bar, and steps one frame before a test looks at
 * anything. Input arrives as pointer clicks on the buttons, as direct calls on the bar, or as taps
 * offered to GameEvents, which passes them to the bar's interceptor. Results are read back from
 * the labels, the static use counts, the preferences and the recorded haptics.
 */
#include "Boosters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoosterBarBuilder.h"
#include "GameEvents.h"
#include "GameManager.h"
#include "Haptics.h"
#include "IBreakable.h"
#include "LevelBoard.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "storage/Preferences.h"
#include "support/TapToMoveManualLineTestKit.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {
namespace {

// A breakable target that counts its hits. It can be broken once: after the first Break, CanBreak
// answers false, so a test that needs several blows must create a new block for each.
class FakeBlock : public Component, public IBreakable {
public:
    int breaks = 0;
    bool CanBreak() const override { return breaks == 0; }
    void Break() override { ++breaks; }
};

class BoostersTest : public ::testing::Test {
protected:
    BoostersTest() {
        // The subscription is stored in the fixture so that haptics are recorded for the whole
        // test, including those played while the bar is built.
        subscriptions.emplace_back(Haptics::Played(), [this](HapticType type) { haptics.push_back(type); });
        block = &SceneObject::Create("Block").AddComponent<FakeBlock>();
    }
    /// The bar in a level with a 60-second clock; level sets the board's level number (0: no board).
    Boosters& MakeBar(int level = 0) {
        if (level > 0) {
            // The level number is saved before the board is created, and the board gets an empty
            // level as its override, so the lock tests depend on the number and not on a level
            // file.
            LevelBoard::SetSavedLevel(level);
            SceneObject::Create("Board").AddComponent<LevelBoard>([](LevelBoard& board) {
                board.levelsFolder = "NoSuchLevels";
                board.levelOverride = LevelData{};
            });
        }
        SceneObject::Create("GameManager").AddComponent<GameManager>();
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        Boosters& bar = BoosterBarBuilder::Build(canvas);
        // One frame runs before the bar is handed out, so tests see buttons and labels as a player
        // would after the first frame.
        engine.Step();
        return bar;
    }
    // Presses through the pointer queue and not through the bar's methods, so layout, hit testing
    // and the button's interactable flag all take part. Corners 0 and 2 are opposite: (100, 40)
    // and (180, 120) would give the centre (140, 80). Press and release go into separate frames,
    // so each click also advances the game by two frames.
    void Click(const WeakRef<Button>& button) {
        auto corners = button->GetComponent<RectTransform>()->WorldCorners();
        Vector2 center = (corners[0] + corners[2]) * 0.5f;
        engine.PushPointer(center, true);
        engine.Step();
        engine.PushPointer(center, false);
        engine.Step();
    }
    static std::string Label(const WeakRef<UiText>& text) { return text->text; }
    static bool HintShown(const Boosters& bar) { return bar.hintRoot->ActiveSelf(); }

    LogCapture log;  // the haptics' missing-vibrator notice stays out of the output
    // Members are destroyed in reverse order: the subscriptions go before the engine, and the log
    // capture outlasts both, so messages logged during teardown are caught too.
    Engine engine;
    std::vector<Subscription> subscriptions;
    std::vector<HapticType> haptics;
    FakeBlock* block = nullptr;
};

// With no saved stock a booster starts at 3, and with no board there is no level to lock it by.
TEST_F(BoostersTest, FirstTimePlayerHasThreeOfEachAndAllUnlockedWithoutABoard) {
    Boosters& bar = MakeBar();
    for (auto* text : {&bar.hammerCountText, &bar.removeArrowCountText, &bar.freezeCountText})
        EXPECT_EQ(Label(*text), "3");
    EXPECT_TRUE(bar.hammerButton->interactable);
    EXPECT_TRUE(bar.removeArrowButton->interactable);
    EXPECT_TRUE(bar.freezeButton->interactable);
    EXPECT_FALSE(HintShown(bar));
}

// The names matter beyond this test: the acceptance scripts press the buttons by them.
TEST_F(BoostersTest, ButtonsAreNamedWithIconAndHiddenLock) {
    MakeBar();
    for (const char* name : {"HammerButton", "RemoveArrowButton", "FreezeButton"}) {
        SceneObject* button = engine.FindObject(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_NE(button->Find("Icon"), nullptr);
        EXPECT_NE(button->Find("Icon")->GetComponent<UiImage>(), nullptr);
        ASSERT_NE(button->Find("Lock"), nullptr);
        EXPECT_FALSE(button->Find("Lock")->ActiveSelf());
    }
}

// One saved level and the label expected on each button: "LV" and the unlock level while locked,
// the stock of 3 once unlocked.
struct LockCase {
    int level;
    const char* hammer;
    const char* removeArrow;
    const char* freeze;
};

class BoosterLocks : public BoostersTest, public testing::WithParamInterface<LockCase> {};

TEST_P(BoosterLocks, LockedBoostersShowTheirUnlockLevel) {
    const LockCase& c = GetParam();
    Boosters& bar = MakeBar(c.level);
    EXPECT_EQ(Label(bar.hammerCountText), c.hammer);
    EXPECT_EQ(Label(bar.removeArrowCountText), c.removeArrow);
    EXPECT_EQ(Label(bar.freezeCountText), c.freeze);

    // The expected lock state is derived from the label, so "LV11" means locked and "3" means
    // open. The icon's fade, the lock picture, the interactable flag and the label's auto-sizing
    // must all agree with it.
    bool hammerLocked = std::string(c.hammer).starts_with("LV");
    SceneObject& hammer = bar.hammerButton->Object();
    EXPECT_EQ(hammer.Find("Lock")->ActiveSelf(), hammerLocked);
    EXPECT_EQ(hammer.Find("Icon")->GetComponent<UiImage>()->color.a, hammerLocked ? 0.35f : 1.0f);
    EXPECT_EQ(bar.hammerButton->interactable, !hammerLocked);
    EXPECT_EQ(bar.hammerCountText->autoSize, hammerLocked);
}

// Levels 10 and 11 lie on either side of the hammer's unlock, 15 and 16 on either side of the
// freeze's. The arrow remover changes between 11 and 15.
INSTANTIATE_TEST_SUITE_P(Levels, BoosterLocks,
                         testing::Values(LockCase{10, "LV11", "LV14", "LV16"},
                                         LockCase{11, "3", "LV14", "LV16"}, LockCase{15, "3", "3", "LV16"},
                                         LockCase{16, "3", "3", "3"}));

TEST_F(BoostersTest, HammerArmedByItsButtonBreaksATappedBlockAndCostsOne) {
    Boosters& bar = MakeBar();
    Click(bar.hammerButton);
    EXPECT_EQ(bar.Mode(), BoosterMode::Hammer);
    EXPECT_EQ(GameEvents::ActiveBooster(), BoosterMode::Hammer);
    EXPECT_TRUE(HintShown(bar));
    EXPECT_EQ(Label(bar.hintText), "Tap a block to break it");
    engine.RunFrames(10);
    EXPECT_GT(bar.hammerButton->Object().LocalScale().x, 1);  // the pulse

    // True means the armed bar consumed the tap, so the tapped object must not handle it as well.
    EXPECT_TRUE(GameEvents::InterceptTap(block->Object()));
    EXPECT_EQ(block->breaks, 1);
    // The stock drops from 3 to 2 in three places that must stay in step: the static count, the
    // saved preference and the label.
    EXPECT_EQ(Boosters::HammerUses(), 2);
    EXPECT_EQ(Preferences::GetInt("Booster_Hammer"), 2);
    EXPECT_EQ(Label(bar.hammerCountText), "2");
    EXPECT_EQ(bar.Mode(), BoosterMode::None);
    EXPECT_EQ(GameEvents::ActiveBooster(), BoosterMode::None);
    EXPECT_FALSE(HintShown(bar));
    engine.RunFrames(10);
    // Compared exactly: disarming has to restore a scale of 1, not leave the button wherever the
    // pulse stopped.
    EXPECT_EQ(bar.hammerButton->Object().LocalScale().x, 1);
    EXPECT_EQ(haptics.back(), HapticType::Heavy);
}

TEST_F(BoostersTest, StocksPersistAcrossBars) {
    // Set before the bar exists, so the label proves that the bar starts from the saved stock and
    // not from the default 3.
    Preferences::SetInt("Booster_RemoveArrow", 1);
    Boosters& bar = MakeBar();
    EXPECT_EQ(Label(bar.removeArrowCountText), "1");
    // 1 - 5 would be -4, but the stock stops at 0.
    Boosters::Add(BoosterMode::RemoveArrow, -5);
    // The fallback of 3 tells a stored 0 from a missing key, which would read as 3.
    EXPECT_EQ(Preferences::GetInt("Booster_RemoveArrow", 3), 0);
    EXPECT_EQ(Label(bar.removeArrowCountText), "0");
    EXPECT_FALSE(bar.removeArrowButton->interactable);
}

TEST_F(BoostersTest, SpentHammerTurnsItsButtonOff) {
    Boosters& bar = MakeBar();
    // Each hit disarms the bar, so the hammer is armed again every time round, and each round
    // needs a fresh block because a broken one refuses. Three hits take the stock from 3 to 0.
    for (int i = 0; i < 3; ++i) {
        bar.ToggleMode(BoosterMode::Hammer);
        EXPECT_TRUE(bar.HandleTap(SceneObject::Create("Block").AddComponent<FakeBlock>().Object()));
    }
    EXPECT_EQ(Label(bar.hammerCountText), "0");
    EXPECT_FALSE(bar.hammerButton->interactable);
}

// A tap on the wrong target is still consumed, so it cannot also move the block or snake
// underneath. It costs nothing and leaves the mode as it was.
TEST_F(BoostersTest, WrongTargetWarnsAndKeepsTheBoosterArmed) {
    Boosters& bar = MakeBar();
    auto& snake = testkit::MakeSnake({{0, 0}, {2, 0}});
    bar.ToggleMode(BoosterMode::RemoveArrow);
    EXPECT_EQ(Label(bar.hintText), "Tap an arrow to remove it");

    EXPECT_TRUE(GameEvents::InterceptTap(block->Object()));
    EXPECT_EQ(haptics.back(), HapticType::Warning);
    EXPECT_EQ(block->breaks, 0);
    EXPECT_EQ(bar.Mode(), BoosterMode::RemoveArrow);
    EXPECT_EQ(Boosters::RemoveArrowUses(), 3);

    // Goes straight from one armed booster to the other, without disarming in between.
    bar.ToggleMode(BoosterMode::Hammer);
    EXPECT_TRUE(GameEvents::InterceptTap(snake.Object()));
    EXPECT_FALSE(snake.IsRemoved());
    EXPECT_EQ(bar.Mode(), BoosterMode::Hammer);
    EXPECT_EQ(Boosters::HammerUses(), 3);
}

TEST_F(BoostersTest, HintShakesAndSettlesBack) {
    Boosters& bar = MakeBar();
    bar.ToggleMode(BoosterMode::Hammer);
    engine.Step();
    // Read after a frame and before the wrong tap, as the resting place that the shake must return
    // to.
    Vector3 home = bar.hintRoot->LocalPosition();
    bar.HandleTap(SceneObject::Create("Nothing breakable"));
    // Three frames land in the middle of the shake, which moves the hint sideways only. Thirty
    // more let it finish, and x must then equal the start exactly, or repeated wrong taps would
    // make the hint drift.
    engine.RunFrames(3);
    EXPECT_NE(bar.hintRoot->LocalPosition().x, home.x);
    EXPECT_EQ(bar.hintRoot->LocalPosition().y, home.y);
    engine.RunFrames(30);
    EXPECT_EQ(bar.hintRoot->LocalPosition().x, home.x);
}

TEST_F(BoostersTest, RemoverFreesFaceToFaceSnakes) {
    Boosters& bar = MakeBar();
    auto& left = testkit::MakeSnake({{0, 0}, {2, 0}});
    auto& right = testkit::MakeSnake({{5, 0}, {3, 0}});
    // A full second is longer than a free snake needs to launch, so standing still shows that the
    // two really block each other.
    engine.RunSeconds(1);
    EXPECT_FALSE(right.IsMoving());

    Click(bar.removeArrowButton);
    left.OnPointerDown({});  // the snake hands the tap to the armed bar
    EXPECT_TRUE(left.IsRemoved());
    EXPECT_EQ(Boosters::RemoveArrowUses(), 2);
    EXPECT_EQ(bar.Mode(), BoosterMode::None);
    engine.RunSeconds(0.5f);
    EXPECT_TRUE(right.IsMoving());
}

TEST_F(BoostersTest, PressingTheArmedButtonAgainDisarms) {
    Boosters& bar = MakeBar();
    Click(bar.hammerButton);
    Click(bar.hammerButton);
    EXPECT_EQ(bar.Mode(), BoosterMode::None);
    EXPECT_FALSE(HintShown(bar));
    EXPECT_EQ(Boosters::HammerUses(), 3);
    // False lets the tap through to the block, since no booster is armed any more.
    EXPECT_FALSE(GameEvents::InterceptTap(block->Object()));
}

TEST_F(BoostersTest, FreezeStopsTheClockAndIsOffWhileItRuns) {
    Boosters& bar = MakeBar();
    std::vector<float> requests;
    subscriptions.emplace_back(GameEvents::FreezeRequested(),
                               [&](float seconds) { requests.push_back(seconds); });
    // Arming the hammer first lets the freeze click show that it also disarms whatever was active.
    bar.ToggleMode(BoosterMode::Hammer);
    Click(bar.freezeButton);
    EXPECT_EQ(requests, std::vector<float>{10});
    EXPECT_EQ(Label(bar.freezeCountText), "2");
    EXPECT_EQ(bar.Mode(), BoosterMode::None);
    EXPECT_TRUE(GameEvents::IsTimerFrozen());
    EXPECT_FALSE(bar.freezeButton->interactable);
    // A second click during the freeze must neither send another request nor spend stock, so the
    // request count stays at 1.
    Click(bar.freezeButton);
    EXPECT_EQ(requests.size(), 1u);
    // Just past the 10 seconds requested, when the clock runs again and the button comes back.
    engine.RunSeconds(10.1f);
    EXPECT_FALSE(GameEvents::IsTimerFrozen());
    EXPECT_TRUE(bar.freezeButton->interactable);
}

TEST_F(BoostersTest, FreezeIsOffWithoutATimeLimit) {
    Boosters& bar = MakeBar();
    GameEvents::BeginLevel(false);
    // Called directly, past the button's own interactable check, to show that the handler itself
    // refuses and keeps the stock at 3.
    bar.OnFreezeClicked();
    EXPECT_EQ(Boosters::FreezeUses(), 3);
    bar.ToggleMode(BoosterMode::Hammer);  // any refresh of the buttons
    EXPECT_FALSE(bar.freezeButton->interactable);
}

TEST_F(BoostersTest, LevelEndDisarmsAndTurnsEveryButtonOff) {
    Boosters& bar = MakeBar();
    Click(bar.hammerButton);
    engine.RunFrames(10);
    GameEvents::RaiseLevelFailed(FailReason::TimeUp);
    EXPECT_EQ(bar.Mode(), BoosterMode::None);
    EXPECT_EQ(bar.hammerButton->Object().LocalScale().x, 1);
    // Ten more frames make sure that the pulse does not start again after the level has ended.
    engine.RunFrames(10);
    EXPECT_EQ(bar.hammerButton->Object().LocalScale().x, 1);
    EXPECT_FALSE(bar.hammerButton->interactable);
    EXPECT_FALSE(bar.removeArrowButton->interactable);
    EXPECT_FALSE(bar.freezeButton->interactable);
}

// The interceptor is reached through static GameEvents functions and could outlast the bar, so the
// bar must withdraw it when destroyed, along with its own Instance pointer. The step lets the
// destruction take effect.
TEST_F(BoostersTest, DestroyedBarGivesUpTheTapInterceptor) {
    Boosters& bar = MakeBar();
    EXPECT_TRUE(GameEvents::HasTapInterceptor());
    bar.Object().Destroy();
    engine.Step();
    EXPECT_FALSE(GameEvents::HasTapInterceptor());
    EXPECT_EQ(Boosters::Instance(), nullptr);
}

}  // namespace
}  // namespace wr

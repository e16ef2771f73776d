/*
 * Feeds made-up SDL events to the fixture's window and checks what the engine and the game hear of
 * them, and that a drawn frame survives the trip to a PNG file. SDL_PushEvent only queues an
 * event; window->PumpEvents() acts on it. Pointer input shows in engine.Pointer() after the
 * engine.Step() that follows, while the background and foreground signals arrive during the pump
 * itself.
 */
#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AppSignals.h"
#include "core/Screen.h"
#include "storage/Files.h"
#include "storage/ImageCodec.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

using WindowTest = GlFixture;

// Queues a left button event at a window position, which SDL counts from the top left. The type
// must be a button event's, as only the button part of the event is filled in.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    event.button.which = 0;
    SDL_PushEvent(&event);
}

TEST_F(WindowTest, TheScreenIsTheDrawableSizeAndTheFrameReadsBackToPng) {
    EXPECT_EQ(Screen::Width(), window->DrawableWidth());
    EXPECT_EQ(Screen::Height(), window->DrawableHeight());
    // 1 / 0.2 = 5 units square, so it spans y 0 to 5 and x -2.5 to 2.5; column 50 runs through its
    // middle.
    AddSprite(Solid({255, 0, 0, 255}), {0, 2.5f}, 0.2f);  // covers the upper half
    Image frame = Frame();
    ASSERT_EQ(frame.height, FrameSize);
    EXPECT_EQ(frame.At(50, 90), (Color32{255, 0, 0, 255})) << "row 0 is the bottom";
    EXPECT_EQ(frame.At(50, 10), (Color32{0, 0, 0, 255}));

    TempFolder folder;
    ASSERT_TRUE(WritePng(folder / "frame.png", frame));
    auto bytes = ReadFileBytes(folder / "frame.png");
    ASSERT_TRUE(bytes);
    std::optional<Image> decoded = DecodeImage(*bytes);
    ASSERT_TRUE(decoded);
    // Row 90 is red and its mirror, row 9, is black, so rows turned over in only one of writing
    // and reading would show here.
    EXPECT_EQ(decoded->At(50, 90), frame.At(50, 90));
}

TEST_F(WindowTest, MouseBecomesThePointerFromTheBottomLeftAndQuickTapsAreNotLost) {
    // Press and release within one pump: the engine still sees the press, then the release.
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEBUTTONUP, 10, 20);
    ASSERT_TRUE(window->PumpEvents());
    engine.Step();
    EXPECT_TRUE(engine.Pointer().pressedThisFrame);
    EXPECT_FLOAT_EQ(engine.Pointer().position.x, 10.5f);
    // SDL's row 20 has its centre 20.5 pixels below the top edge, which is 79.5 above the bottom
    // of a 100 pixel frame.
    EXPECT_FLOAT_EQ(engine.Pointer().position.y, FrameSize - 20.5f);
    // Nothing new was queued: this pump hands on the release held back from the first one.
    window->PumpEvents();
    engine.Step();
    EXPECT_TRUE(engine.Pointer().releasedThisFrame);
    EXPECT_FALSE(engine.Pointer().isDown);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
}

// The window's focus and visibility events, in order, and the trips away and back the game hears of.
struct PresenceCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<Uint8> events;
    std::vector<std::string> heard;
};

class WindowPresence : public GlFixture, public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(WindowPresence, AnyWayOfNotBeingSeenIsATripToTheBackground) {
    // Declared before the subscriptions, so it outlives the handlers that write to it.
    std::vector<std::string> heard;
    AppSignals& app = AppSignals::Current();
    Subscription away(app.WentToBackground, [&] { heard.push_back("background"); });
    Subscription back(app.CameToForeground, [&] { heard.push_back("foreground"); });
    for (Uint8 windowEvent : GetParam().events) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    }
    window->PumpEvents();
    EXPECT_EQ(heard, GetParam().heard);
}

// The window counts as seen while it has the focus and is neither hidden nor minimised. Losing any
// of these starts one trip, further losses add none, and the return waits until all are regained:
// focus regained while minimised, or shown without focus, brings no "foreground".
INSTANTIATE_TEST_SUITE_P(
    , WindowPresence,
    ::testing::Values(
        PresenceCase{"FocusLostAndRegained",
                     {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                     {"background", "foreground"}},
        PresenceCase{"HiddenKeepingTheFocus", {SDL_WINDOWEVENT_HIDDEN}, {"background"}},
        PresenceCase{
            "HiddenAndShown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {"background", "foreground"}},
        PresenceCase{"MinimisedKeepingTheFocus", {SDL_WINDOWEVENT_MINIMIZED}, {"background"}},
        PresenceCase{"MinimisedAndRestored",
                     {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
                      SDL_WINDOWEVENT_FOCUS_GAINED},
                     {"background", "foreground"}},
        PresenceCase{"FocusBackWhileStillMinimised",
                     {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                     {"background"}},
        PresenceCase{"ShownWithoutTheFocus",
                     {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                     {"background"}},
        PresenceCase{"MovedAndResized", {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_EXPOSED}, {}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

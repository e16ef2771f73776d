/*
 * Checks the real window: its size, the orientation of the pixels read back from it, and how SDL
 * events reach the engine. Input takes two steps, PumpEvents to take it from SDL's queue and
 * engine.Step to make it visible in Pointer.
 */
#include <SDL2/SDL.h>

#include <filesystem>

#include "core/Screen.h"
#include "storage/Files.h"
#include "storage/ImageCodec.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

using WindowTest = GlFixture;

// Queues a left button event at a position counted from the top left, as SDL does; nothing sees it
// until the next PumpEvents.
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
    // PNG stores its top row first, so a flip missed in writing or reading would give the black
    // lower half here.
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
    // SDL's y of 20 is flipped and moved to the pixel's centre: 100 - 20.5 = 79.5.
    EXPECT_FLOAT_EQ(engine.Pointer().position.y, FrameSize - 20.5f);
    // The release was held back, so it takes another pump and step to arrive.
    window->PumpEvents();
    engine.Step();
    EXPECT_TRUE(engine.Pointer().releasedThisFrame);
    EXPECT_FALSE(engine.Pointer().isDown);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
}

}  // namespace
}  // namespace wr

#pragma once
// GameLook: the look constants several parts of the game share, in one place: the palettes, the display
// font, the HUD's bands and the draw orders. A part that only it uses keeps its own numbers.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "core/Math.h"

namespace wr {

struct GameLook {
    /// What the world draws above what, lowest first. Several things may share an order: a block's marks
    /// take the orders just above its sprite, a snake's shadow the one just below its body.
    enum DrawOrder : int {
        BackgroundOrder = -1000,  // behind everything the world draws
        FrameOrder = 0,
        PanelOrder = 1,
        TileOrder = 2,
        LinkLineOrder = 4,
        BlockOrder = 5,
        HeldBlockOrder = 8,  // a held block, above every resting block and its marks
        TrailOrder = 9,      // just below the snake body
        SnakeOrder = 10,
        SparkleOrder = 11,  // just above it
        KeyOrder = 30,
        HandOrder = 40,  // over blocks, snakes and keys
        BurstOrder = 40,
        HintOrder = 45,
    };
    /// Among canvases: the scene transition's cover above every other.
    static constexpr int TransitionCanvasOrder = 1000;

    /// Heights of the bands the HUD takes at the top and the bottom of the screen, in canvas units.
    static constexpr float TopBand = 170;
    static constexpr float BottomBand = 330;

    /// The display font: block counters, the HUD and every panel.
    static constexpr std::string_view DisplayFontPath = "GameAssets/Fonts/LilitaOne SDF";

    /// Block fills by colour index.
    static constexpr std::array<Color, 7> BlockColors = {
        Color::FromBytes(76, 186, 60),  Color::FromBytes(255, 122, 40), Color::FromBytes(232, 52, 60),
        Color::FromBytes(52, 172, 255), Color::FromBytes(122, 86, 230), Color::FromBytes(255, 196, 30),
        Color::FromBytes(236, 84, 160)};
    /// The palette colour of a record's colour index (the remainder first: the absolute value of the
    /// lowest int32 does not exist).
    static constexpr Color PaletteColor(int colorIndex) {
        return BlockColors[static_cast<std::size_t>(
            std::abs(colorIndex % static_cast<int>(BlockColors.size())))];
    }
    static constexpr Color FixedColor = Color::FromBytes(128, 138, 156);
    static constexpr Color IceColor = Color::FromBytes(120, 222, 255);
    /// The snakes' body colour, one per level in turn.
    static constexpr std::array<Color, 8> SnakeColors = {
        Color::FromBytes(46, 204, 113), Color::FromBytes(52, 152, 255), Color::FromBytes(255, 140, 40),
        Color::FromBytes(170, 90, 240), Color::FromBytes(255, 90, 150), Color::FromBytes(30, 200, 210),
        Color::FromBytes(240, 70, 70),  Color::FromBytes(255, 190, 30)};
    /// Where level `levelNumber` (from 1) stands in the per-level turn of snake colours and patterns.
    static constexpr std::size_t LevelTurn(int levelNumber) {
        return static_cast<std::size_t>(std::max(levelNumber - 1, 0));
    }
    /// The colour the board gives every snake of level `levelNumber`.
    static constexpr Color LevelSnakeColor(int levelNumber) {
        return SnakeColors[LevelTurn(levelNumber) % SnakeColors.size()];
    }
    /// A snake skin's own colours, by its index among its siblings (see SnakeSkin::autoColor).
    static constexpr std::array<Color, 7> SkinPalette = {
        Color::FromBytes(46, 204, 113), Color::FromBytes(52, 152, 255), Color::FromBytes(255, 140, 40),
        Color::FromBytes(170, 90, 240), Color::FromBytes(255, 80, 140), Color::FromBytes(255, 200, 40),
        Color::FromBytes(30, 200, 210)};
    /// The rim round what an armed booster can be used on (blocks for the hammer, snakes for the remover).
    static constexpr Color TargetRimColor = Color::FromBytes(255, 246, 220);
    /// The level map's faces: a level to play, the one the player has reached, a locked one, and its page.
    static constexpr Color MapLevelColor = Color::FromBytes(70, 160, 245);
    static constexpr Color MapCurrentColor = Color::FromBytes(255, 176, 40);
    static constexpr Color MapLockedColor = Color::FromBytes(104, 92, 140);
    static constexpr Color MapPageColor = Color::FromBytes(46, 34, 92);
    static constexpr Color MapBandColor = Color::FromBytes(34, 24, 70);
    /// Stars earned, and the dim place of a star not yet earned.
    static constexpr Color StarColor = Color::FromBytes(255, 200, 40);
    static constexpr Color StarSlotColor = Color::FromBytes(30, 22, 56, 150);
    static constexpr Color FrameColor = Color::FromBytes(190, 220, 250);
    static constexpr Color BoardColor = Color::FromBytes(30, 38, 54);
    static constexpr Color TileColor = Color::FromBytes(40, 50, 70);
};

}  // namespace wr

#pragma once
// A script of pointer actions for headless runs: one action per line, `TIME ACTION ARGS`, '#' starts a
// comment. TIME is in seconds of real time since the run started; an action runs at the first frame whose
// real time is at or past it, in file order.
//
//   0.5  down cell 3 4        # also: world X Y, screen X Y (pixels, origin bottom-left)
//   0.6  move cell 5 4
//   0.7  up
//   1.0  tap cell 2 2         # down, then up in the next frame
//   2.0  press HammerButton   # taps the centre of the UI element of that name (warns when that
//                             # would not click it: not interactable, switched off, covered)
//   2.5  inspect              # the trace's "Scene" event, after that frame's updates
//   3.0  shot out/drag.png    # that frame as a PNG (the path has no spaces)
//   3.5  key Escape           # also: key Back
//   3.6  wheel 2              # the mouse wheel turns two notches towards the player (-2: away)
//   4.0  background           # the app leaves the screen; foreground brings it back
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "LevelData.h"
#include "core/Math.h"

namespace wr {

class InputScript {
public:
    enum class Kind { Down, Move, Up, Tap, Press, Key, Wheel, Background, Foreground, Inspect, Shot };
    enum class Space { Cell, World, Screen };

    struct Action {
        double time = 0;
        Kind kind = Kind::Up;
        Space space = Space::Screen;
        Vector2 point;     // a cell's x, y for Space::Cell; the wheel's notches in y
        std::string name;  // the UI element for Press, the key for Key, the file for Shot
        int line = 0;
    };

    /// Cells further from the board's corner are beyond any level's reach (and far from int's limits).
    static constexpr int MaxCellReach = 2 * LevelData::MaxSize;
    static constexpr int MaxWheelNotches = 100;

    /// The actions of the script, or a message naming the file and the first bad line. A UTF-8
    /// byte-order mark at the start is skipped, as in level files.
    static std::variant<InputScript, std::string> Parse(std::string_view text, std::string_view fileName);

    const std::vector<Action>& Actions() const { return actions; }

    /// Pushes every action due by the frame that ends at frameEndSeconds to the engine's pointer queue.
    /// Call before each frame.
    void Feed(double frameEndSeconds);
    /// The inspect and shot actions to carry out now that a frame has run, in file order: each comes due
    /// in the frame that takes the pointer actions listed before it.
    std::vector<Action> TakeCaptures();
    bool HasShots() const;
    /// Whether every action has been fed.
    bool Finished() const { return next >= actions.size(); }

private:
    /// The screen point of an action, or nothing when its target cannot be found (warned).
    std::optional<Vector2> ScreenPoint(const Action& action) const;
    /// Runs a key or lifecycle action; false for a pointer action.
    static bool Signal(const Action& action);

    std::vector<Action> actions;
    struct Capture {
        Action action;
        std::size_t afterSamples;  // due once the pointer queue has taken this many samples
    };
    std::deque<Capture> captures;  // taken from the front: many may fall due in one frame
    std::size_t next = 0;
    Vector2 pointer;
    bool pointerDown = false;
};

}  // namespace wr

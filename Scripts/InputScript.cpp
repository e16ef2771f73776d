/*
 * Text lines become a checked list of timed actions, which Feed then replays against the running
 * engine. Parse does the validation up front, so the replay can use key names and coordinates
 * without testing them again. Feed walks the list once in order: keys, wheel and lifecycle actions
 * take effect at once, pointer actions are turned into screen points and queued, and captures wait
 * until the queue has taken the samples listed before them. Call Feed before a frame and
 * TakeCaptures after it.
 */
#include "InputScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "LevelBoard.h"
#include "core/AppSignals.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/NumberText.h"
#include "render/Camera.h"
#include "ui/AlphaGroup.h"
#include "ui/Button.h"
#include "ui/PointerRouter.h"
#include "ui/RectTransform.h"

namespace wr {
namespace {

// Text that is no number leaves out untouched, while an infinity or NaN is written and still
// refused, so use out only after true.
bool ParseNumber(const std::string& text, double& out) {
    auto number = NumberText::ParseDouble(text);
    if (number)
        out = *number;
    return number && std::isfinite(*number);
}

std::optional<InputScript::Space> ParseSpace(const std::string& word) {
    if (word == "cell")
        return InputScript::Space::Cell;
    if (word == "world")
        return InputScript::Space::World;
    if (word == "screen")
        return InputScript::Space::Screen;
    return std::nullopt;
}

// An object counts as lying within itself.
bool Within(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* at = &object; at; at = at->Parent())
        if (at == &ancestor)
            return true;
    return false;
}

/// Why a press at the element's centre would not click it, or nothing when it would.
std::optional<std::string> WhyUnpressable(const SceneObject& element, Vector2 centre) {
    // The press goes to what the pointer router finds there: a button's label leads to its button.
    const SceneObject* target = Engine::Current().Service<PointerRouter>().UiTargetAt(centre);
    if (!target)
        return std::string("no interface element takes a press at its centre");
    // The element may be the target itself or sit inside it, as a label does in its button.
    if (!Within(element, *target))
        return "it is under " + target->Name();
    const Button* button = target->GetComponent<Button>();
    // A target without a Button gives no reason to warn, because the remaining checks concern
    // buttons alone.
    if (!button)
        return std::nullopt;
    if (!button->IsActiveAndEnabled())
        return std::string("its button is switched off");
    if (!button->interactable)
        return std::string("its button is not interactable");
    // A group anywhere from the button up to the root can block it; the nearest blocking one is
    // named.
    for (const SceneObject* at = target; at; at = at->Parent())
        for (const AlphaGroup* group : at->GetComponents<AlphaGroup>())
            if (group->IsActiveAndEnabled() && !group->interactable)
                return "the group of " + at->Name() + " is not interactable";
    return std::nullopt;
}

}  // namespace

std::variant<InputScript, std::string> InputScript::Parse(std::string_view text, std::string_view fileName) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    double lastTime = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        // Quotes the raw line, its comment included, so the message shows exactly what the file
        // holds.
        auto fail = [&](const std::string& why) {
            return std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why + ": " + raw;
        };
        // Without a '#', find returns npos and substr keeps the whole line. A '#' inside a word
        // cuts it too: "shot a#b.png" leaves the path "a".
        std::istringstream words(raw.substr(0, raw.find('#')));
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // Blank and comment lines are skipped after being counted, so line numbers still match the
        // file.
        if (w.empty())
            continue;

        Action action;
        action.line = lineNumber;
        if (!ParseNumber(w[0], action.time))
            return fail("expected a time in seconds");
        if (action.time < 0)
            return fail("times must not be negative");
        // Equal times are allowed and keep their file order. Feed stops at the first action that
        // is not yet due, so an earlier time further down would run late.
        if (action.time < lastTime)
            return fail("times must not go backwards");
        lastTime = action.time;
        if (w.size() < 2)
            return fail("expected an action");
        const std::string& verb = w[1];
        if (verb == "up") {
            if (w.size() != 2)
                return fail("up takes no arguments");
            action.kind = Kind::Up;
        } else if (verb == "inspect") {
            if (w.size() != 2)
                return fail("inspect takes no arguments");
            action.kind = Kind::Inspect;
        } else if (verb == "shot") {
            if (w.size() != 3)
                return fail("shot takes one file path");
            action.kind = Kind::Shot;
            action.name = w[2];
        } else if (verb == "press") {
            if (w.size() != 3)
                return fail("press takes the name of a UI element");
            action.kind = Kind::Press;
            action.name = w[2];
        } else if (verb == "key") {
            // Checking the key here is what lets Signal dereference KeyNamed's result without a
            // test.
            if (w.size() != 3 || !AppSignals::KeyNamed(w[2]))
                return fail("key takes Escape or Back");
            action.kind = Kind::Key;
            action.name = w[2];
        } else if (verb == "wheel") {
            double notches = 0;
            if (w.size() != 3 || !ParseNumber(w[2], notches) || std::abs(notches) > MaxWheelNotches)
                return fail("wheel takes the notches turned, from -" + std::to_string(MaxWheelNotches) +
                            " to " + std::to_string(MaxWheelNotches));
            action.kind = Kind::Wheel;
            // The notches travel in y, where Signal reads them; fractions such as 0.5 are
            // accepted.
            action.point = {0, static_cast<float>(notches)};
        } else if (verb == "background" || verb == "foreground") {
            if (w.size() != 2)
                return fail(verb + " takes no arguments");
            action.kind = verb == "background" ? Kind::Background : Kind::Foreground;
        } else if (verb == "down" || verb == "move" || verb == "tap") {
            action.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Tap;
            double x, y;
            // Five words are the time, the verb, the space, X and Y. With any other count space
            // stays empty, and the test below returns before x or y is read.
            auto space = w.size() == 5 ? ParseSpace(w[2]) : std::nullopt;
            if (!space || !ParseNumber(w[3], x) || !ParseNumber(w[4], y))
                return fail("expected " + verb + " cell|world|screen X Y");
            constexpr double FloatReach = std::numeric_limits<float>::max();
            // Converting a double beyond float's range is undefined, so the limit is tested before
            // the cast. Cells have the tighter limit below.
            if (*space != Space::Cell && (std::abs(x) > FloatReach || std::abs(y) > FloatReach))
                return fail("expected " + w[2] + " coordinates a float can hold");
            if (*space == Space::Cell && (std::abs(x) > MaxCellReach || std::abs(y) > MaxCellReach))
                return fail("expected cell coordinates from -" + std::to_string(MaxCellReach) + " to " +
                            std::to_string(MaxCellReach));
            // ScreenPoint later casts cells to int, which would silently turn 3.7 into cell 3.
            if (*space == Space::Cell && (x != std::floor(x) || y != std::floor(y)))
                return fail("cells are whole numbers");
            action.space = *space;
            action.point = {static_cast<float>(x), static_cast<float>(y)};
        } else {
            return fail("unknown action " + verb);
        }
        script.actions.push_back(std::move(action));
    }
    return script;
}

bool InputScript::HasShots() const {
    return std::any_of(actions.begin(), actions.end(),
                       [](const Action& action) { return action.kind == Kind::Shot; });
}

// Runs when the action is fed, not when it is parsed, so a press or cell tap aims at where the
// element, board and camera are at that moment.
std::optional<Vector2> InputScript::ScreenPoint(const Action& action) const {
    if (action.kind == Kind::Press) {
        SceneObject* element = Engine::Current().FindObject(action.name);
        auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
        if (!rect) {
            Log::Warning("Input script line " + std::to_string(action.line) + ": no UI element named " +
                         action.name);
            return std::nullopt;
        }
        auto corners = rect->WorldCorners();
        // Corners 0 and 2 are taken as opposite ones, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230). The result serves as a screen point without passing through
        // the camera.
        Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        // The press still happens, as a finger's would; the script's author learns why nothing came of it.
        if (auto why = WhyUnpressable(*element, centre))
            Log::Warning("Input script line " + std::to_string(action.line) + ": " + action.name +
                         " cannot be pressed: " + *why);
        return centre;
    }
    if (action.space == Space::Screen)
        return action.point;
    Vector2 world = action.point;
    // A cell is first turned into a world point and then shares the camera step with Space::World.
    if (action.space == Space::Cell) {
        LevelBoard* board = LevelBoard::Instance();
        if (!board) {
            Log::Warning("Input script line " + std::to_string(action.line) + ": no board for a cell");
            return std::nullopt;
        }
        world = board->CellToWorld({static_cast<int>(action.point.x), static_cast<int>(action.point.y)}).XY();
    }
    Camera* camera = Camera::Main();
    if (!camera) {
        Log::Warning("Input script line " + std::to_string(action.line) + ": no camera to aim through");
        return std::nullopt;
    }
    return camera->WorldToScreen(Vector3(world)).XY();
}

// These actions skip the pointer queue and take effect during Feed itself, even while earlier
// pointer samples are still waiting.
bool InputScript::Signal(const Action& action) {
    AppSignals& app = AppSignals::Current();
    switch (action.kind) {
        case Kind::Key:
            app.KeyPressed.Raise(*AppSignals::KeyNamed(action.name));
            return true;
        case Kind::Wheel:
            app.WheelTurned.Raise(action.point.y);
            return true;
        case Kind::Background:
        case Kind::Foreground:
            app.SetInBackground(action.kind == Kind::Background);
            return true;
        default:
            return false;
    }
}

void InputScript::Feed(double frameEndSeconds) {
    // The engine's pointer queue gives every press and release its own frame; the script only says
    // what happens in what order.
    Engine& engine = Engine::Current();
    // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
    // 0.9999999999999999, yet an action at 1.0 is still due in that frame.
    for (; next < actions.size() && actions[next].time <= frameEndSeconds + 1e-9; ++next) {
        const Action& action = actions[next];
        if (action.kind == Kind::Inspect || action.kind == Kind::Shot) {
            const PointerQueue& queue = engine.Pointers();
            // Taken plus pending marks the end of the queue as it stands. With 4 samples taken and
            // 2 waiting, the capture comes due once 6 have been taken.
            captures.push_back({action, queue.TakenCount() + queue.PendingCount()});
            continue;
        }
        if (Signal(action))
            continue;
        const bool tap = action.kind == Kind::Tap || action.kind == Kind::Press;
        // A tap during a hold queues three samples: a release at the old point, then a press and a
        // release at the new one.
        if (tap && pointerDown)  // a tap while held releases first
            engine.PushPointer(pointer, false);
        // An up reuses the last position. When no point can be found the pointer stays where it
        // was, and the sample is still pushed from there.
        if (action.kind != Kind::Up)
            if (auto point = ScreenPoint(action))
                pointer = *point;
        // A move keeps the button state, so it drags while held and hovers otherwise.
        if (action.kind != Kind::Move)
            pointerDown = action.kind != Kind::Up;
        engine.PushPointer(pointer, pointerDown);
        if (tap) {
            pointerDown = false;
            engine.PushPointer(pointer, false);
        }
    }
}

std::vector<InputScript::Action> InputScript::TakeCaptures() {
    const std::size_t taken = Engine::Current().Pointers().TakenCount();
    std::vector<Action> due;
    // Captures were stored in file order with the queue's count at that time, so looking at the
    // front is enough: those behind it wait for at least as many samples.
    while (!captures.empty() && captures.front().afterSamples <= taken) {
        due.push_back(std::move(captures.front().action));
        captures.pop_front();
    }
    return due;
}

}  // namespace wr

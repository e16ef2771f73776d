// Where a scroll's content comes to rest after a drag or a wheel turn.
#include "ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Screen.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace wr {
namespace {

struct RestCase {
    const char* name;
    float dragged;  // canvas units the finger moves up (negative: down); 0 for the wheel alone
    float wheel;    // canvas units ScrollBy is asked for after it
    float rest;
};

// A viewport 400 high over content 1000 high: 600 to scroll, rows every 160, so the far end lies
// between two rows.
class ScrollRectRest : public ::testing::TestWithParam<RestCase> {
protected:
    ScrollRectRest() {
        Screen::SetSize(1080, 1920);  // a canvas unit is a pixel
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& view = SceneObject::Create("View", &canvas);
        view.AddComponent<RectTransform>().SetSizeDelta({600, 400});
        scroll = &view.AddComponent<ScrollRect>();
        SceneObject& content = SceneObject::Create("Content", &view);
        auto& rect = content.AddComponent<RectTransform>();
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({600, 1000});
        scroll->content = &rect;
        scroll->snapStep = 160;
    }

    Engine engine;
    ScrollRect* scroll = nullptr;
};

TEST_P(ScrollRectRest, SettlesOnARowOrAnEndWithinBothEnds) {
    const RestCase& c = GetParam();
    if (c.dragged != 0) {
        scroll->OnPointerDown({{500, 900}, {}, PointerPhase::Down});
        scroll->OnPointerHeld({{500, 900 + c.dragged}, {}, PointerPhase::Held});
        EXPECT_FLOAT_EQ(scroll->Scroll(), std::clamp(c.dragged, 0.0f, 600.0f)) << "follows the finger";
        scroll->OnPointerUp({{500, 900 + c.dragged}, {}, PointerPhase::Up});
    }
    if (c.wheel != 0)
        scroll->ScrollBy(c.wheel);
    engine.RunSeconds(1);
    EXPECT_FLOAT_EQ(scroll->Scroll(), c.rest);
}

INSTANTIATE_TEST_SUITE_P(, ScrollRectRest,
                         ::testing::Values(RestCase{"ShortDragFallsBack", 70, 0, 0},
                                           RestCase{"DragPastHalfARow", 90, 0, 160},
                                           RestCase{"DragPastTheFarEnd", 2000, 0, 600},
                                           RestCase{"NearTheFarEndRestsThere", 590, 0, 600},
                                           RestCase{"DragDownPastTheTop", -300, 0, 0},
                                           RestCase{"WheelTwoRows", 0, 320, 320},
                                           RestCase{"WheelFromARowOnward", 170, 160, 320},
                                           RestCase{"WheelBackPastTheTop", 0, -500, 0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr

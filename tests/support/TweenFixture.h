#pragma once
// A fresh engine per test, stepped with frames whose length is exact in binary so that tween times add
// up without drift, and one scene object to animate.
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "support/ExpectNear.h"
#include "tween/Tweens.h"

namespace wr {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 16;

    void Run(float seconds) { engine.RunSeconds(seconds, Frame); }

    Engine engine;
    SceneObject& object = SceneObject::Create("Animated");
};

}  // namespace wr

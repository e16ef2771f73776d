/*
 * Overloads unpack a vector or colour into a list of floats in a fixed order and hand both lists
 * to one loop, which compares them position by position. A mismatch is a non-fatal failure, so one
 * call can report several components.
 */
#pragma once
// One nearness check for the engine's vectors and colours: every component within the tolerance.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "core/Image.h"
#include "core/Math.h"

namespace wr {

inline void ExpectComponentsNear(std::initializer_list<float> actual, std::initializer_list<float> expected,
                                 float tolerance, std::string_view what) {
    // The length comes from actual and the same index reads expected, so expected must hold at
    // least as many entries; the overloads below pass lists of equal length.
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual.begin()[i], expected.begin()[i], tolerance) << what << " [component " << i << "]";
}

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-5f,
                       std::string_view what = {}) {
    ExpectComponentsNear({actual.x, actual.y}, {expected.x, expected.y}, tolerance, what);
}

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f,
                       std::string_view what = {}) {
    ExpectComponentsNear({actual.x, actual.y, actual.z}, {expected.x, expected.y, expected.z}, tolerance,
                         what);
}

inline void ExpectNear(Color actual, Color expected, float tolerance = 1e-5f, std::string_view what = {}) {
    ExpectComponentsNear({actual.r, actual.g, actual.b, actual.a},
                         {expected.r, expected.g, expected.b, expected.a}, tolerance, what);
}

/// A painted pixel against the colour meant: each colour byte within 1 (alpha aside).
inline void ExpectNear(Color32 actual, Color expected) {
    // Converting the expected colour to bytes first puts both sides in byte steps: an expected
    // byte of 128 accepts 127 to 129.
    const Color32 e = Color32::From(expected);
    ExpectComponentsNear(
        {static_cast<float>(actual.r), static_cast<float>(actual.g), static_cast<float>(actual.b)},
        {static_cast<float>(e.r), static_cast<float>(e.g), static_cast<float>(e.b)}, 1, {});
}

}  // namespace wr

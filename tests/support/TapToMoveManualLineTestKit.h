#pragma once
// Builds snakes and block cells the way the board does, for tests of the snakes and of the boosters.
#include <string>
#include <vector>

#include "TapToMoveManualLine.h"
#include "core/SceneObject.h"
#include "physics/BoxCollider.h"
#include "physics/EdgeCollider.h"
#include "physics/KinematicBody.h"
#include "render/LineRenderer.h"

namespace wr::testkit {

/// A snake through the world points, tail first, with the board's thickness (0.42) and a 30-unit ray.
inline TapToMoveManualLine& MakeSnake(std::vector<Vector3> points, std::string name = "Snake") {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.AddComponent<LineRenderer>([&](LineRenderer& line) { line.points = std::move(points); });
    object.AddComponent<EdgeCollider>();
    return object.AddComponent<TapToMoveManualLine>([](TapToMoveManualLine& snake) {
        snake.lineThickness = 0.42f;
        snake.moveSpeed = 10;
    });
}

/// One solid block cell (a 0.9 box on a kinematic body) centred on the point.
inline SceneObject& MakeBlockCell(Vector3 position) {
    SceneObject& object = SceneObject::Create("Block");
    object.SetPosition(position);
    object.AddComponent<KinematicBody>();
    object.AddComponent<BoxCollider>([](BoxCollider& box) { box.SetSize({0.9f, 0.9f}); });
    return object;
}

}  // namespace wr::testkit

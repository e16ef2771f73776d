#pragma once
// Camera: the orthographic view of the world. It looks down the z axis from its object's position
// (rotation and scale of the object are ignored); z does not change what is drawn over what (sorting
// keys do), so farClip only tells content how deep the view is (backgrounds sit just inside it).
// Screen points are pixels with the origin at the bottom-left; the aspect follows the screen.
#include "core/Component.h"
#include "core/Math.h"

namespace wr {

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height, world units
    float farClip = 1000;
    Color clearColor = Color::FromBytes(49, 77, 121);

    /// The first active-and-enabled camera of the scene tree (depth first), or null.
    static Camera* Main();

    /// Screen width / height (1 when the screen has no size).
    float Aspect() const;
    /// The world rectangle the camera shows.
    Rect WorldView() const;
    /// screen.z is the distance in front of the camera; the result's z is camera z + screen.z.
    Vector3 ScreenToWorld(Vector3 screen) const;
    /// The result's z is the world point's distance in front of the camera.
    Vector3 WorldToScreen(Vector3 world) const;

    void Inspect(InspectFields& components) const override;
};

}  // namespace wr

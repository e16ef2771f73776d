#pragma once
// KinematicBody: marks an object as one moving body, moved by its transform rather than by forces.
// The colliders on the object and its descendants belong to it (Collider::AttachedBody), which is how
// a query's caller recognises, and may skip, the colliders of a body it is moving.
#include "core/Component.h"

namespace wr {

class KinematicBody : public Component {};

}  // namespace wr

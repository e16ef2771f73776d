#pragma once
// BoosterBarBuilder: makes the booster bar of the level HUD along the bottom of its parent: the hammer,
// remover and freeze buttons (each with its "Icon", "Lock" and count label) above the hint line that
// shows while a booster is armed, wired into a Boosters component.
namespace wr {

class Boosters;
class SceneObject;

class BoosterBarBuilder {
public:
    /// Builds the bar as a child of parent and returns its Boosters.
    static Boosters& Build(SceneObject& parent);
};

}  // namespace wr

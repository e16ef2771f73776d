#pragma once
// BoosterBarBuilder: makes the booster bar of the level HUD under a canvas: the hammer, remover and
// freeze buttons (each with its "Icon", "Lock" and count label) and the hint panel, wired into a
// Boosters component. The looks are plain coloured rounded shapes.
namespace wr {

class Boosters;
class SceneObject;

class BoosterBarBuilder {
public:
    /// Builds the bar as a child of the canvas object and returns its Boosters.
    static Boosters& Build(SceneObject& canvas);
};

}  // namespace wr

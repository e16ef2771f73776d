#pragma once
// SnakeSkin: the procedural look of one snake. It draws the body line with a painted, patterned texture
// that tapers at the tail, scrolls with the glide so the marks stand still on the board and slowly
// breathes; it lays a translucent shadow under body and head; and it builds and animates the head: an
// outlined face with eyes that blink and glance about, blushes, a highlight and a flicking tongue.
//
// The snake behaviour calls Setup once, Refresh on every redraw, and the head effects at launch, on a
// tap and on removal. Every texture and sprite is painted here on first use and shared by all snakes
// for the run, and so is the body material of each colour: the glide moves the marks through the line's
// texture coordinates, so snakes of one level draw together.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "SnakePattern.h"
#include "core/Component.h"
#include "core/Math.h"
#include "core/WeakRef.h"
#include "render/Gradient.h"

namespace wr {

class LineRenderer;
class Material;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Texture;

class SnakeSkin : public Component {
public:
    // --- Settings (lengths in body thicknesses) ----------------------------------------------------
    bool autoColor = false;  // colour from the snake palette by the object's index among its siblings
    Color bodyColor = Color::FromBytes(46, 204, 113);
    SnakePattern pattern = SnakePattern::Dots;
    float tailTaper = 2;         // length of the tail's taper
    float tailTipWidth = 0.35f;  // width at the tail tip, share of the full width
    float patternLength = 1.1f;  // length of one pattern repeat
    float headLength = 1.55f;
    float headWidth = 1.4f;
    bool castShadow = true;
    Vector2 shadowOffset{0.12f, -0.22f};  // world x right, y up
    float shadowStrength = 0.35f;
    float markRim = 0.14f;  // the armed remover's rim round the body and head, each side
    bool blink = true;      // the blink and look-around routines
    bool flickTongue = true;

    static constexpr const char* ShaderPath = "GameAssets/Shaders/SnakeBody";

    /// GameLook::SkinPalette[|index| mod 7].
    static Color PaletteColor(int index);
    /// With autoColor the palette colour of the object's sibling index, else bodyColor.
    Color CurrentColor() const;

    /// Builds the body look, the shadow and the head for this line and thickness (world units), and
    /// starts the idle routines. Runs once.
    void Setup(LineRenderer& lineRenderer, float bodyThickness);
    /// Redraws along the world points (tail first); distanceMoved is the distance glided so far.
    void Refresh(std::span<const Vector3> points, float distanceMoved, Vector3 headDirection);

    /// A short stretch of the head along its heading.
    void PlayLaunch();
    /// A particle trail behind the head; at most one.
    void StartTrail();
    /// A short squash of the head.
    void PlayBump();
    /// The head and the body's shadow shrink away over duration seconds.
    void ShrinkOut(float duration);
    /// Rims body and head, the look of a snake the armed remover can take; made on the first redraw
    /// that needs it.
    void SetMarked(bool shown);
    bool IsMarked() const { return marked; }

    // --- Shared art, painted on first use and kept for the run -------------------------------------
    /// 64 x 64, repeating along u: red roundness, green gloss mask, blue pattern mask, alpha silhouette.
    static std::shared_ptr<Texture> BodyTexture(SnakePattern pattern);
    static std::shared_ptr<Sprite> CircleSprite();
    static std::shared_ptr<Sprite> DomeSprite();
    static std::shared_ptr<Sprite> TongueSprite();
    /// White across a line, fading to clear at both edges: the body shadow's soft profile.
    static std::shared_ptr<Sprite> ShadowEdgeSprite();
    /// How much of the pattern covers (u, v) of the body texture; across is 0 on the centre line, 1 at
    /// the edges.
    static float PatternMask(SnakePattern pattern, float u, float v, float across);

    // --- What it built (empty before Setup) --------------------------------------------------------
    const std::shared_ptr<Material>& BodyMaterial() const { return material; }
    LineRenderer* ShadowLine() const { return shadowLine.Get(); }
    LineRenderer* MarkLine() const { return markLine.Get(); }
    SceneObject* HeadRoot() const { return headRoot.Get(); }
    SceneObject* HeadVisual() const { return headVisual.Get(); }
    /// Where along the body (0 tail, 1 head) the width curve reaches full width; -1 before the first.
    float TaperPoint() const { return lastTaperTime; }

    void Inspect(InspectFields& components) const override;

protected:
    void OnDestroy() override;

private:
    struct Blob {
        float u, v, r;
    };
    struct SharedArt;
    static SharedArt& Art();

    static float Smooth(float edge0, float edge1, float x);
    static float Blobs(float u, float v, std::span<const Blob> blobs);
    static float SegmentDistance(Vector2 p, Vector2 a, Vector2 b);
    static std::shared_ptr<Texture> NewSpriteTexture(std::string name, int width, int height);
    static std::shared_ptr<Sprite> FinishSprite(const std::shared_ptr<Texture>& texture, Vector2 pivot);

    /// Lets a body line breathe with the snake.
    void Breathe(LineRenderer& part) const;
    /// Ends the breath where it was at the last redraw: a removed snake shrinks from there.
    void HoldBreath();
    void BuildShadow();
    void BuildMark();
    void BuildHead(Color color);
    SceneObject& Part(const std::string& name, SceneObject& parent, const std::shared_ptr<Sprite>& sprite,
                      Color color, int sortingLayer, int sortingOrder);
    /// Stops the object's tweens, completing them, then punches the head visual's scale.
    void PunchHead(Vector3 punch, float seconds);

    Routine BlinkLoop();
    Routine LookAroundLoop();
    Routine TongueLoop();

    WeakRef<LineRenderer> line;
    std::shared_ptr<Material> material;
    WeakRef<LineRenderer> shadowLine;
    WeakRef<LineRenderer> markLine;
    WeakRef<SceneObject> headMark;
    bool marked = false;
    float breathPhase = 0;
    float breathSeconds = 0;                         // the game time of the last redraw
    std::vector<WeakRef<SpriteRenderer>> breathers;  // the head's parts that breathe
    float thickness = 0;
    float textureScale = 0;
    float lastTaperTime = -1;
    // What the body and head were last placed from.
    std::vector<Vector3> placedPoints;
    Vector3 placedDirection;
    std::uint64_t placedVisual = 0;  // the head visual's placement version after it was placed
    WeakRef<SceneObject> headRoot;
    WeakRef<SceneObject> headVisual;
    WeakRef<SceneObject> headBody;
    WeakRef<SceneObject> headShadow;
    WeakRef<SceneObject> headShine;
    WeakRef<SceneObject> tongue;
    std::vector<WeakRef<SceneObject>> eyes;  // left first
    std::vector<WeakRef<SceneObject>> pupils;
};

}  // namespace wr

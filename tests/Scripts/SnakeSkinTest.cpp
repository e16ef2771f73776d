// The snake's skin: its painted body texture, the taper, the scroll, the head it builds and the head's
// animations.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameLook.h"
#include "SnakeSkin.h"
#include "core/Engine.h"
#include "core/Random.h"
#include "core/SceneObject.h"
#include "render/LineRenderer.h"
#include "render/Material.h"
#include "render/RenderService.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "support/MathPrinters.h"

namespace wr {
namespace {

constexpr float Thickness = 0.42f;
// Not zero, so a part that used its relative order as an absolute one would fail the head checks.
constexpr int BodyOrder = 10;

class SnakeSkinTest : public ::testing::Test {
protected:
    // The engine member is built before this body runs, so the seed is set with an engine in
    // place, and each test starts from the same random sequence.
    SnakeSkinTest() { Random::Seed(5); }

    /// A skinned body through the points, set up as the snake does it, and redrawn once.
    SnakeSkin& Skinned(std::vector<Vector3> points, const std::function<void(SnakeSkin&)>& configure = {},
                       SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::Create("Snake", parent);
        auto& line = object.AddComponent<LineRenderer>([&](LineRenderer& l) {
            l.points = points;
            l.sortingOrder = BodyOrder;
        });
        // The options go in with the component, ahead of Setup, because Setup builds from them:
        // castShadow, for one, decides whether shadow objects exist at all.
        auto& skin = object.AddComponent<SnakeSkin>(configure);
        skin.Setup(line, Thickness);
        // A distance of 0 leaves the pattern unscrolled, so later tile offsets come only from a
        // test's own Refresh calls.
        skin.Refresh(points, 0, Direction(points));
        return skin;
    }

    // The unit vector of the last segment, which is the way the head faces. It needs at least two
    // points, since the index would wrap below that. Two equal points give a zero vector instead
    // of a division by zero, which the ZeroLength taper case relies on.
    static Vector3 Direction(const std::vector<Vector3>& points) {
        Vector3 d = points.back() - points[points.size() - 2];
        return d.Length() > 0 ? d / d.Length() : Vector3{};
    }

    static int SpriteCount(const SceneObject& object) {
        return static_cast<int>(object.GetComponentsInChildren<SpriteRenderer>(true).size());
    }

    Engine engine;
};

// --- The body texture -----------------------------------------------------------------------------

struct Texel {
    SnakePattern pattern;
    // Columns run along the body and repeat; rows run across it, with 32 on the centre line and 0
    // at an edge.
    int column, row;
    int blue;  // the pattern mask, 0..255
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SnakeSkinPatternTest : public SnakeSkinTest, public ::testing::WithParamInterface<Texel> {};

TEST_P(SnakeSkinPatternTest, PaintsThePatternIntoBlue) {
    const Texel& texel = GetParam();
    auto texture = SnakeSkin::BodyTexture(texel.pattern);
    EXPECT_NEAR(texture->GetPixel(texel.column, texel.row).b, texel.blue, 2)
        << ToName(texel.pattern) << " at " << texel.column << ", " << texel.row;
}

// Every pattern has a texel inside a mark (255) and one outside (0), so a texture filled evenly
// with either value fails. Column 63 is next to column 0 once the texture repeats, so a mark
// centred on 0 has to be painted at both ends or it would show a cut at each repeat.
INSTANTIATE_TEST_SUITE_P(
    , SnakeSkinPatternTest,
    ::testing::Values(Texel{SnakePattern::Bands, 32, 20, 255}, Texel{SnakePattern::Bands, 0, 20, 0},
                      Texel{SnakePattern::Chevrons, 44, 32, 255}, Texel{SnakePattern::Chevrons, 32, 32, 0},
                      Texel{SnakePattern::Diamonds, 32, 32, 255}, Texel{SnakePattern::Diamonds, 0, 17, 255},
                      Texel{SnakePattern::Diamonds, 16, 32, 0}, Texel{SnakePattern::Spots, 35, 42, 255},
                      Texel{SnakePattern::Spots, 0, 63, 0}, Texel{SnakePattern::Dots, 16, 18, 255},
                      Texel{SnakePattern::Dots, 48, 18, 0},
                      // the blob at u = 0 of Diamonds reaches across the seam
                      Texel{SnakePattern::Diamonds, 63, 17, 255}));

// One texture packs four masks: red for roundness, green for gloss, blue for the pattern and alpha
// for the silhouette. It repeats along the body but clamps across it, so one edge never blends
// with the opposite one.
TEST_F(SnakeSkinTest, BodyTextureCarriesRoundnessGlossAndSilhouette) {
    auto texture = SnakeSkin::BodyTexture(SnakePattern::Dots);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->WrapU(), WrapMode::Repeat);
    EXPECT_EQ(texture->WrapV(), WrapMode::Clamp);
    EXPECT_NEAR(texture->GetPixel(5, 32).r, 255, 1);   // round on the centre line
    EXPECT_NEAR(texture->GetPixel(5, 0).r, 45, 2);     // flat at the edge
    EXPECT_NEAR(texture->GetPixel(32, 40).g, 255, 1);  // the gloss dash above the centre line
    EXPECT_EQ(texture->GetPixel(32, 32).g, 0);
    EXPECT_EQ(texture->GetPixel(5, 32).a, 255);
    EXPECT_NEAR(texture->GetPixel(5, 0).a, 59, 2);  // the silhouette's soft edge
}

TEST_F(SnakeSkinTest, OneTexturePerPatternSharedBySnakes) {
    auto& a = Skinned({{0, 0}, {2, 0}});
    auto& b = Skinned({{0, 1}, {2, 1}});
    // The first two snakes keep the default pattern and must hold the very same texture object,
    // not an equal copy. The third picks another pattern and must get its own.
    auto& c = Skinned({{0, 2}, {2, 2}}, [](SnakeSkin& s) { s.pattern = SnakePattern::Bands; });
    EXPECT_EQ(a.BodyMaterial()->mainTexture, b.BodyMaterial()->mainTexture);
    EXPECT_NE(c.BodyMaterial()->mainTexture, a.BodyMaterial()->mainTexture);
    EXPECT_EQ(c.BodyMaterial()->mainTexture->Name(), "SnakeBody Bands");
}

// --- Colours -------------------------------------------------------------------------------------------

TEST_F(SnakeSkinTest, PaletteWrapsAndIgnoresTheSign) {
    EXPECT_EQ(SnakeSkin::PaletteColor(-3), SnakeSkin::PaletteColor(3));
    // The palette has seven colours, so index 7 comes round to entry 0.
    EXPECT_EQ(SnakeSkin::PaletteColor(7), GameLook::SkinPalette[0]);
    SceneObject& parent = SceneObject::Create("Snakes");
    std::vector<SnakeSkin*> skins;
    // Automatic colours follow the order of the snakes under their shared parent, so the fourth
    // gets entry 3 and the eighth wraps to entry 0.
    for (int k = 0; k < 8; ++k)
        skins.push_back(&Skinned(
            {{0, 0}, {1, 0}}, [](SnakeSkin& s) { s.autoColor = true; }, &parent));
    EXPECT_EQ(skins[3]->CurrentColor(), GameLook::SkinPalette[3]);
    EXPECT_EQ(skins[7]->CurrentColor(), GameLook::SkinPalette[0]);
    EXPECT_EQ(skins[7]->BodyMaterial()->color, GameLook::SkinPalette[0]);
}

// --- Taper and scroll ------------------------------------------------------------------------------

struct TaperCase {
    std::string name;
    float lengthInThicknesses;
    // A fraction of the length counted from the tail, where the width is 0.35 of full; from this
    // point to the head it is full.
    float taperPoint;
};

class SnakeSkinTaperTest : public SnakeSkinTest, public ::testing::WithParamInterface<TaperCase> {};

TEST_P(SnakeSkinTaperTest, TapersOverTwoThicknessesWithinLimits) {
    const float length = GetParam().lengthInThicknesses * Thickness;
    SnakeSkin& skin = Skinned({{0, 0}, {length, 0}});
    EXPECT_NEAR(skin.TaperPoint(), GetParam().taperPoint, 1e-5f);
    const Curve& width = skin.Object().GetComponent<LineRenderer>()->style.widthCurve;
    EXPECT_NEAR(width.Evaluate(0), 0.35f, 1e-5f);
    EXPECT_NEAR(width.Evaluate(GetParam().taperPoint), 1, 1e-5f);
    EXPECT_NEAR(width.Evaluate(1), 1, 1e-5f);
    // The shadow needs the same taper, or it would stick out around the thin tail.
    EXPECT_NEAR(skin.ShadowLine()->style.widthCurve.Evaluate(0), 0.35f, 1e-5f);
}

// The point is 2 divided by the length in thicknesses, held between 0.01 and 0.9. A length of 4
// gives 0.5; 300 gives about 0.007, raised to 0.01; 1 gives 2, cut to 0.9. A length of zero must
// also end at 0.9 rather than divide by zero.
INSTANTIATE_TEST_SUITE_P(, SnakeSkinTaperTest,
                         ::testing::Values(TaperCase{"Middle", 4, 0.5f}, TaperCase{"VeryLong", 300, 0.01f},
                                           TaperCase{"Short", 1, 0.9f}, TaperCase{"ZeroLength", 0, 0.9f}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(SnakeSkinTest, ScrollsOneRepeatPerPatternLengthTravelled) {
    SnakeSkin& skin = Skinned({{0, 0}, {3, 0}});
    // The points move by 1, but the scroll follows the distance argument, 1.1 * 0.42 = 0.462. The
    // pattern is as long as that, so the scale is 1 / 0.462, about 2.16 repeats a unit, and offset
    // times scale comes to exactly one repeat.
    skin.Refresh(std::vector<Vector3>{{1, 0}, {4, 0}}, 1.1f * Thickness, {1, 0, 0});
    const float scale = skin.BodyMaterial()->textureScale.x;
    EXPECT_NEAR(scale, 1 / (1.1f * Thickness), 1e-4f);
    EXPECT_NEAR(skin.Object().GetComponent<LineRenderer>()->style.tileOffset * scale, 1, 1e-5f);
}

TEST_F(SnakeSkinTest, SnakesOfOneColourShareTheirBodyMaterialAndGlideApart) {
    auto red = [](SnakeSkin& s) {
        // With automatic colours on, the colour would come from the palette order instead of
        // bodyColor.
        s.autoColor = false;
        s.bodyColor = GameLook::SkinPalette[2];
    };
    auto& a = Skinned({{0, 0}, {3, 0}}, red);
    auto& b = Skinned({{0, 1}, {3, 1}}, red);
    EXPECT_EQ(a.BodyMaterial(), b.BodyMaterial()) << "they draw in one call";
    // The scroll has to live in each line's own style. Kept in the shared material's offset, one
    // snake's glide would drag the marks of every snake of that colour.
    a.Refresh(std::vector<Vector3>{{1, 0}, {4, 0}}, 1.1f * Thickness, {1, 0, 0});
    EXPECT_EQ(b.Object().GetComponent<LineRenderer>()->style.tileOffset, 0) << "only the glider's marks move";
    EXPECT_EQ(a.BodyMaterial()->textureOffset, Vector2{}) << "the shared material stays put";
}

// --- The head -----------------------------------------------------------------------------------------

struct HeadPart {
    std::string path;  // under "SnakeHead"
    int order;         // relative to the body line
    Vector3 scale;     // in thicknesses
};

TEST_F(SnakeSkinTest, BuildsTheHeadHierarchy) {
    SnakeSkin& skin = Skinned({{0, 0}, {2, 0}});
    SceneObject* head = skin.Object().Find("SnakeHead");
    ASSERT_NE(head, nullptr);
    // The table below samples the parts, so the count is what catches an extra or missing sprite
    // that it doesn't name.
    EXPECT_EQ(SpriteCount(*head), 17);
    const float t = Thickness;
    // The orders put the shadow at 9, just under the body's 10, and the glints on top at 18. Glint
    // scales carry no thickness factor because a glint is a child of the pupil and inherits its
    // size: 0.42 of a pupil 0.27 thicknesses wide. The tongue's length of 0 means it is drawn in
    // at rest.
    const HeadPart parts[] = {
        {"Visual/Tongue", 1, {0, 0.55f * t, 1}},
        {"Visual/Body/Outline", 2, {1.55f * t, 1.4f * t, 1}},
        {"Visual/Shadow", -1, {1.55f * t, 1.4f * t, 1}},
        {"Visual/Body/Face", 3, {1.35f * t, 1.2f * t, 1}},
        {"Visual/Shine", 4, {0.42f * t, 0.24f * t, 1}},
        {"Visual/Body/Blush", 4, {0.3f * t, 0.2f * t, 1}},
        {"Visual/Body/EyeL/Ring", 5, Vector3::One() * (0.54f * t)},
        {"Visual/Body/EyeR/White", 6, Vector3::One() * (0.45f * t)},
        {"Visual/Body/EyeL/Pupil", 7, Vector3::One() * (0.27f * t)},
        {"Visual/Body/EyeR/Pupil/Glint", 8, Vector3::One() * 0.42f},
        {"Visual/Body/EyeL/Pupil/Glint2", 8, Vector3::One() * 0.2f},
    };
    for (const HeadPart& part : parts) {
        SceneObject* object = head->Find(part.path);
        ASSERT_NE(object, nullptr) << part.path;
        EXPECT_EQ(object->GetComponent<SpriteRenderer>()->sortingOrder, BodyOrder + part.order) << part.path;
        Vector3 scale = object->LocalScale();
        EXPECT_NEAR(Vector3::Distance(scale, part.scale), 0, 1e-5f) << part.path;
    }
    // +y is the head's left.
    EXPECT_GT(head->Find("Visual/Body/EyeL")->LocalPosition().y, 0);
    EXPECT_LT(head->Find("Visual/Body/EyeR")->LocalPosition().y, 0);
}

// The body sweeps through its bends and its shadow must too: drawn, the shadow is the body's very shape
// moved by the shadow offset, never a mitred corner peeking out under a rounded one.
TEST_F(SnakeSkinTest, TheShadowRoundsTheBodysBends) {
    // The path turns left twice and then right, so the rounding is compared on both sides of the
    // body.
    SnakeSkin& skin = Skinned({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}});
    DrawList list;
    // The order of these two calls matters, as the items are read back by index: the body first,
    // then its shadow.
    skin.Object().GetComponent<LineRenderer>()->Draw(list);
    skin.ShadowLine()->Draw(list);
    ASSERT_EQ(list.Items().size(), 2u);
    Mesh body = list.MeshOf(list.Items()[0]), shadow = list.MeshOf(list.Items()[1]);
    ASSERT_EQ(shadow.vertices.size(), body.vertices.size());
    // The offset is given in thicknesses, so it is scaled before it is compared with world
    // positions.
    const Vector3 offset(skin.shadowOffset * Thickness, 0);
    for (std::size_t i = 0; i < body.vertices.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(shadow.vertices[i].position, body.vertices[i].position + offset), 0,
                    1e-4f)
            << i;
}

TEST_F(SnakeSkinTest, WithoutShadowsThereIsNoShadowObject) {
    SnakeSkin& skin = Skinned({{0, 0}, {2, 0}}, [](SnakeSkin& s) { s.castShadow = false; });
    SceneObject* head = skin.Object().Find("SnakeHead");
    EXPECT_EQ(SpriteCount(*head), 16);
    EXPECT_EQ(head->Find("Visual/Shadow"), nullptr);
    EXPECT_EQ(skin.ShadowLine(), nullptr);
    EXPECT_EQ(skin.Object().Find("Shadow"), nullptr);
    skin.Refresh(std::vector<Vector3>{{0, 0}, {3, 0}}, 1, {1, 0, 0});  // skips both shadows
    // ShrinkOut must also cope with the absent shadow line and still take the head to zero; its
    // 0.3 seconds are over after 0.35.
    skin.ShrinkOut(0.3f);
    engine.RunSeconds(0.35f);
    EXPECT_EQ(skin.HeadVisual()->LocalScale(), Vector3());
}

TEST_F(SnakeSkinTest, HeadSitsOnTheLastPointWithTheShineToTheUpperLeft) {
    SnakeSkin& skin = Skinned({{0, 3}, {0, 1}});  // heading down
    SceneObject* head = skin.HeadRoot();
    EXPECT_NEAR(Vector3::Distance(head->Position(), {0, 1, 0}), 0, 1e-5f);
    EXPECT_NEAR(head->Rotation(), -90, 1e-3f);
    const Vector3 visual = skin.HeadVisual()->Position();
    // The visual sits 0.2 thicknesses ahead of the last point along the heading; heading down,
    // that is 0.084 below y = 1.
    EXPECT_NEAR(Vector3::Distance(visual, {0, 1 - 0.2f * Thickness, 0}), 0, 1e-5f);
    SceneObject* shine = head->Find("Visual/Shine");
    // The shine keeps its angle in the world while the head turns. Adding 360 before the remainder
    // brings a negative angle into range, so -325 and 35 compare as equal.
    EXPECT_NEAR(std::fmod(shine->Rotation() + 360, 360), 35, 1e-3f);
    // This offset and the shadow's below are along world axes, so the light seems to come from the
    // same side whatever the heading.
    EXPECT_NEAR(Vector3::Distance(shine->Position(), visual + Vector3(-0.17f, 0.2f, 0) * Thickness), 0,
                1e-5f);
    EXPECT_NEAR(Vector3::Distance(head->Find("Visual/Shadow")->Position(),
                                  visual + Vector3(0.12f, -0.22f, 0) * Thickness),
                0, 1e-5f);
}

TEST_F(SnakeSkinTest, AStillBodyBreathesKeepsItsShineThroughAPunchAndItsHeadFollowsWhenItMoves) {
    std::vector<Vector3> points{{0, 0}, {2, 0}};
    SnakeSkin& skin = Skinned(points);
    SceneObject* shine = skin.HeadRoot()->Find("Visual/Shine");
    SceneObject* group = skin.HeadRoot()->Find("Visual/Body");
    const Vector3 shineAt = shine->Position();
    // The face breathes about the head's middle, wherever that is.
    const SpriteRenderer& face = *group->Find("Face")->GetComponent<SpriteRenderer>();
    EXPECT_GT(face.wobbleScale, 0);
    skin.PlayLaunch();  // punches the head's scale
    for (int frame = 0; frame < 8; ++frame) {
        engine.Step();
        // Refresh runs every frame even though the points stand still: the shine hangs under the
        // visual whose scale is being punched, so its place has to be corrected each time or it
        // would drift with the stretch.
        skin.Refresh(points, 0, {1, 0, 0});
        EXPECT_NEAR(Vector3::Distance(shine->Position(), shineAt), 0, 1e-5f) << "frame " << frame;
        EXPECT_EQ(face.wobblePivot, group->Position()) << "frame " << frame;
    }

    points.back() = {3, 0, 0};
    skin.Refresh(points, 1, {1, 0, 0});
    EXPECT_NEAR(Vector3::Distance(skin.HeadRoot()->Position(), {3, 0, 0}), 0, 1e-5f);
    // The pivot is a world position, so it has to move along with the head; a stale one would make
    // the face swell about the place it left.
    EXPECT_EQ(face.wobblePivot, group->Position());
    EXPECT_NEAR(skin.ShadowLine()->points.back().x, 3 + 0.12f * Thickness, 1e-5f);
}

// The breath is the vertex stage's wobble, in steps: a still body's mesh is built once, however it breathes.
TEST_F(SnakeSkinTest, AStillBodyBreathesInAtMostFifteenStepsASecondOnAMeshBuiltOnce) {
    std::vector<Vector3> points{{0, 0}, {2, 0}};
    SnakeSkin& skin = Skinned(points);
    const LineRenderer& body = *skin.Object().GetComponent<LineRenderer>();
    auto& render = engine.Service<RenderService>();
    std::set<float> swings;
    // Holds each different mesh once, so a single entry at the end means that no frame changed a
    // vertex.
    std::set<std::vector<float>> meshes;
    bool sways = false;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(1.0 / 60);
        skin.Refresh(points, 0, {1, 0, 0});
        const DrawList& list = render.Collect();
        swings.insert(list.wobble.Swing(body.wobble.x, body.wobble.y));
        // Matching on the body's material leaves out the items drawn with other materials, whose
        // meshes would add entries of their own.
        for (const DrawItem& item : list.Items())
            if (item.material == body.material.get()) {
                std::vector<float> mesh;
                for (const Vertex& v : list.Vertices(item)) {
                    // The sway is part of the key as well, since the breath has to come from the
                    // swing alone while positions and sway stay fixed.
                    mesh.insert(mesh.end(), {v.position.x, v.position.y, v.sway.x, v.sway.y});
                    sways = sways || v.sway != Vector2{};
                }
                meshes.insert(std::move(mesh));
            }
    }
    EXPECT_GT(swings.size(), 1u) << "it breathes";
    // Sixty frames cover one second. Fifteen steps can show sixteen values, because the second may
    // begin partway through a step.
    EXPECT_LE(swings.size(), 16u);
    // Without any sway on the vertices the mesh would also stay the same, but the body wouldn't
    // breathe.
    EXPECT_TRUE(sways);
    EXPECT_EQ(meshes.size(), 1u);
}

// A removed snake shrinks from the breath it was last drawn with, which stops.
TEST_F(SnakeSkinTest, ARemovedSnakeHoldsItsBreath) {
    std::vector<Vector3> points{{0, 0}, {2, 0}};
    SnakeSkin& skin = Skinned(points);
    const LineRenderer& body = *skin.Object().GetComponent<LineRenderer>();
    engine.Step(0.3);
    skin.Refresh(points, 0, {1, 0, 0});
    // The width at this moment is the thickness plus the wobble width times the current swing. It
    // is worked out before time moves on, so a shrink that started from the later swing would miss
    // it.
    const float breathed = Thickness + body.wobbleWidth * engine.Service<RenderService>().WobbleNow().Swing(
                                                              body.wobble.x, body.wobble.y);
    engine.Step(0.3);
    skin.ShrinkOut(1);
    // The breath is now part of the width multiplier, so the wobble must be zero or it would be
    // added twice.
    EXPECT_EQ(body.wobbleWidth, 0);
    EXPECT_NEAR(body.style.widthMultiplier, breathed, 1e-6f);
    const SpriteRenderer& face = *skin.HeadRoot()->Find("Visual/Body/Face")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(face.wobbleScale, 0);
    EXPECT_NE(skin.HeadRoot()->Find("Visual/Body")->LocalScale(), Vector3::One()) << "held, as it breathed";
}

TEST_F(SnakeSkinTest, IdleRoutinesStopWithTheSkin) {
    SnakeSkin& living = Skinned({{0, 0}, {2, 0}});
    SnakeSkin& gone = Skinned({{0, 2}, {2, 2}});
    // Only the skin component is destroyed below; the head objects stay, so they can still be
    // watched for movement.
    SceneObject* goneHead = gone.HeadRoot();
    gone.Destroy();
    bool livingBlinked = false, livingFlicked = false, goneMoved = false;
    // The living snake shows that these 720 frames are long enough for a blink and a flick.
    // Without it, a still head on the other snake would prove nothing.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        engine.Step();
        livingBlinked |= living.HeadRoot()->Find("Visual/Body/EyeL")->LocalScale().y < 0.9f;
        livingFlicked |= living.HeadRoot()->Find("Visual/Tongue")->LocalScale().x > 0;
        // These are the resting values: eye open, tongue in, pupil 0.06 thicknesses forward. They
        // are compared exactly, since nothing should write to them any more.
        goneMoved |=
            goneHead->Find("Visual/Body/EyeL")->LocalScale().y != 1 ||
            goneHead->Find("Visual/Tongue")->LocalScale().x != 0 ||
            goneHead->Find("Visual/Body/EyeR/Pupil")->LocalPosition() != Vector3(0.06f * Thickness, 0, 0);
    }
    EXPECT_TRUE(livingBlinked);
    EXPECT_TRUE(livingFlicked);
    EXPECT_FALSE(goneMoved);
}

TEST_F(SnakeSkinTest, StartTrailTwiceGivesOneTrail) {
    SnakeSkin& skin = Skinned({{0, 0}, {2, 0}});
    skin.StartTrail();
    skin.StartTrail();
    int trails = 0;
    for (SceneObject* child : skin.HeadRoot()->Children())
        trails += child->Name() == "Trail";
    EXPECT_EQ(trails, 1);
}

TEST_F(SnakeSkinTest, ShrinkOutEndsAtScaleZeroAndShadowWidthZero) {
    SnakeSkin& skin = Skinned({{0, 0}, {2, 0}});
    skin.ShrinkOut(0.3f);
    engine.RunSeconds(0.31f);
    EXPECT_EQ(skin.HeadVisual()->LocalScale(), Vector3());
    EXPECT_EQ(skin.ShadowLine()->style.widthMultiplier, 0);
}

TEST_F(SnakeSkinTest, LaunchStretchesAndBumpSquashesThenBothSettle) {
    SnakeSkin& skin = Skinned({{0, 0}, {2, 0}});
    // Returns the scale's departure from one on the frame where x departs furthest, sign included:
    // a scale of (1.2, 0.9) gives (0.2, -0.1). So x and y come from the same frame, and y tells
    // whether the head narrowed while it lengthened.
    auto widest = [&](float seconds) {
        Vector3 most;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            engine.Step();
            Vector3 scale = skin.HeadVisual()->LocalScale();
            if (std::abs(scale.x - 1) > std::abs(most.x))
                most = scale - Vector3::One();
        }
        return most;
    };
    skin.PlayLaunch();
    Vector3 launch = widest(0.3f);
    EXPECT_GT(launch.x, 0.1f);  // longer along the heading, narrower across
    EXPECT_LT(launch.y, 0);
    skin.PlayBump();
    Vector3 bump = widest(0.25f);
    EXPECT_LT(bump.x, -0.1f);  // shorter and wider
    EXPECT_GT(bump.y, 0);
    // Together with the 0.25 seconds already watched, this gives the bump 0.3 seconds to settle
    // back to one.
    engine.RunSeconds(0.05f);
    EXPECT_NEAR(Vector3::Distance(skin.HeadVisual()->LocalScale(), Vector3::One()), 0, 1e-4f);
}

}  // namespace
}  // namespace wr

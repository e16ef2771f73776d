/*
 * Draws small scenes and judges them by single pixels read back from the frame. The usual path is
 * to add sprites of 1 x 1 solid textures, draw with Frame() and compare pixels with Near(). At()
 * takes a world point, frame.At() a pixel counted from the bottom left; the view is 10 x 10 world
 * units on 100 x 100 pixels, with the origin in the middle. DrawCalls() counts the latest frame
 * alone, so it is read before the next one is drawn.
 */
#include "support/GlFixture.h"
#include "support/MathPrinters.h"

namespace wr {
namespace {

const Color32 Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255},
    Black{0, 0, 0, 255};

using GlRendererTest = GlFixture;

TEST_F(GlRendererTest, DrawsSpritesWhereTheCameraSeesThem) {
    // 1 x 1 textures at 0.5 pixels per unit: 2 x 2 world units.
    AddSprite(Solid(White, "Left"), {-3, 0}, 0.5f, Color::FromBytes(255, 0, 0));
    AddSprite(Solid(Green, "Right"), {3, 2}, 0.5f);
    // Neither sprite is blue, so a blue pixel can only be background.
    camera->clearColor = Color::FromBytes(0, 0, 255);
    Image frame = Frame();
    ASSERT_EQ(frame.width, FrameSize);
    EXPECT_TRUE(Near(At(frame, {-3, 0}), Red));
    // The left sprite spans x -4 to -2 and y -1 to 1, so this point is just inside its upper right
    // corner and would miss a sprite drawn too small.
    EXPECT_TRUE(Near(At(frame, {-2.2f, 0.8f}), Red));
    EXPECT_TRUE(Near(At(frame, {3, 2}), Green));
    EXPECT_TRUE(Near(At(frame, {3, 0.5f}), Blue)) << "below the right sprite";
    EXPECT_TRUE(Near(At(frame, {0, 0}), Blue));

    camera->Object().SetPosition({3, 2, -10});  // the camera moves, the sprite comes to the centre
    EXPECT_TRUE(Near(Frame().At(50, 50), Green));
}

// The sort orders of two overlapping sprites, in the order they are added, and the colour that
// must show where they overlap.
struct OrderCase {
    int firstOrder, secondOrder;
    Color32 expectedOnTop;
};

class GlSortingTest : public GlFixture, public testing::WithParamInterface<OrderCase> {};

TEST_P(GlSortingTest, HigherOrderCoversLowerAndEqualKeysKeepAddOrder) {
    // At 0.25 pixels per unit each sprite is 4 units wide: the first spans x -2 to 2, the second
    // -1 to 3. The point 0.5 lies in both and tests the order; -1.5 and 2.5 each lie in one alone
    // and show that both were drawn.
    AddSprite(Solid(Red, "First"), {0, 0}, 0.25f).sortingOrder = GetParam().firstOrder;
    AddSprite(Solid(Blue, "Second"), {1, 0}, 0.25f).sortingOrder = GetParam().secondOrder;
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {0.5f, 0}), GetParam().expectedOnTop));
    EXPECT_TRUE(Near(At(frame, {-1.5f, 0}), Red));
    EXPECT_TRUE(Near(At(frame, {2.5f, 0}), Blue));
}

// In the 3, 3 case the sprite added later covers the earlier one. In the -2, -5 case the higher
// order is the one nearer zero.
INSTANTIATE_TEST_SUITE_P(Orders, GlSortingTest,
                         testing::Values(OrderCase{1, 0, Red}, OrderCase{0, 1, Blue}, OrderCase{3, 3, Blue},
                                         OrderCase{-2, -5, Red}));

TEST_F(GlRendererTest, BatchesConsecutiveItemsOfOneTextureWithoutChangingTheOrder) {
    auto red = Solid(Red, "Red");
    AddSprite(red, {-3, 0}, 1);
    AddSprite(red, {-1, 0}, 1);
    Frame();
    EXPECT_EQ(renderer->DrawCalls(), 1);

    AddSprite(Solid(Green, "Green"), {0, 0}, 0.5f);
    AddSprite(red, {0.5f, 0}, 1);  // over the green one, so it cannot join the first batch
    Image frame = Frame();
    // The order is red, red, green, red: one call for the pair and one for each of the others.
    // Pulling the last red forward into the first batch would turn 0.5 green; holding the pair
    // back for it would turn -0.7 red.
    EXPECT_EQ(renderer->DrawCalls(), 3);
    EXPECT_TRUE(Near(At(frame, {0.5f, 0}), Red));
    EXPECT_TRUE(Near(At(frame, {-0.7f, 0}), Green)) << "drawn after the first batch";
}

// Half-transparent red over a grey-blue clear colour: covering mixes the two, light adds to what is there,
// and both go out in one call.
TEST_F(GlRendererTest, AnAdditiveMaterialAddsItsLightInTheSameCallAsCoveringItems) {
    auto glow = Material::Create(nullptr, "Glow");
    glow->blend = BlendMode::Additive;
    // Both sprites share one texture, since a change of texture would end the batch and hide
    // whether the blend mode does.
    auto white = Solid(White, "White");
    const Color halfRed(1, 0, 0, 0.5f);
    AddSprite(white, {-2, 0}, 1, halfRed);
    AddSprite(white, {2, 0}, 1, halfRed).material = glow;
    camera->clearColor = Color::FromBytes(60, 60, 120);
    Image frame = Frame();
    // Covering keeps half the background: red 255 * 0.5 + 60 * 0.5 = 157.5, green 60 * 0.5 = 30,
    // blue 120 * 0.5 = 60.
    EXPECT_TRUE(Near(At(frame, {-2, 0}), {158, 30, 60, 255}));
    // Adding keeps all of the background: red 60 + 255 * 0.5 = 187.5, green and blue unchanged.
    EXPECT_TRUE(Near(At(frame, {2, 0}), {188, 60, 120, 255}));
    EXPECT_EQ(renderer->DrawCalls(), 1);
}

TEST_F(GlRendererTest, ScreenItemsAreInPixelsFromTheBottomLeftOverTheWorld) {
    AddSprite(Solid(Red, "World"), {0, 0}, 0.1f).sortingOrder = 100;  // covers the whole view
    DrawList& list = engine.Service<RenderService>().Collect();
    // An order of -100 against the sprite's 100: the item comes out on top only if its space
    // counts before its order.
    DrawItem& item = list.Add(RenderSpace::Screen, -100, 0);
    const Color green = Color::FromBytes(0, 255, 0);
    for (Vertex corner : {Vertex{{10, 70, 0}, {0, 0}, green}, Vertex{{30, 70, 0}, {1, 0}, green},
                          Vertex{{10, 90, 0}, {0, 1}, green}, Vertex{{30, 90, 0}, {1, 1}, green}})
        list.AddVertex(item, corner);
    // The corners are bottom left, bottom right, top left, top right. The two triangles share the
    // diagonal 0 to 3 and both run counter-clockwise.
    list.AddIndices(item, {0, 1, 3, 0, 3, 2});
    // The item joined the list after the world's sprite was collected, so the list is sorted
    // before it is rendered.
    RenderService::Sort(list);
    renderer->Render(list, camera);
    Image frame = window->ReadPixels();
    // Were y counted from the top, the quad would fill rows 10 to 30 and this pixel would be red.
    EXPECT_TRUE(Near(frame.At(20, 80), Green));
    EXPECT_TRUE(Near(frame.At(20, 60), Red));
    EXPECT_TRUE(Near(frame.At(40, 80), Red));

    renderer->Render(list, nullptr);  // without a camera the world is not drawn
    frame = window->ReadPixels();
    EXPECT_TRUE(Near(frame.At(20, 80), Green));
    EXPECT_TRUE(Near(frame.At(50, 30), Black));
}

class GlNineSliceTest : public GlFixture, public testing::WithParamInterface<Vector2> {};

TEST_P(GlNineSliceTest, CornersStayTheirSizeAtAnyDrawnSize) {
    // 12 x 12 pixels: blue 4-pixel corners, red edges, white middle; 4 pixels per unit, so a corner
    // is 1 world unit (10 frame pixels) square.
    Image art(12, 12, White);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
            if (edgeX || edgeY)
                art.At(x, y) = edgeX && edgeY ? Blue : Red;
        }
    auto texture = Texture::FromImage(art, "Panel");
    // At size {8, 5} the 4 middle texels stretch over 6 units, so bilinear blending would reach
    // well past the samples taken 0.15 units from a slice's border.
    texture->SetFilter(FilterMode::Point);
    auto& panel = SceneObject::Create("Panel").AddComponent<SpriteRenderer>();
    // The natural size is 12 / 4 = 3 units, so {3, 3} draws the art unstretched, while {8, 5}
    // stretches it differently in x and y.
    panel.sprite = Sprite::Create(texture, {0, 0, 12, 12}, {0.5f, 0.5f}, 4, {4, 4, 4, 4});
    panel.drawMode = SpriteDrawMode::Sliced;
    panel.size = GetParam();
    Image frame = Frame();

    Vector2 half = GetParam() / 2;
    for (Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{-1, 1}, Vector2{1, 1}}) {
        Vector2 outer{corner.x * half.x, corner.y * half.y};
        // Steps from an outer corner towards the middle, whichever corner it is. For size {8, 5}
        // and corner {1, 1}, outer is {4, 2.5} and inward(1.15, 0.5) is {2.85, 2}.
        auto inward = [&](float x, float y) { return outer - Vector2{corner.x * x, corner.y * y}; };
        EXPECT_TRUE(Near(At(frame, inward(0.15f, 0.15f)), Blue));
        EXPECT_TRUE(Near(At(frame, inward(0.85f, 0.85f)), Blue)) << "corner shrank";
        EXPECT_TRUE(Near(At(frame, inward(1.15f, 0.5f)), Red)) << "corner grew";
        EXPECT_TRUE(Near(At(frame, inward(1.15f, 1.15f)), White));
    }
    EXPECT_TRUE(Near(At(frame, {0, half.y - 0.5f}), Red));
    EXPECT_TRUE(Near(At(frame, {half.x + 0.2f, 0}), Black));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlNineSliceTest, testing::Values(Vector2{3, 3}, Vector2{8, 5}));

TEST_F(GlRendererTest, MaterialsFeedTheirColourAndNamedPropertiesToTheShader) {
    auto shader = Shader::Parse(R"(#shader vertex
#version 300 es
in vec3 a_Position;
in vec4 a_Color;
uniform mat4 u_ViewProjection;
out vec4 v_Color;
void main() { gl_Position = u_ViewProjection * vec4(a_Position, 1.0); v_Color = a_Color; }
#shader fragment
#version 300 es
precision mediump float;
in vec4 v_Color;
uniform vec4 _Glow;
uniform float _Mix;
out vec4 fragColor;
void main() { fragColor = vec4(mix(v_Color.rgb, _Glow.rgb, _Mix), 1.0); }
)",
                                "Glow");
    ASSERT_TRUE(shader);
    auto glow = Material::Create(shader, "Glow");
    glow->SetColor("_Glow", Color::FromBytes(0, 0, 255));
    // A mix of 1 takes the whole colour from _Glow. Without _Mix the sprite would stay white, and
    // without _Glow it would not turn blue.
    glow->SetFloat("_Mix", 1);
    AddSprite(Solid(White, "Glowing"), {-2, 0}, 0.5f).material = glow;
    auto tinted = Material::Create();
    tinted->color = Color::FromBytes(0, 255, 0);
    // Yellow times green is (1 * 0, 1 * 1, 0 * 0), which is green; the tint alone would leave
    // yellow.
    AddSprite(Solid(White, "Tinted"), {2, 0}, 0.5f, Color::FromBytes(255, 255, 0)).material = tinted;
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-2, 0}), Blue));
    EXPECT_TRUE(Near(At(frame, {2, 0}), Green)) << "tint times material colour";
}

// The shared stage hands the colour on straight: a half-transparent red tint arrives as full red, where
// the default sprite shader's premultiplied colour would draw it half as bright.
TEST_F(GlRendererTest, AShaderWithoutAVertexStageDrawsThroughTheSharedOne) {
    auto shader = Shader::Parse(R"(#shader fragment
#version 300 es
precision mediump float;
in vec4 v_Color;
out vec4 fragColor;
void main() { fragColor = vec4(v_Color.rgb, 1.0); }
)",
                                "Straight");
    ASSERT_TRUE(shader);
    AddSprite(Solid(White, "Straight"), {0, 0}, 0.5f, Color::FromBytes(255, 0, 0).WithAlpha(0.5f)).material =
        Material::Create(shader, "Straight");
    LogCapture log;
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), Red));
    EXPECT_TRUE(log.Entries().empty()) << "it compiles";
}

TEST_F(GlRendererTest, AShaderThatDoesNotCompileDrawsWithTheDefaultAfterAWarning) {
    auto broken =
        Material::Create(Shader::Parse("#shader vertex\nnot glsl\n#shader fragment\nnor this\n", "Broken"));
    AddSprite(Solid(Red, "Broken"), {0, 0}, 0.5f).material = broken;
    // The capture starts after parsing, so the warning it finds comes from the frame: the shader
    // is compiled when it is first drawn.
    LogCapture log;
    Image frame = Frame();
    EXPECT_TRUE(log.Contains("Broken"));
    EXPECT_TRUE(Near(At(frame, {0, 0}), Red));
    // Emptied so that the check below sees the second frame's messages alone.
    log.Clear();
    Frame();
    EXPECT_TRUE(log.Entries().empty()) << "one warning per shader";
}

}  // namespace
}  // namespace wr

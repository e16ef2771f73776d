// The GPU keeps last frame's vertices and indices: a renderer that has drawn the scene before must draw
// any change to it exactly as a renderer drawing it for the first time does, and send only what changed.
#include <functional>

#include "support/GlFixture.h"

namespace wr {
namespace {

const Color32 Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255};

// Three overlapping sprites; the middle one has a material of its own.
struct Scene {
    SpriteRenderer *left, *middle, *right;
};

struct ChangeCase {
    const char* name;
    std::function<void(Scene&)> change;
};

class GlKeptBuffersTest : public GlFixture, public testing::WithParamInterface<ChangeCase> {
protected:
    Scene Build() {
        Scene scene{&AddSprite(Solid(Red, "Left"), {-1.5f, 0}, 0.4f),
                    &AddSprite(Solid(White, "Middle"), {0, 0.5f}, 0.4f, Color::FromBytes(0, 255, 0)),
                    &AddSprite(Solid(Blue, "Right"), {1.5f, 0}, 0.4f)};
        scene.middle->material = Material::Create(nullptr, "Middle");
        scene.middle->sortingOrder = 1;
        scene.right->sortingOrder = 2;
        return scene;
    }
    /// The scene as the fixture's renderer draws it and as a new renderer draws it.
    std::pair<Image, Image> KeptAndNew() {
        Image kept = Frame();
        GlRenderer fresh;
        fresh.Render(engine.Service<RenderService>().List(), Camera::Main());
        return {std::move(kept), window->ReadPixels()};
    }
};

TEST_P(GlKeptBuffersTest, DrawsTheChangeAsANewRendererDoes) {
    Scene scene = Build();
    Frame();
    Frame();
    GetParam().change(scene);
    auto [kept, fresh] = KeptAndNew();
    EXPECT_TRUE(kept.pixels == fresh.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GlKeptBuffersTest,
    testing::Values(
        ChangeCase{"SpriteMoves",
                   [](Scene& s) {
                       s.left->Object().SetPosition({-1, -1});
                   }},
        ChangeCase{"TintChanges", [](Scene& s) { s.right->color = Color::FromBytes(255, 255, 0); }},
        ChangeCase{"MaterialColourChanges",
                   [](Scene& s) { s.middle->material->color = Color::FromBytes(255, 0, 255); }},
        ChangeCase{"MaterialTurnsToLight", [](Scene& s) { s.middle->material->blend = BlendMode::Additive; }},
        ChangeCase{"ItemRemovedAhead", [](Scene& s) { s.left->Object().SetActive(false); }},
        ChangeCase{"ItemEmptiedAhead",
                   // Scaled flat, it keeps its item but draws nothing: those after it move forward.
                   [](Scene& s) {
                       s.left->Object().SetLocalScale({0, 1, 1});
                   }},
        ChangeCase{"ItemAddedAhead",
                   [](Scene& s) {
                       auto& ahead = SceneObject::Create("Ahead").AddComponent<SpriteRenderer>();
                       ahead.sprite = s.left->sprite;
                       ahead.sortingOrder = -1;
                   }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GlKeptBuffersTest, SendsOnlyTheItemsThatChanged) {
    Scene scene = Build();
    Frame();
    EXPECT_EQ(renderer->VerticesSent(), 12u) << "three quads, the first time";
    Frame();
    EXPECT_EQ(renderer->VerticesSent(), 0u) << "a still scene";
    scene.right->Object().SetPosition({2, 0});
    Image moved = Frame();
    EXPECT_EQ(renderer->VerticesSent(), 4u) << "the moved sprite's quad";
    EXPECT_TRUE(Near(At(moved, {3, 0}), Blue)) << "where it came to";
    EXPECT_TRUE(Near(At(moved, {0, 1.5f}), Green));
}

}  // namespace
}  // namespace wr

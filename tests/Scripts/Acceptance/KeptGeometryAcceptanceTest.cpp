// The geometry kept between frames follows every change that should redraw it. Each case plays a review
// folder's level and script twice from the same seed: once drawing every frame, as the game does, with
// its kept meshes and drawing order, and once drawing only the last frame. The two last frames must hold
// the same items with the same vertices; every sprite and line of the first must draw what a new renderer
// with its settings draws; and the kept drawing order must draw every overlapping pair as sorting puts
// them. A cache that misses a change draws the old geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "InputScript.h"
#include "LevelData.h"
#include "UiBuilder.h"
#include "WriggleApp.h"
#include "app/App.h"
#include "app/AppOptions.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "render/Batching.h"
#include "render/LineRenderer.h"
#include "render/RenderService.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "support/TempFolder.h"
#include "ui/PointerRouter.h"

namespace wr {
namespace {

// The folder supplies level.json and input.txt, and optionally prefs.json. A null resizeTo leaves
// the screen size alone for the whole run.
struct ChangeCase {
    const char* name;
    const char* folder;                                          // under tests/shots
    float seconds;                                               // played; the frame compared is the last
    std::optional<std::pair<int, int>> resizeTo = std::nullopt;  // half way through
};

// What one item draws, without the addresses of this engine's objects.
struct Drawn {
    RenderSpace space;
    int sortingLayer, sortingOrder;
    // Material pointers differ between two engines, so the item carries a number that depends just
    // on the order in which materials turn up.
    int material;  // in order of first use, -1 for the default
    std::string texture;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    // Memberwise and exact, with no tolerance for the floats: the two runs must compute the same
    // vertices, not merely close ones.
    bool operator==(const Drawn&) const = default;
};

// A file that cannot be opened yields an empty string rather than an error, so the failure shows
// up later, when the caller parses the text.
std::string Read(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

class KeptGeometry : public ::testing::TestWithParam<ChangeCase> {
protected:
    /// Plays the case in a fresh engine, drawing every frame or only the last, and returns the last
    /// frame's items in sorted order. A kept order that breaks an overlap is a failure of its own.
    std::vector<Drawn> Play(bool everyFrame) {
        const std::filesystem::path folder =
            std::filesystem::path(WRIGGLE_SOURCE_DIR) / "tests/shots" / GetParam().folder;
        // Local to one call, so the two runs share no engine. Whatever is returned must hold
        // copies, since the items' materials and textures may not outlive it.
        Engine engine;
        engine.Service<PointerRouter>();
        AppOptions options;
        options.headless = true;
        options.seed = 1;
        // Both runs of a test copy to the same place. Overwriting puts the starting prefs back for
        // the second run, undoing what the first one saved; without that option the second copy
        // would fail on the existing file.
        if (std::filesystem::exists(folder / "prefs.json")) {
            // The game saves into its own copy.
            std::filesystem::copy_file(folder / "prefs.json", temp / "prefs.json",
                                       std::filesystem::copy_options::overwrite_existing);
            options.prefsPath = (temp / "prefs.json").string();
        }
        ApplyCommonOptions(options, 1080, 1920);
        UiBuilder::PrepareGameFont();
        auto level = LevelData::FromJson(Read(folder / "level.json"), "level.json");
        auto script = InputScript::Parse(Read(folder / "input.txt"), "input.txt");
        // EXPECT records the failure but carries on, and ASSERT cannot be used in a function that
        // returns a value. The empty result returned below then stops the test at its check for an
        // empty list.
        EXPECT_TRUE(level && std::holds_alternative<InputScript>(script));
        if (!level || !std::holds_alternative<InputScript>(script))
            return {};
        auto& input = std::get<InputScript>(script);
        WriggleApp::BuildLevelScene(level);

        auto& render = engine.Service<RenderService>();
        // The cast drops a part frame: 1.52 seconds gives 91.2, so 91 frames are played.
        const int frames = static_cast<int>(GetParam().seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            // Input goes in before the step that should see it, stamped one frame ahead of the
            // clock because Step has not run yet.
            input.Feed(Time::PreciseUnscaledSeconds() + Engine::DefaultFrameSeconds);
            // Happens in both runs at the same frame, before its step. With 60 frames the size
            // changes at frame 30, so the kept run has already collected 30 frames at the old
            // size.
            if (GetParam().resizeTo && frame == frames / 2)
                Screen::SetSize(GetParam().resizeTo->first, GetParam().resizeTo->second);
            engine.Step();
            input.TakeCaptures();
            // The last frame is left to the Collect after the loop, so neither run collects it
            // twice. With 72 frames the kept run collects 71 here and one below, the other run
            // just the one below.
            if (everyFrame && frame + 1 < frames)
                render.Collect();
        }
        const DrawList& list = render.Collect();
        ExpectOverlapsInSortedOrder(list);
        // Copied out before the mesh check, which adds renderers to the scene.
        std::vector<Drawn> drawn = SortedItems(list);
        // Comes last because the renderers it adds stay on their objects until the engine is gone.
        if (everyFrame)
            ExpectKeptMeshesAsNew(list, engine);
        return drawn;
    }

    // A renderer added now has kept nothing: what it draws is what a kept one must draw.
    template <class Renderer>
    static std::vector<std::vector<float>> NewlyDrawn(Engine& engine, const DrawList& list,
                                                      void (*copy)(const Renderer&, Renderer&)) {
        // Gathered in full before a twin is added, so the scene does not change while it is being
        // walked.
        std::vector<Renderer*> renderers;
        for (SceneObject* root : engine.Roots())
            for (Renderer* renderer : root->GetComponentsInChildren<Renderer>())
                if (renderer->IsActiveAndEnabled())
                    renderers.push_back(renderer);
        DrawList fresh;
        // The twins must draw with the same wobble as the list they are compared with, or their
        // vertices could differ without a stale mesh.
        fresh.wobble = list.wobble;
        for (Renderer* renderer : renderers) {
            // The twin sits on the same object and so shares its place in the scene; the rest of
            // its settings must be copied before Draw.
            auto& twin = renderer->Object().template AddComponent<Renderer>();
            copy(*renderer, twin);
            twin.Draw(fresh);
        }
        std::vector<std::vector<float>> meshes;
        for (const DrawItem& item : fresh.Items())
            meshes.push_back(Floats(fresh, item));
        return meshes;
    }

    // Looks up each newly drawn mesh among the collected ones by its floats, wherever it stands in
    // the list. The check runs one way: the list may hold further items that match no twin.
    static void ExpectKeptMeshesAsNew(const DrawList& list, Engine& engine) {
        std::multiset<std::vector<float>> drawn;
        for (const DrawItem& item : list.Items())
            drawn.insert(Floats(list, item));
        auto expectDrawn = [&](const std::vector<std::vector<float>>& meshes, const char* kind) {
            int missing = 0;
            // Adds one for a mesh that is absent and nothing for an empty one. Given an empty
            // mesh, A and B, with just A collected, missing ends at 1.
            for (const auto& mesh : meshes)
                missing += !mesh.empty() && drawn.count(mesh) == 0;
            EXPECT_EQ(missing, 0) << kind << " meshes drawn from an old build";
        };
        // A setting left out here keeps its default in the twin, whose mesh may then be reported
        // as missing. A new sprite setting that affects drawing needs a line in this copy.
        expectDrawn(NewlyDrawn<SpriteRenderer>(engine, list,
                                               [](const SpriteRenderer& from, SpriteRenderer& to) {
                                                   to.sprite = from.sprite;
                                                   to.color = from.color;
                                                   to.sortingLayer = from.sortingLayer;
                                                   to.sortingOrder = from.sortingOrder;
                                                   to.drawMode = from.drawMode;
                                                   to.size = from.size;
                                                   to.material = from.material;
                                                   to.flipX = from.flipX;
                                                   to.flipY = from.flipY;
                                                   to.wobbleScale = from.wobbleScale;
                                                   to.wobblePivot = from.wobblePivot;
                                                   to.wobble = from.wobble;
                                               }),
                    "sprite");
        // The same rule holds for lines: a new setting that changes the mesh must be copied here
        // too.
        expectDrawn(NewlyDrawn<LineRenderer>(engine, list,
                                             [](const LineRenderer& from, LineRenderer& to) {
                                                 to.points = from.points;
                                                 to.useWorldSpace = from.useWorldSpace;
                                                 to.style = from.style;
                                                 to.material = from.material;
                                                 to.picture = from.picture;
                                                 to.sortingLayer = from.sortingLayer;
                                                 to.sortingOrder = from.sortingOrder;
                                                 to.wobbleWidth = from.wobbleWidth;
                                                 to.wobble = from.wobble;
                                             }),
                    "line");
    }

    // Flattens an item to 14 floats a vertex, so four vertices give 56. Both comparisons of meshes
    // rest on this, and a vertex field not listed here goes unchecked.
    static std::vector<float> Floats(const DrawList& list, const DrawItem& item) {
        std::vector<float> floats;
        for (const Vertex& v : list.Vertices(item))
            floats.insert(floats.end(),
                          {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b,
                           v.color.a, v.sway.x, v.sway.y, v.uvSway.x, v.uvSway.y, v.wobble.x, v.wobble.y});
        return floats;
    }

    // The list is in drawing order, so a is drawn before b. Order 5 ahead of order 3 is fine while
    // the two lie apart, but counts as broken once they overlap. Items in different spaces are not
    // compared.
    static void ExpectOverlapsInSortedOrder(const DrawList& list) {
        const auto& items = list.Items();
        auto rank = [](const DrawItem& item) {
            // Tuples compare from the left, so sequence decides just between items equal in space,
            // layer and order.
            return std::tuple(item.space, item.sortingLayer, item.sortingOrder, item.sequence);
        };
        int broken = 0;
        for (std::size_t a = 0; a < items.size(); ++a)
            for (std::size_t b = a + 1; b < items.size(); ++b)
                if (items[a].space == items[b].space && Overlap(items[a], items[b]) &&
                    rank(items[b]) < rank(items[a]))
                    ++broken;
        EXPECT_EQ(broken, 0) << "overlapping items drawn out of their sorted order";
    }

    // Sorting a copy lets the two runs be compared item by item even if their drawing orders
    // differ where nothing overlaps.
    static std::vector<Drawn> SortedItems(const DrawList& list) {
        std::vector<DrawItem> items = list.Items();
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            return std::tuple(a.space, a.sortingLayer, a.sortingOrder, a.sequence) <
                   std::tuple(b.space, b.sortingLayer, b.sortingOrder, b.sequence);
        });
        std::map<const Material*, int> materials;
        std::vector<Drawn> drawn;
        for (const DrawItem& item : items) {
            int material = -1;
            // A material already in the map keeps its number, as emplace then inserts nothing.
            // Materials A, B, A become 0, 1, 0. The numbering follows the sorted order, so it must
            // come after the sort.
            if (item.material)
                material = materials.emplace(item.material, static_cast<int>(materials.size())).first->second;
            // The reference is used before the next emplace_back, which may move the elements.
            Drawn& d = drawn.emplace_back(Drawn{item.space,
                                                item.sortingLayer,
                                                item.sortingOrder,
                                                material,
                                                item.texture ? item.texture->Name() : "",
                                                Floats(list, item),
                                                {}});
            auto indices = list.Indices(item);
            d.indices.assign(indices.begin(), indices.end());
        }
        return drawn;
    }

    // One folder per test, shared by its two runs, as the fixture is built anew for each case.
    TempFolder temp;
};

// Two empty lists would match and prove nothing, hence the check for an empty one. The size check
// must stop the test as well, because the loop indexes both lists by the length of the first.
TEST_P(KeptGeometry, FollowsTheChange) {
    const std::vector<Drawn> kept = Play(true);
    const std::vector<Drawn> fresh = Play(false);
    ASSERT_FALSE(fresh.empty());
    ASSERT_EQ(kept.size(), fresh.size()) << "items";
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(kept[i] == fresh[i])
            << "item " << i << " of layer " << fresh[i].sortingLayer << ", order " << fresh[i].sortingOrder
            << ", texture " << fresh[i].texture;
}

// The seconds pick the frame that is compared, so they belong to the timing of the folder's
// script. Names become part of the test names and must be unique, made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptGeometry,
    ::testing::Values(ChangeCase{"BlockStep", "drag-in-progress", 1.2f},
                      ChangeCase{"SnakeLeaves", "snake-gliding-out", 1.0f},
                      ChangeCase{"IceCounter", "ice-shattering", 1.52f},
                      ChangeCase{"ChainOpens", "keyed-chain-opening", 1.65f},
                      ChangeCase{"BoosterArmed", "hammer-outlines", 1.7f},
                      ChangeCase{"HudText", "fail-panel", 2.5f}, ChangeCase{"PauseDim", "pause-page", 2.3f},
                      ChangeCase{"ScreenResize", "level-start", 1.0f, std::pair{2048, 1536}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wr

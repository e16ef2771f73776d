/*
 * Checks that the scene dump stays parseable JSON when names, texts and numbers hold awkward
 * values, by parsing it back.
 */
#include "SceneInspection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "render/SpriteRenderer.h"
#include "text/TextLabel.h"

namespace wr {
namespace {

TEST(SceneInspectionTest, WritesValidJsonWhateverTheNamesAndValues) {
    Engine engine;
    SceneObject& parent = SceneObject::Create("Say \"hi\"\n");
    SceneObject& child = SceneObject::Create("Label", &parent);
    child.AddComponent<TextLabel>().text = "bad \xff byte";
    child.AddComponent<SpriteRenderer>().color = {NAN, 0.25f, -0.0f, 1};
    // No frame runs after this, so a destroyed object must be left out at once.
    SceneObject::Create("Gone", &parent).Destroy();

    std::string text;
    SceneInspection::AppendObjectsJson(text);
    const auto objects = nlohmann::json::parse(text);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["path"], "Say \"hi\"\n");
    EXPECT_EQ(objects[1]["path"], "Say \"hi\"\n/Label");
    // The byte FF is not valid UTF-8 and comes back as the replacement character.
    EXPECT_EQ(objects[1]["components"]["Text"]["text"], "bad \xEF\xBF\xBD byte");
    // JSON has no NaN, so null stands in its place.
    EXPECT_EQ(objects[1]["components"]["Sprite"]["color"], nlohmann::json::parse("[null, 0.25, 0, 1]"));
}

}  // namespace
}  // namespace wr

/*
 * Checks how shader text splits into vertex and fragment sources, how lookup by resource name
 * caches and falls back, and how materials answer for values they were never given. Parsing works
 * on strings alone, while lookup writes a real file under a temporary resource root and runs with
 * an engine alive. Failures are judged by the returned pointer together with the captured log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Engine.h"
#include "core/Log.h"
#include "render/Material.h"
#include "storage/Resources.h"
#include "support/MathPrinters.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

TEST(ShaderTest, ParseSplitsTheStagesAtTheirMarkers) {
    auto shader =
        Shader::Parse("// Glow\n#shader vertex\nvoid main() {}\n#shader fragment\nout vec4 c;\n", "Glow");
    ASSERT_TRUE(shader);
    // The line before the first marker belongs to no stage, and the marker lines are dropped too,
    // so neither source contains them.
    EXPECT_EQ(shader->VertexSource(), "void main() {}\n");
    EXPECT_EQ(shader->FragmentSource(), "out vec4 c;\n");

    auto plain = Shader::Parse("// Plain\n#shader fragment\nout vec4 c;\n", "Plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->VertexSource(), Shader::SharedVertexSource()) << "no vertex stage: the shared one";
    EXPECT_EQ(plain->FragmentSource(), "out vec4 c;\n");

    // A vertex stage alone is not enough: the result is null and the log names the shader.
    LogCapture log;
    EXPECT_EQ(Shader::Parse("#shader vertex\nvoid main() {}\n", "Half"), nullptr);
    EXPECT_TRUE(log.Contains("Half"));
}

class ShaderFindTest : public testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(root.Path()); }
    Engine engine;
    TempFolder root;
};

TEST_F(ShaderFindTest, LoadsAResourceOnceAndFallsBackToTheDefaultWithAWarning) {
    std::filesystem::create_directories(root / "Shaders");
    std::ofstream(root / "Shaders/Tint.glsl") << "#shader vertex\nV\n#shader fragment\nF\n";
    auto tint = Shader::Find("Shaders/Tint");
    EXPECT_EQ(tint->FragmentSource(), "F\n");
    // Comparing the pointers shows that the second lookup hands back the same object instead of
    // building another.
    EXPECT_EQ(Shader::Find("Shaders/Tint"), tint);

    LogCapture log;
    EXPECT_EQ(Shader::Find("Shaders/Missing"), Shader::Default());
    EXPECT_TRUE(log.Contains("Shaders/Missing"));
}

TEST(MaterialTest, NullShaderMeansTheDefaultAndUnsetPropertiesGiveTheFallback) {
    auto material = Material::Create(nullptr, "Plain");
    EXPECT_EQ(&material->GetShader(), Shader::Default().get());
    material->SetColor("_StripeColor", Color::Black());
    material->SetFloat("_OutlineWidth", 0.2f);
    EXPECT_EQ(material->GetColor("_StripeColor"), Color::Black());
    EXPECT_EQ(material->GetColor("_Other", Color::White()), Color::White());
    EXPECT_FLOAT_EQ(material->GetFloat("_OutlineWidth"), 0.2f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Missing", 3), 3);
}

}  // namespace
}  // namespace wr

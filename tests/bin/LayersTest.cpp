// bin/layers on small trees of its own: clean passes, each kind of include it exists to refuse fails
// with the file, the line and the reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace wr {
namespace {

// What one run of the tool left behind: its exit code and the text it wrote to standard output.
struct Check {
    int status = 0;
    std::string output;
};

class LayersTest : public ::testing::Test {
protected:
    // The starting tree breaks no rule: High includes Low from the layer below, and the GL and SDL
    // headers sit under platform/gl. Derived cases add one bad file to it, so whatever is reported
    // comes from that file.
    LayersTest() {
        Write("Scripts/Layers.txt", "# lowest first\n[low]\nLow\n\n[high]\nLevels/High\n");
        Write("Scripts/Low.h", "#pragma once\n#include \"core/Engine.h\"\n");
        Write("Scripts/Levels/High.h", "#pragma once\n#include \"Low.h\"\n");
        Write("platform/gl/GlRenderer.cpp", "#include <GLES3/gl3.h>\n#include <SDL.h>\n");
    }
    // Folders are created first because ofstream does not make them. The temporary stream closes
    // at the end of its statement, so the text is on disk before Run starts the tool.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((tree / relative).parent_path());
        std::ofstream(tree / relative) << text;
    }
    Check Run() const {
        // The quotes keep a folder name with spaces in one piece for the shell.
        const std::string command =
            std::string(WRIGGLE_SOURCE_DIR) + "/bin/layers '" + tree.Path().string() + "'";
        Check check;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[512];
            // Lines longer than 511 characters arrive in several pieces, which joining puts
            // together again.
            while (std::fgets(buffer, sizeof buffer, pipe))
                check.output += buffer;
            // pclose waits for the tool to end and returns a wait status, from which the exit code
            // has to be extracted.
            check.status = WEXITSTATUS(::pclose(pipe));
        }
        return check;
    }

    TempFolder tree;
};

TEST_F(LayersTest, AcceptsIncludesDownwardAndBackendHeadersInTheBackend) {
    const Check check = Run();
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "");
}

// The message is the whole expected output, final newline included, so a second complaint would
// fail the case as well.
struct Refusal {
    const char* file;
    const char* text;
    const char* message;
};

class LayersRefusal : public LayersTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LayersRefusal, NamesTheFileLineAndReason) {
    Write(GetParam().file, GetParam().text);
    const Check check = Run();
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.output, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    EachRule, LayersRefusal,
    ::testing::Values(
        Refusal{
            "platform/core/Random.cpp", "#include <vector>\n#include \"../render/DrawList.h\"\n",
            "platform/core/Random.cpp:2: includes through \"../\"; name the header from the include root\n"},
        Refusal{"Scripts/Levels/High.cpp", "#include <SDL2/SDL.h>\n",
                "Scripts/Levels/High.cpp:1: a GL, EGL, OpenAL or SDL header outside the backend modules\n"},
        Refusal{"tests/core/ClockTest.cpp", "#include <GLES3/gl3.h>\n",
                "tests/core/ClockTest.cpp:1: a GL, EGL, OpenAL or SDL header outside the backend modules\n"},
        Refusal{"Scripts/Low.cpp", "#include \"Low.h\"\n#include \"High.h\"\n",
                "Scripts/Low.cpp:2: includes High.h of the high layer from the low layer below it\n"}));

}  // namespace
}  // namespace wr

/*
 * Parses the arguments of `render`, one level file and one picture path in that order with an
 * optional size, and hands them to LevelThumbnail, turning a returned problem into exit code 2.
 */
#include <cstdio>

#include "Commands.h"
#include "LevelThumbnail.h"

namespace wr {

int RenderCommand(const Words& words) {
    const Command& self = CommandNamed("render");
    std::vector<std::string> files;
    std::string size = LevelThumbnail::DefaultSize;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A `--size` with no word after it falls through to the usage error.
        if (words[i] == "--size" && i + 1 < words.size())
            size = words[++i];
        else if (!words[i].starts_with("--"))
            files.push_back(words[i]);
        else
            return UsageError(self, "unexpected \"" + words[i] + "\"");
    }
    if (files.size() != 2)
        return UsageError(self, "name the level file and the picture to write");
    auto problem = LevelThumbnail::Render(files[0], files[1], size);
    if (problem) {
        std::fprintf(stderr, "wriggle-levels render: %s\n", problem->c_str());
        return 2;
    }
    return 0;
}

}  // namespace wr

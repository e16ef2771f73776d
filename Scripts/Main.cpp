// The game's entry point: reads the command line and runs the game.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "WriggleApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is looked for before parsing, so --help anywhere on the line prints the usage and exits
    // with 0, even next to an option that ParseAppOptions would turn down with exit code 2.
    for (const auto& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::fputs(wr::AppUsage().c_str(), stdout);
            return 0;
        }
    auto parsed = wr::ParseAppOptions(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "wriggle: %s\n%s", error->c_str(), wr::AppUsage().c_str());
        return 2;
    }
    return wr::WriggleApp::Run(std::get<wr::AppOptions>(parsed), std::cout);
}

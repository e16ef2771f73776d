#include "LevelThumbnail.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "WriggleApp.h"
#include "app/AppOptions.h"
#include "core/Log.h"

namespace wr {

std::optional<std::string> LevelThumbnail::Render(const std::string& levelFile, const std::string& png,
                                                  const std::string& size) {
    std::error_code error;
    std::filesystem::path prefs = std::filesystem::temp_directory_path(error) /
                                  ("wriggle-levels-prefs-" + std::to_string(::getpid()) + ".json");
    auto parsed = ParseAppOptions({"--screenshot", png, "--at", std::to_string(DrawnAt), "--size", size,
                                   "--level", levelFile, "--prefs", prefs.string()});
    if (auto* problem = std::get_if<std::string>(&parsed))
        return *problem;
    std::ostringstream trace;
    LogCapture capture;  // the game's own notes (no vibrator here, and so on) are not the designer's
    int status = WriggleApp::Run(std::get<AppOptions>(parsed), trace);
    std::filesystem::remove(prefs, error);
    if (status != 0) {
        std::string reason = "the game could not draw " + levelFile;
        for (const std::string& warning : capture.Warnings())
            reason += "\n  " + warning;
        return reason;
    }
    return std::nullopt;
}

std::optional<std::string> LevelThumbnail::RenderApart(const std::string& levelFile, const std::string& png) {
    std::string program = "/proc/self/exe", command = "render";
    std::vector<char*> argv = {program.data(), command.data(), const_cast<char*>(levelFile.c_str()),
                               const_cast<char*>(png.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return "cannot start a renderer for " + levelFile;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the renderer failed for " + levelFile;
    return std::nullopt;
}

}  // namespace wr

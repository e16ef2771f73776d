/*
 * Draws a level by running the game itself on command-line options, with a temporary preference
 * file made for the occasion. PlayerBefore builds those preferences from the level's folder;
 * Render writes them, runs the game and removes them; RenderApart has a new process of this same
 * program do the drawing. Failures come back as text, and an empty optional means success.
 */
#include "LevelThumbnail.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "ChildProcess.h"
#include "LevelBoard.h"
#include "LevelFiles.h"
#include "WriggleApp.h"
#include "app/AppOptions.h"
#include "core/Log.h"
#include "storage/Files.h"

namespace wr {

namespace {
// The preferences of a player who has played the levels before this one in its folder.
std::string PlayerBefore(const std::string& levelFile) {
    nlohmann::json prefs = {{std::string(LevelBoard::ProgressKey), LevelFiles::LevelNumber(levelFile)}};
    for (const auto& file : LevelFiles::Levels(std::filesystem::path(levelFile).parent_path())) {
        // Stopping at the level itself leaves what it introduces unseen.
        if (file.filename() == std::filesystem::path(levelFile).filename())
            break;
        LogCapture quiet;  // a level that does not load is validate's to report
        auto level = LevelData::FromJson(LevelFiles::Read(file).value_or(""), file.string());
        // A level that did not load gives an empty list, so it marks nothing as seen.
        for (const BlockDef& block : level ? level->blocks : std::vector<BlockDef>{}) {
            prefs[std::string(LevelBoard::SeenBlockKey) + std::string(ToName(block.kind))] = 1;
            // Being linked is marked apart from the kind, so a linked block sets two keys.
            if (block.linkGroup != 0)
                prefs[std::string(LevelBoard::SeenBlockKey) + std::string(LevelBoard::LinkedKey)] = 1;
        }
    }
    return prefs.dump();
}
}  // namespace

std::optional<std::string> LevelThumbnail::Render(const std::string& levelFile, const std::string& png,
                                                  const std::string& size) {
    // A folder of its own: the preference store keeps a lock file beside its file.
    std::error_code error;
    // The process id keeps renders running at the same time in different processes out of each
    // other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) / ("wriggle-levels-" + std::to_string(::getpid()));
    std::filesystem::path prefs = folder / "prefs.json";
    auto parsed = ParseAppOptions({"--screenshot", png, "--at", std::to_string(DrawnAt), "--size", size,
                                   "--level", levelFile, "--prefs", prefs.string()});
    if (auto* problem = std::get_if<std::string>(&parsed))
        return *problem;
    const AppOptions& options = std::get<AppOptions>(parsed);
    // Checked before the folder is made, so a refused size leaves nothing on disk.
    if (options.width > MaxSide || options.height > MaxSide)
        return "--size: at most " + std::to_string(MaxSide) + " pixels a side";
    std::filesystem::create_directories(folder, error);
    if (!WriteFileAtomically(prefs, PlayerBefore(levelFile)))
        return "cannot write " + prefs.string();
    std::ostringstream trace;
    LogCapture capture;  // the game's own notes are not the designer's
    int status = WriggleApp::Run(options, trace, GameTimeShown);
    // Removed before the status is looked at, so a failed run cleans up too; the warnings for the
    // reason are held by capture, not in the folder.
    std::filesystem::remove_all(folder, error);
    if (status != 0) {
        std::string reason = "the game could not draw " + levelFile;
        for (const std::string& warning : capture.Warnings())
            reason += "\n  " + warning;
        return reason;
    }
    return std::nullopt;
}

std::optional<std::string> LevelThumbnail::RenderApart(const std::string& levelFile, const std::string& png) {
    // On Linux /proc/self/exe is the running program itself, wherever it is installed, so the
    // child is the same build.
    switch (ChildProcess::Run({"/proc/self/exe", "render", levelFile, png}, RenderApartLimit)) {
        case ChildProcess::Outcome::Succeeded:
            return std::nullopt;
        case ChildProcess::Outcome::NotStarted:
            return "cannot start a renderer for " + levelFile;
        case ChildProcess::Outcome::TimedOut:
            return "the renderer took more than " + std::to_string(RenderApartLimit.count() / 1000) +
                   " s for " + levelFile + " and was stopped";
        case ChildProcess::Outcome::Failed:
            break;
    }
    return "the renderer failed for " + levelFile;
}

}  // namespace wr

// On demand: kills a process that saves preferences over and over (SIGKILL, at a random moment of its
// saves) again and again, in a temporary folder of its own, and checks what each kill leaves behind. Each
// next process is the next run: it starts from exactly what the kill left.
//
//   wriggle-save-kills [KILLS [SEED]]     (500 kills by default)
//
// Torn: the file is not whole (not JSON, or no counter). Altered: the member the game does not read is not
// as written, or the file's permissions changed. Lost: the file holds less than a save that had returned
// true. Failed: a save of a later run returned false. Each must be 0; the exit status is 1 otherwise.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "core/Log.h"
#include "storage/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Unread = R"({"list": [1.50, 2E3, {"deep": [[["x"]]]}], "text": "caf\u00e9"})";
constexpr fs::perms Permissions = fs::perms::owner_read | fs::perms::owner_write;

// Saves the next counter value for ever, telling the parent each value saved (negative: its save failed).
[[noreturn]] void SaveForever(const fs::path& file, int reply) {
    wr::Log::SetSink([](const wr::LogEntry& entry) {  // all but the notice of the member kept unread
        if (entry.message.find("kept as written") == std::string::npos)
            std::fprintf(stderr, "run: %s\n", entry.message.c_str());
    });
    wr::PreferenceStore store = wr::PreferenceStore::OpenFile(file);
    for (int counter = store.GetInt("Counter") + 1;; ++counter) {
        store.SetInt("Counter", counter);
        int told = store.IsFileBacked() && store.Save() ? counter : -counter;
        if (::write(reply, &told, sizeof told) != sizeof told || told < 0)
            ::_exit(3);
    }
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Tally {
    int kills = 0, torn = 0, altered = 0, lost = 0, failed = 0;
    long saves = 0;
    int temporariesLeft = 0, oneFileTwoNames = 0;  // what the kills left for the next run
};

// What one kill left: the file whole, holding at least the last value saved.
void Check(const fs::path& file, int lastSaved, Tally& tally) {
    std::string text = ReadAll(file);
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || !document["Counter"].is_number_integer()) {
        ++tally.torn;
        std::fprintf(stderr, "kill %d: torn file:\n%s\n", tally.kills, text.c_str());
        return;
    }
    if (document["Counter"].get<int>() < lastSaved) {
        ++tally.lost;
        std::fprintf(stderr, "kill %d: holds %d after %d was saved\n", tally.kills,
                     document["Counter"].get<int>(), lastSaved);
    }
    if (text.find(Unread) == std::string::npos || fs::status(file).permissions() != Permissions)
        ++tally.altered;
    std::error_code error;
    tally.oneFileTwoNames += fs::equivalent(file, fs::path(file) += ".previous", error);
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
            ++tally.temporariesLeft;
            break;
        }
}

// One run of the saver, killed at a random moment within 20 ms of its first save.
void KillOneRun(const fs::path& file, std::mt19937& random, Tally& tally) {
    int channel[2];
    if (::pipe(channel) != 0)
        std::exit(2);
    pid_t saver = ::fork();
    if (saver == 0) {
        ::close(channel[0]);
        SaveForever(file, channel[1]);
    }
    ::close(channel[1]);
    int told = 0, lastSaved = 0;
    bool started = ::read(channel[0], &told, sizeof told) == sizeof told;
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    ++tally.kills;
    for (bool more = started; more; more = ::read(channel[0], &told, sizeof told) == sizeof told) {
        if (told < 0) {
            ++tally.failed;
            std::fprintf(stderr, "kill %d: a save of the next run failed\n", tally.kills);
            break;
        }
        lastSaved = told;
        ++tally.saves;
    }
    ::close(channel[0]);
    if (!started) {
        ++tally.failed;
        std::fprintf(stderr, "kill %d: the run saved nothing\n", tally.kills);
    }
    Check(file, lastSaved, tally);
}

}  // namespace

int main(int argc, char** argv) {
    int kills = argc > 1 ? std::atoi(argv[1]) : 500;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
    std::string pattern = (fs::temp_directory_path() / "wriggle-save-kills-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 2;
    const fs::path folder = pattern, file = folder / "prefs.json";
    std::ofstream(file) << "{\"Counter\": 0, \"Newer\": " << Unread << "}\n";
    fs::permissions(file, Permissions);

    Tally tally;
    for (int i = 0; i < kills; ++i)
        KillOneRun(file, random, tally);
    std::printf(
        "%d kills, %ld saves returned true before them; torn %d, altered %d, lost %d, later save "
        "failures %d\n",
        tally.kills, tally.saves, tally.torn, tally.altered, tally.lost, tally.failed);
    std::printf(
        "left for the next run: a temporary file %d times, the file and .previous one file %d times\n",
        tally.temporariesLeft, tally.oneFileTwoNames);
    fs::remove_all(folder);
    return tally.torn + tally.altered + tally.lost + tally.failed == 0 ? 0 : 1;
}

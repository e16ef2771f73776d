/*
 * Starts the program with posix_spawnp, then polls it every 10 ms until it ends or the limit
 * passes.
 */
#include "ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace wr {

ChildProcess::Outcome ChildProcess::Run(const std::vector<std::string>& words,
                                        std::chrono::milliseconds limit) {
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // The empty check comes first, as argv[0] would be null.
    if (words.empty() || posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return Outcome::NotStarted;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (pid_t done = 0; (done = ::waitpid(child, &status, WNOHANG)) != child;) {
        if (done < 0)
            return Outcome::Failed;
        // Tested only after waitpid, so a child that has already ended is not called late. The
        // blocking waitpid after the kill reaps it, leaving no zombie.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return Outcome::TimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Death by a signal counts as failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Succeeded : Outcome::Failed;
}

}  // namespace wr

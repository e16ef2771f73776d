#pragma once
// Another program run to its end or until its time is up, whichever comes first: the designer's tools
// draw each level in a process of its own, and a level the game chokes on must not hold up the rest.
#include <chrono>
#include <string>
#include <vector>

namespace wr {

class ChildProcess {
public:
    enum class Outcome { Succeeded, Failed, TimedOut, NotStarted };

    /// Runs words[0] (looked up on PATH unless it holds a '/') with the other words as its arguments;
    /// one still running when the time is up is killed.
    static Outcome Run(const std::vector<std::string>& words, std::chrono::milliseconds limit);
};

}  // namespace wr

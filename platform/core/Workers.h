#pragma once
// Workers: the running engine's pool of helper threads for pure work, such as painting pictures into
// Images. Jobs run on the helpers and on the calling thread at once; they must not touch GL or engine
// state, and each writes only its own output, so results do not depend on which thread ran what.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Engine.h"

namespace wr {

class Workers : public IService {
public:
    /// The running engine's pool.
    static Workers& Current() { return Engine::Current().Service<Workers>(); }

    Workers();
    ~Workers() override;
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    /// Runs job(i) for every i below count and returns when all have run. A call made while another is
    /// under way (from inside a job) runs its jobs on the calling thread alone.
    void ForEach(std::size_t count, const std::function<void(std::size_t)>& job);
    /// ForEach on the running engine's pool; on the calling thread alone when no engine runs.
    static void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job);
    std::size_t HelperCount() const { return helpers.size(); }

private:
    void Help();
    /// Takes jobs of the current round until none is left.
    void RunJobs();

    std::vector<std::thread> helpers;
    std::mutex mutex;
    std::condition_variable wake, done;
    const std::function<void(std::size_t)>* job = nullptr;  // the current round's, under mutex
    std::size_t count = 0, next = 0, finished = 0, round = 0;
    bool busy = false, stopping = false;
};

}  // namespace wr

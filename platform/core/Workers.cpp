#include "core/Workers.h"

#include <algorithm>

namespace wr {

namespace {
// Painting a level's pictures stops scaling well beyond this many threads.
constexpr unsigned MaxThreads = 8;
}  // namespace

Workers::Workers() {
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MaxThreads);
    for (unsigned i = 1; i < threads; ++i)
        helpers.emplace_back([this] { Help(); });
}

Workers::~Workers() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& helper : helpers)
        helper.join();
}

void Workers::ForEach(std::size_t jobCount, const std::function<void(std::size_t)>& run) {
    {
        std::unique_lock lock(mutex);
        if (busy || helpers.empty() || jobCount < 2) {
            lock.unlock();
            for (std::size_t i = 0; i < jobCount; ++i)
                run(i);
            return;
        }
        busy = true;
        job = &run;
        count = jobCount;
        next = finished = 0;
        ++round;
    }
    wake.notify_all();
    RunJobs();
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished == count; });
    job = nullptr;
    busy = false;
}

void Workers::ParallelFor(std::size_t jobCount, const std::function<void(std::size_t)>& run) {
    if (Engine::Exists()) {
        Current().ForEach(jobCount, run);
        return;
    }
    for (std::size_t i = 0; i < jobCount; ++i)
        run(i);
}

void Workers::Help() {
    std::size_t seen = 0;
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return stopping || round != seen; });
        if (stopping)
            return;
        seen = round;
        lock.unlock();
        RunJobs();
        lock.lock();
    }
}

void Workers::RunJobs() {
    std::unique_lock lock(mutex);
    while (job && next < count) {
        std::size_t i = next++;
        const auto* run = job;
        lock.unlock();
        (*run)(i);
        lock.lock();
        if (++finished == count)
            done.notify_one();
    }
}

}  // namespace wr

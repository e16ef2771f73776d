/*
 * Runs tasks on a fixed set of threads that pop one shared queue. ForEach queues helpers for a
 * round and drains that round itself too, so it finishes even if no helper gets to it. A picture
 * from Paint is painted by a helper or by Take, whichever begins first. Finished work is announced
 * under the mutex of the round or state that the threads share.
 */
#include "core/Workers.h"

#include <algorithm>
#include <atomic>

namespace wr {

namespace {

// Painting a level's pictures stops scaling well beyond this many threads. A browser page gets threads
// only under cross-origin isolation, which ordinary static hosts do not give: there every job runs on
// the calling thread.
#ifdef __EMSCRIPTEN__
constexpr unsigned MaxThreads = 1;
#else
constexpr unsigned MaxThreads = 8;
#endif

// Set on the pool's own threads: parallel work asked for there runs in place.
thread_local bool onHelper = false;

// One ForEach: helpers that arrive after the last index find nothing left and leave.
struct Round {
    std::size_t count = 0;
    // The caller's function. It outlives its use, because ForEach returns only after every index
    // has finished and a later helper gets no index.
    const std::function<void(std::size_t)>* job = nullptr;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable done;
    std::size_t finished = 0;  // under mutex

    void Drain() {
        // The atomic increment gives each index to one thread: with count 3 the threads draw 0, 1
        // and 2, and whoever draws 3 or more leaves without touching job.
        for (std::size_t i = next++; i < count; i = next++) {
            (*job)(i);
            std::lock_guard lock(mutex);
            if (++finished == count)
                done.notify_all();
        }
    }
};

}  // namespace

bool PendingImage::State::Run() {
    {
        std::lock_guard lock(mutex);
        if (started)
            return false;
        started = true;
    }
    Image painted = paint();
    std::lock_guard lock(mutex);
    result = std::move(painted);
    finished = true;
    done.notify_all();
    return true;
}

Image PendingImage::Take() {
    if (!state)
        return {};
    if (!state->Run()) {
        std::unique_lock lock(state->mutex);
        state->done.wait(lock, [&] { return state->finished; });
    }
    // Needs no lock: painting has finished, and the started flag keeps a task still in the queue
    // from painting again.
    Image picture = std::move(state->result);
    state.reset();
    return picture;
}

Workers::Workers() {
    // hardware_concurrency may return 0 when it cannot tell, which counts as 1. The calling thread
    // is part of the total, so 8 threads make 7 helpers and 1 makes none.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MaxThreads);
    for (unsigned i = 1; i < threads; ++i)
        helpers.emplace_back([this] { Help(); });
}

Workers::~Workers() {
    {
        // Set under the lock, so a helper between testing its condition and falling asleep cannot
        // miss the wake.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& helper : helpers)
        helper.join();
}

void Workers::ForEach(std::size_t count, const std::function<void(std::size_t)>& job) {
    if (count < 2 || helpers.empty() || onHelper) {
        for (std::size_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    // Shared, because a queued helper may open the round after ForEach has returned.
    auto round = std::make_shared<Round>();
    round->count = count;
    round->job = &job;
    // The caller takes indices too, so a count of 3 asks for at most 2 helpers.
    for (std::size_t i = 0; i < std::min(count - 1, helpers.size()); ++i)
        Post([round] { round->Drain(); }, true);
    round->Drain();
    std::unique_lock lock(round->mutex);
    round->done.wait(lock, [&] { return round->finished == count; });
}

void Workers::ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job) {
    if (!onHelper && Engine::Exists()) {
        Current().ForEach(count, job);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        job(i);
}

PendingImage Workers::Paint(std::function<Image()> paint) {
    PendingImage pending;
    pending.state = std::make_shared<PendingImage::State>();
    pending.state->paint = std::move(paint);
    if (helpers.empty())
        return pending;  // Take paints it
    Post([state = pending.state] { state->Run(); }, false);
    return pending;
}

bool PendingJob::Done() const {
    if (!state)
        return false;
    std::lock_guard lock(state->mutex);
    return state->finished;
}

void PendingJob::Wait() const {
    if (!state)
        return;
    std::unique_lock lock(state->mutex);
    state->done.wait(lock, [&] { return state->finished; });
}

PendingJob Workers::Start(std::function<void()> job) {
    PendingJob pending;
    pending.state = std::make_shared<PendingJob::State>();
    auto run = [job = std::move(job), state = pending.state] {
        job();
        // The flag is set after the job and under the lock, so a thread that sees it also sees
        // what the job wrote.
        std::lock_guard lock(state->mutex);
        state->finished = true;
        state->done.notify_all();
    };
    if (helpers.empty())
        run();
    else
        Post(std::move(run), true);
    return pending;
}

void Workers::Post(std::function<void()> task, bool waitedFor) {
    {
        std::lock_guard lock(mutex);
        // Someone waits for a ForEach now; pictures painted ahead can wait.
        if (waitedFor)
            tasks.push_front(std::move(task));
        else
            tasks.push_back(std::move(task));
    }
    wake.notify_one();
}

void Workers::Help() {
    onHelper = true;
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return stopping || !tasks.empty(); });
        // Tested before the queue, so tasks not yet begun are dropped at shutdown.
        if (stopping)
            return;
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace wr

#pragma once
// Workers: the running engine's pool of helper threads for pure work, such as painting pictures into
// Images. Jobs must not touch GL or engine state and each writes only its own output, so results do not
// depend on which thread ran what or when.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Engine.h"
#include "core/Image.h"

namespace wr {

/// A picture a helper paints ahead of its use. Take gives it, painting it on the calling thread when no
/// helper has begun, so taking never waits for a queue.
class PendingImage {
public:
    PendingImage() = default;
    bool Valid() const { return state != nullptr; }
    /// The picture (once: it is moved out).
    Image Take();

private:
    friend class Workers;
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        bool started = false, finished = false;
        std::function<Image()> paint;
        Image result;
        /// Paints here unless another thread has begun; true when this call painted.
        bool Run();
    };
    std::shared_ptr<State> state;
};

/// A job started on a helper. Done says, without waiting, whether it has run; Wait waits until it has. The
/// job's output may be read once it has.
class PendingJob {
public:
    bool Valid() const { return state != nullptr; }
    bool Done() const;
    void Wait() const;

private:
    friend class Workers;
    struct State {
        mutable std::mutex mutex;
        mutable std::condition_variable done;
        bool finished = false;  // under mutex
    };
    std::shared_ptr<State> state;
};

class Workers : public IService {
public:
    /// The running engine's pool.
    static Workers& Current() { return Engine::Current().Service<Workers>(); }

    Workers();
    ~Workers() override;
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    /// Runs job(i) for every i below count, on the helpers and the calling thread, and returns when all
    /// have run. On a helper (a job asking for more parallel work) it runs them on that thread alone.
    void ForEach(std::size_t count, const std::function<void(std::size_t)>& job);
    /// ForEach on the running engine's pool; on the calling thread alone when no engine runs.
    static void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job);
    /// Starts painting a picture on a helper.
    PendingImage Paint(std::function<Image()> paint);
    /// Runs the job on a helper, ahead of the pictures painted ahead (whoever takes one paints it when no
    /// helper has); without helpers (the browser) it runs here at once, so a job must be short enough to
    /// share a frame.
    PendingJob Start(std::function<void()> job);

private:
    /// Queues a task; one the caller waits for goes ahead of the rest.
    void Post(std::function<void()> task, bool waitedFor);
    void Help();

    std::vector<std::thread> helpers;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;  // under mutex
    bool stopping = false;
};

}  // namespace wr

/*
 * Builds an entry from each message, hands it to the observers, and then gives it to a single sink
 * or prints it to stderr. Sinks and observers sit in a routing: one belongs to the running engine
 * as a service, another lasts for the whole process. Setting a sink, adding or removing an
 * observer and starting a capture all act on whichever routing is current at that moment.
 */
#include "core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <utility>

#include "core/Engine.h"
#include "core/SceneObject.h"

namespace wr {

// Ids grow with each addition and the map iterates by id, so observers hear an entry in the order
// they were added.
struct LogRouting {
    Log::Sink sink;
    std::map<int, Log::Sink> observers;
};

namespace {

struct RunLog : IService {
    // Shared so that a LogCapture can hold it weakly and notice that the engine, and this service
    // with it, has gone.
    std::shared_ptr<LogRouting> routing = std::make_shared<LogRouting>();
};

const std::shared_ptr<LogRouting>& OutsideRuns() {
    static const auto routing = std::make_shared<LogRouting>();
    return routing;
}

const std::shared_ptr<LogRouting>& CurrentRouting() {
    return Engine::Exists() ? Engine::Current().Service<RunLog>().routing : OutsideRuns();
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message, const SceneObject* context) {
    LogEntry entry{level, std::string(message), context ? context->Name() : std::string()};
    // With no engine both references name the same routing; the address check below then keeps its
    // observers from hearing the entry twice.
    const LogRouting& run = *CurrentRouting();
    const LogRouting& outside = *OutsideRuns();
    // Copies: an observer may add or remove observers while it hears the entry.
    if (&run != &outside)
        for (const auto& [id, observer] : std::map(run.observers))
            observer(entry);
    for (const auto& [id, observer] : std::map(outside.observers))
        observer(entry);
    if (const Log::Sink& sink = run.sink ? run.sink : outside.sink) {
        sink(entry);
        return;
    }
    if (entry.context.empty())
        std::fprintf(stderr, "%s: %s\n", LevelName(level), entry.message.c_str());
    else
        std::fprintf(stderr, "%s: [%s] %s\n", LevelName(level), entry.context.c_str(), entry.message.c_str());
}

void Log::Info(std::string_view message, const SceneObject* context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const SceneObject* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const SceneObject* context) {
    Write(LogLevel::Error, message, context);
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentRouting()->sink, std::move(sink));
}

int Log::AddObserver(Sink observer) {
    static std::atomic<int> nextId{1};  // unique across runs, so an id never removes another run's observer
    const int id = nextId++;
    CurrentRouting()->observers[id] = std::move(observer);
    return id;
}

void Log::RemoveObserver(int id) {
    // Looks only in the routing current now, so remove an observer under the same engine, or lack
    // of one, as when it was added. An unknown id does nothing.
    CurrentRouting()->observers.erase(id);
}

LogCapture::LogCapture() : routing(CurrentRouting()) {
    previous = Log::SetSink([this](const LogEntry& entry) { entries.push_back(entry); });
}

LogCapture::~LogCapture() {
    // Captures on one routing must end in reverse order of creation, since each puts back the sink
    // it found.
    if (auto target = routing.lock())
        target->sink = std::move(previous);
}

std::vector<std::string> LogCapture::Warnings() const {
    std::vector<std::string> result;
    for (const auto& e : entries)
        if (e.level == LogLevel::Warning)
            result.push_back(e.message);
    return result;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries)
        if (e.message.find(fragment) != std::string::npos)
            return true;
    return false;
}

}  // namespace wr

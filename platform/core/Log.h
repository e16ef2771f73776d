#pragma once
// The developer log. Each engine routes its run's messages: to its sink when one is installed (tests
// capture them that way), else to the sink installed while no engine ran, else to stderr. Observers
// added during a run see its entries; those added while no engine ran see every entry.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wr {

class SceneObject;
struct LogRouting;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;  // name of the scene object the message is about, or empty
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message, const SceneObject* context = nullptr);
    static void Warning(std::string_view message, const SceneObject* context = nullptr);
    static void Error(std::string_view message, const SceneObject* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const SceneObject* context = nullptr);

    /// Replaces the output of the running engine (or, with none, of the process); an empty sink restores
    /// the default. Returns the previous sink.
    static Sink SetSink(Sink sink);
    /// Observers see every entry as well as the sink (the headless trace listens this way).
    static int AddObserver(Sink observer);
    static void RemoveObserver(int id);
};

/// Collects log entries while alive, instead of printing them: the running engine's when made during a
/// run, otherwise every entry that no engine's own sink takes.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    std::vector<std::string> Warnings() const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
    std::weak_ptr<LogRouting> routing;  // empty once the engine it was made in has gone
    Log::Sink previous;
};

}  // namespace wr

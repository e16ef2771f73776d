#pragma once
// The developer log. Messages go to stderr unless a sink is installed (tests capture them that way).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wr {

class SceneObject;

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

    /// Replaces the output; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    /// Observers see every entry as well as the sink (the headless trace listens this way).
    static int AddObserver(Sink observer);
    static void RemoveObserver(int id);
};

/// Collects log entries while alive, instead of printing them.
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
    Log::Sink previous;
};

}  // namespace wr

#include "core/Log.h"

#include <cstdio>
#include <map>

#include "core/SceneObject.h"

namespace wr {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

std::map<int, Log::Sink>& Observers() {
    static std::map<int, Log::Sink> observers;
    return observers;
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
    for (auto& [id, observer] : Observers())
        observer(entry);
    if (CurrentSink()) {
        CurrentSink()(entry);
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
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

int Log::AddObserver(Sink observer) {
    static int nextId = 1;
    Observers()[nextId] = std::move(observer);
    return nextId++;
}

void Log::RemoveObserver(int id) {
    Observers().erase(id);
}

LogCapture::LogCapture() {
    previous = Log::SetSink([this](const LogEntry& entry) { entries.push_back(entry); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous));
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

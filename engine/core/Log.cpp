/*
 * Sends log lines to the console and to registered hooks, and lets LogCapture collect them for
 * later queries. One process-wide state holds the hooks, the console logger and its filter; a
 * mutex guards the hook list, while atomics let Wants decide without locking. Write applies the
 * console filter and then passes the record to each hook, whatever its level.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Hook> hooks;
    int nextId = 1;
    std::atomic<int> consoleLevel{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> consoleEnabled{true};
    std::atomic<int> hookCount{0};
    std::shared_ptr<spdlog::logger> console;
};

LogState& State() {
    static LogState* state = [] {
        auto* s = new LogState();  // never destroyed: lines may be written during static teardown
        s->console = spdlog::stderr_color_st("brindlemoor");
        s->console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        // The logger itself lets everything through; filtering is done by consoleLevel in Write.
        s->console->set_level(spdlog::level::trace);
        return s;
    }();
    return *state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Exception: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    auto& s = State();
    LogRecord record{level, std::move(text)};
    std::vector<Hook> hooks;
    {
        std::lock_guard lock(s.mutex);
        if (s.consoleEnabled && static_cast<int>(level) >= s.consoleLevel) s.console->log(ToSpd(level), record.text);
        hooks.reserve(s.hooks.size());
        for (auto& [id, hook] : s.hooks) hooks.push_back(hook);
    }
    // Called on copies and outside the lock, so a hook may itself add or remove hooks without
    // deadlocking on the mutex.
    for (auto& hook : hooks) {
        try {
            hook(record);
        } catch (...) {
            // A broken sink must not take the caller down.
        }
    }
}

std::string Log::Excerpt(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // Backs up while the byte at the cut is a UTF-8 continuation byte (10xxxxxx). With limit 2 and
    // the bytes 61 C3 A9, cut goes from 2 to 1, giving "a... (3 bytes)".
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

void Log::Exception(const std::exception& e, std::string_view context) {
    // Context "Load" and text "bad file" give "Load -> bad file".
    Write(LogLevel::Exception, context.empty() ? std::string(e.what()) : fmt::format("{} -> {}", context, e.what()));
}

void Log::Exception(std::string_view what, std::string_view context) {
    Write(LogLevel::Exception, context.empty() ? std::string(what) : fmt::format("{} -> {}", context, what));
}

int Log::AddHook(Hook hook) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.hooks.emplace(id, std::move(hook));
    // Mirrors the map size under the lock, so Wants can read it without one.
    s.hookCount = static_cast<int>(s.hooks.size());
    return id;
}

void Log::RemoveHook(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.hooks.erase(id);
    s.hookCount = static_cast<int>(s.hooks.size());
}

bool Log::Wants(LogLevel level) {
    auto& s = State();
    // Hooks have no level filter, so a single one makes every line wanted, even with the console
    // off.
    if (s.hookCount.load(std::memory_order_relaxed) > 0) return true;
    return s.consoleEnabled.load(std::memory_order_relaxed) &&
           static_cast<int>(level) >= s.consoleLevel.load(std::memory_order_relaxed);
}

void Log::SetConsoleLevel(LogLevel minimum) { State().consoleLevel = static_cast<int>(minimum); }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    return "Info";
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogRecord> records;
};

LogCapture::LogCapture() : _state(new State()) {
    auto* st = _state;
    _hook = Log::AddHook([st](const LogRecord& r) {
        std::lock_guard lock(st->mutex);
        st->records.push_back(r);
    });
}

LogCapture::~LogCapture() {
    // Must come before the delete, as the hook writes through the same pointer.
    Log::RemoveHook(_hook);
    delete _state;
}

std::vector<LogRecord> LogCapture::Records() const {
    // The return value is copied while the lock is held, so later lines do not change it.
    std::lock_guard lock(_state->mutex);
    return _state->records;
}

// Takes no lock here because Count does, and a std::mutex must not be locked twice by one thread.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_state->mutex);
    for (auto& r : _state->records)
        if (r.level == level && r.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts records, not occurrences: a line holding the fragment twice adds one, and an empty
// fragment matches every record.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(_state->mutex);
    int n = 0;
    for (auto& r : _state->records)
        if (r.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::CountLevel(LogLevel level) const {
    std::lock_guard lock(_state->mutex);
    int n = 0;
    for (auto& r : _state->records)
        if (r.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_state->mutex);
    _state->records.clear();
}

}  // namespace engine

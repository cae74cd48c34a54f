/*
 * Copies engine log records that pass a level threshold into files in a Logs folder. Initialize
 * settles the levels and adds the hook; from then on records go through LogMessageHandler to
 * WriteLogToFile, which opens a file when none is open and moves to the next number once the size
 * limit is reached. One stamp, taken at the first opening, names all files of the run. Failed
 * writes use up a small budget, and when it is spent the writing is turned off.
 */
#include "game/dev/DebugLogger.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <execinfo.h>
#include <filesystem>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/PrefsManager.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// `fallback` serves twice: as the default passed to the store and as the replacement for a stored
// number that the enum does not define.
template <class E>
E StoredEnum(EPrefsKey key, E fallback) {
    const int stored = PrefsManager::GetInt(key, static_cast<int>(fallback));
    const E value = static_cast<E>(stored);
    if (!engine::IsDefinedEnum(value)) {
        engine::Log::Warning("DebugLogger -> Initialize -> '{0}' holds '{1}', no such value; '{2}' is used",
                             engine::EnumToString(key), stored, engine::EnumToString(fallback));
        return fallback;
    }
    return value;
}

// Local time as "yyyy-MM-dd_HH-mm-ss" (file names: 24-hour clock) or "yyyy-MM-dd HH:mm:ss".
std::string Stamp(const engine::DateTime& t, bool forFile) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), forFile ? "%04d-%02d-%02d_%02d-%02d-%02d" : "%04d-%02d-%02d %02d:%02d:%02d", t.Year(),
                  t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
    return buf;
}

std::string Backtrace() {
    void* frames[32];
    const int n = backtrace(frames, 32);
    char** names = backtrace_symbols(frames, n);
    std::string out;
    // The nearest three frames, the logger's own end of the stack, are left out, so at most 29 of
    // the 32 remain. A null `names` gives an empty text.
    for (int i = 3; names && i < n; ++i) {
        out += names[i];
        out += '\n';
    }
    // backtrace_symbols puts all strings into one block, so the entries must not be freed one by
    // one.
    std::free(names);
    return out;
}

}  // namespace

void DebugLogger::Initialize() {
    Initialize(StoredEnum(EPrefsKey::dev_debug_log_level, ELogLevel::Error),
               StoredEnum(EPrefsKey::dev_debug_stack_level, EStackTraceLogType::ScriptOnly));
}

void DebugLogger::Initialize(ELogLevel logLevel, EStackTraceLogType stackTraceLogType) {
    // A second call changes nothing, levels included; a second hook would write each record twice.
    if (_isInit) return;
    SetLogLevel(logLevel);
    SetStackTraceLogType(stackTraceLogType);
    _hookId = engine::Log::AddHook([this](const engine::LogRecord& record) { LogMessageHandler(record); });
    _isInit = true;
}

// Stores the level as well as setting it. Initialize comes through here too, so an undefined
// stored number is overwritten by its fallback.
void DebugLogger::SetLogLevel(ELogLevel value) {
    _logLevel = value;
    PrefsManager::SetInt(EPrefsKey::dev_debug_log_level, static_cast<int>(value), false, true);
}

void DebugLogger::SetStackTraceLogType(EStackTraceLogType value) {
    _stackTraceLogType = value;
    PrefsManager::SetInt(EPrefsKey::dev_debug_stack_level, static_cast<int>(value), false, true);
}

ELogLevel DebugLogger::LevelOf(const engine::LogRecord& record) {
    switch (record.level) {
        case engine::LogLevel::Info: return ELogLevel::Log;
        case engine::LogLevel::Warning: return ELogLevel::Warning;
        case engine::LogLevel::Error: return ELogLevel::Error;
        case engine::LogLevel::Exception: return ELogLevel::Exception;
    }
    return ELogLevel::Log;
}

bool DebugLogger::Passes(ELogLevel level) const {
    // Exception stands outside the numeric order: such a record passes at every threshold, and as
    // the threshold it lets every record through.
    if (level == ELogLevel::Exception || _logLevel == ELogLevel::Exception) return true;
    return static_cast<int>(level) <= static_cast<int>(_logLevel);
}

void DebugLogger::LogMessageHandler(const engine::LogRecord& record) {
    // A record logged while a line is being written is dropped; without `_writing` it would come
    // back in here and recurse.
    if (!_writeLogFile || _writing) return;
    if (!Passes(LevelOf(record))) return;
    _writing = true;
    WriteLogToFile(record);
    _writing = false;
}

std::string DebugLogger::FileNameFor(const std::string& stamp, int part) {
    return part <= 1 ? stamp + ".log" : stamp + "-" + std::to_string(part) + ".log";
}

bool DebugLogger::OpenFile() {
    const std::string dataDir = engine::Application::persistentDataPath();
    if (dataDir.empty()) return false;
    const fs::path folder = fs::path(dataDir) / "Logs";
    std::error_code ec;
    // A failure is not tested here; the open below then fails and reports it.
    fs::create_directories(folder, ec);
    // The stamp is set once, so later parts keep the run's name and the old runs are cleared a
    // single time.
    if (_runStamp.empty()) {
        const auto now = engine::Runtime::Current().Clock().NowLocal();
        _runStamp = Stamp(now, true);
        RemoveOldRuns();
    }
    // A name already taken (another run in the same second) moves on to the next number; an existing
    // file is never opened.
    for (int tries = 0; tries < 1000; ++tries, ++_part) {
        const fs::path path = folder / FileNameFor(_runStamp, _part);
        // O_EXCL makes the name check and the creation one step: a taken name fails with EEXIST.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        _logFileStream = ::fdopen(fd, "w");
        // fdopen takes over the descriptor only when it succeeds; on failure it would leak unless
        // closed here.
        if (!_logFileStream) {
            ::close(fd);
            return false;
        }
        _logFileName = path.filename().string();
        _logFilePath = path.string();
        _written = 0;
        return true;
    }
    return false;
}

void DebugLogger::RemoveOldRuns() {
    const fs::path folder = fs::path(engine::Application::persistentDataPath()) / "Logs";
    std::error_code ec;
    std::vector<std::string> runs;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".log") continue;
        // A run's files share the stamp before any "-N".
        const std::string name = entry.path().stem().string();
        // The stamp is 19 characters long, so the cut drops a part number such as "-2".
        const std::string stamp = name.substr(0, 19);
        if (std::find(runs.begin(), runs.end(), stamp) == runs.end()) runs.push_back(stamp);
    }
    // Stamps run from year to second at fixed width, so text order is time order and the oldest
    // come first.
    std::sort(runs.begin(), runs.end());
    // This run is one of the ten.
    const size_t keep = kKeptRuns - 1;
    // Also guards the next line, where the end iterator would otherwise step back past the
    // beginning.
    if (runs.size() <= keep) return;
    const std::vector<std::string> old(runs.begin(), runs.end() - static_cast<long>(keep));
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".log") continue;
        const std::string stamp = entry.path().stem().string().substr(0, 19);
        if (std::find(old.begin(), old.end(), stamp) != old.end()) fs::remove(entry.path(), ec);
    }
}

void DebugLogger::WriteLogToFile(const engine::LogRecord& record) {
    // The budget is refilled for the day writing is turned on again; the present record is lost. A
    // successful write gives nothing back.
    if (_writeLogsError == 0) {
        _writeLogFile = false;
        _writeLogsError = 5;
        return;
    }
    bool ok = true;
    if (!_logFileStream) ok = OpenFile();
    if (ok) {
        std::string line = "[" + Stamp(engine::Runtime::Current().Clock().NowLocal(), false) + "] " +
                           engine::EnumToString(LevelOf(record)) + ": " + record.text + "\n";
        // Full adds the stack to each record written, ScriptOnly from Error upwards.
        const bool stack = _stackTraceLogType == EStackTraceLogType::Full ||
                           (_stackTraceLogType == EStackTraceLogType::ScriptOnly && record.level >= engine::LogLevel::Error);
        if (stack) line += Backtrace();
        ok = std::fwrite(line.data(), 1, line.size(), _logFileStream) == line.size();
        _written += line.size();
        // Tested after the write, so a file may pass the limit by part of its last line. The next
        // record opens the new file.
        if (ok && _written >= kMaxFileBytes) {
            // The run goes on in its next numbered file.
            std::fclose(_logFileStream);
            _logFileStream = nullptr;
            ++_part;
        }
    }
    // The file is given up after a failure. Its name is taken by then, so the next record's
    // OpenFile moves on to another number.
    if (!ok) {
        --_writeLogsError;
        if (_logFileStream) std::fclose(_logFileStream);
        _logFileStream = nullptr;
        _logFileName.clear();
    }
}

void DebugLogger::FlushLogsFile() {
    // Written lines may wait in the stream's buffer; this hands them to the system and keeps the
    // file open.
    if (_logFileStream) std::fflush(_logFileStream);
}

DebugLogger::~DebugLogger() {
    // The hook captured `this`, so it goes first; no record may reach the object once its stream
    // is closed.
    if (_hookId) engine::Log::RemoveHook(_hookId);
    if (_logFileStream) std::fclose(_logFileStream);
}

}  // namespace game

#pragma once
// The developer logger: the log's filter level and stack-trace kind (kept in two global prefs), and
// a copy of every line that passes the filter into a file per run under "Logs" in the data folder.
// A file passing 5 MB goes on in a numbered next one; the newest 10 runs are kept.
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/core/CreatedSingleton.h"
#include "game/dev/ELogLevel.h"
#include "game/dev/EStackTraceLogType.h"

namespace engine {
struct LogRecord;
}

namespace game {

class DebugLogger : public CreatedSingleton<DebugLogger> {
public:
    static constexpr uint64_t kMaxFileBytes = 5u << 20;
    static constexpr int kKeptRuns = 10;

    ~DebugLogger() override;
    // Does nothing after its first run.
    void Initialize();
    void Initialize(ELogLevel logLevel, EStackTraceLogType stackTraceLogType);
    void FlushLogsFile();
    const std::string& LogFilePath() const { return _logFilePath; }
    bool IsInitialized() const { return _isInit; }
    int HookId() const { return _hookId; }

    ELogLevel LogLevel() const { return _logLevel; }
    void SetLogLevel(ELogLevel value);
    EStackTraceLogType StackTraceLogType() const { return _stackTraceLogType; }
    void SetStackTraceLogType(EStackTraceLogType value);
    bool WriteLogFile() const { return _writeLogFile; }
    void SetWriteLogFile(bool value) { _writeLogFile = value; }

    // Whether the filter lets a line of this level through.
    bool Passes(ELogLevel level) const;
    static ELogLevel LevelOf(const engine::LogRecord& record);
    void LogMessageHandler(const engine::LogRecord& record);
    // A run's file name from its local start time; a taken name gets "-2", "-3"...
    static std::string FileNameFor(const std::string& stamp, int part);

private:
    bool OpenFile();
    void WriteLogToFile(const engine::LogRecord& record);
    void RemoveOldRuns();

    bool _writeLogFile = true;
    ELogLevel _logLevel = ELogLevel::Error;
    std::string _logFileName;
    std::FILE* _logFileStream = nullptr;
    std::string _logFilePath;
    EStackTraceLogType _stackTraceLogType = EStackTraceLogType::None;
    bool _isInit = false;
    int _writeLogsError = 3;
    int _hookId = 0;
    std::string _runStamp;
    int _part = 1;
    uint64_t _written = 0;
    bool _writing = false;
};

}  // namespace game

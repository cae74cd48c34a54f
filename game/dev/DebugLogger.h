#pragma once
// The developer logger: on its first Initialize it takes its levels from the store and hooks the
// log stream into a file under "Logs" in the data folder.
#include <cstdio>
#include <string>

#include "game/core/CreatedSingleton.h"

namespace game {

class DebugLogger : public CreatedSingleton<DebugLogger> {
public:
    ~DebugLogger() override;
    // Does nothing after its first run.
    void Initialize();
    void FlushLogsFile();
    const std::string& LogFilePath() const { return _logFilePath; }
    bool IsInitialized() const { return _initialized; }
    int LogLevel() const { return _logLevel; }
    int StackLevel() const { return _stackLevel; }
    int HookId() const { return _hookId; }

private:
    bool _initialized = false;
    int _logLevel = 0;
    int _stackLevel = 1;
    int _hookId = 0;
    std::string _logFilePath;
    std::FILE* _file = nullptr;
};

}  // namespace game

#pragma once
// Counts the error lines written while it lives: a reader's errors are what it dropped or moved.
#include "engine/core/Log.h"

namespace game {

class LogErrorCounter {
public:
    LogErrorCounter()
        : _hook(engine::Log::AddHook([this](const engine::LogRecord& r) {
              if (r.level >= engine::LogLevel::Error) ++_count;
          })) {}
    ~LogErrorCounter() { engine::Log::RemoveHook(_hook); }
    LogErrorCounter(const LogErrorCounter&) = delete;
    LogErrorCounter& operator=(const LogErrorCounter&) = delete;
    int Count() const { return _count; }

private:
    int _count = 0;
    int _hook;
};

}  // namespace game

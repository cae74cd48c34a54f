#include "game/dev/DevLogConsole.h"

#include "engine/core/Runtime.h"
#include "game/dev/DebugLogger.h"

namespace game {

DevLogConsole::~DevLogConsole() {
    if (_hook) engine::Log::RemoveHook(_hook);
}

DevLogConsole& DevLogConsole::Instance() { return engine::Runtime::Current().Service<DevLogConsole>(); }

void DevLogConsole::Start() {
    if (_hook) return;
    _hook = engine::Log::AddHook([this](const engine::LogRecord& record) {
        // The console shows what the developer logger's filter lets through.
        if (DebugLogger::HasInstance() && !DebugLogger::Instance()->Passes(DebugLogger::LevelOf(record))) return;
        if (_lines.size() >= kMaxLines) _lines.pop_front();
        _lines.push_back({record.level, record.text});
        _scroll = true;
    });
}

bool DevLogConsole::TakeScrollRequest() {
    const bool scroll = _scroll;
    _scroll = false;
    return scroll;
}

}  // namespace game

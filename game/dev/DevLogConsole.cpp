/*
 * Copies log records through a hook into a capped queue and flags new lines for the view; the hook
 * captures this object, so the destructor has to remove it.
 */
#include "game/dev/DevLogConsole.h"

#include "engine/core/Runtime.h"

namespace game {

DevLogConsole::~DevLogConsole() {
    if (_hook) engine::Log::RemoveHook(_hook);
}

DevLogConsole& DevLogConsole::Instance() { return engine::Runtime::Current().Service<DevLogConsole>(); }

void DevLogConsole::Start() {
    if (_hook) return;
    _hook = engine::Log::AddHook([this](const engine::LogRecord& record) {
        // The oldest line goes first, which keeps the queue at 400 lines or fewer.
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

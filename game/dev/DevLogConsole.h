#pragma once
// The overlay's log console: the last lines of the log, kept from the moment the overlay starts.
// Held in the runtime: DevLogConsole::Instance().
#include <deque>
#include <string>

#include "engine/core/Log.h"

namespace game {

class DevLogConsole {
public:
    static constexpr size_t kMaxLines = 400;
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    DevLogConsole() = default;
    ~DevLogConsole();
    DevLogConsole(const DevLogConsole&) = delete;
    DevLogConsole& operator=(const DevLogConsole&) = delete;

    static DevLogConsole& Instance();
    // Starts listening to the log; once only.
    void Start();
    const std::deque<Line>& Lines() const { return _lines; }
    void Clear() { _lines.clear(); }
    // True once after new lines came in, so the view follows the end.
    bool TakeScrollRequest();

private:
    int _hook = 0;
    bool _scroll = false;
    std::deque<Line> _lines;
};

}  // namespace game

#pragma once
// Game log lines: "Class -> Method -> detail" texts with {0}-style placeholders, formatted at run time.
#include <fmt/format.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Hook = std::function<void(const LogRecord&)>;

    template <class... Args>
    static void Info(std::string_view templ, Args&&... args) {
        if (Wants(LogLevel::Info)) Write(LogLevel::Info, Format(templ, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(std::string_view templ, Args&&... args) {
        if (Wants(LogLevel::Warning)) Write(LogLevel::Warning, Format(templ, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(std::string_view templ, Args&&... args) {
        if (Wants(LogLevel::Error)) Write(LogLevel::Error, Format(templ, std::forward<Args>(args)...));
    }
    // Whether a line of this level reaches anyone (the console or a hook); unwanted lines are not
    // even formatted.
    static bool Wants(LogLevel level);
    // An exception caught at a boundary; `context` names where.
    static void Exception(const std::exception& e, std::string_view context = {});
    static void Exception(std::string_view what, std::string_view context = {});

    static void Write(LogLevel level, std::string text);

    // Outside text quoted in a line: at most `limit` bytes of it (never half a UTF-8 character),
    // followed by its whole length when it is longer. Texts from saves and files can be any size.
    static constexpr size_t ExcerptLength = 200;
    static std::string Excerpt(std::string_view text, size_t limit = ExcerptLength);

    // Formats a "{0} ... {1}" template; a bad template never throws, it yields the template and the values.
    template <class... Args>
    static std::string Format(std::string_view templ, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return std::string(templ);
        } else {
            try {
                return fmt::format(fmt::runtime(templ), std::forward<Args>(args)...);
            } catch (const std::exception&) {
                return std::string(templ);
            }
        }
    }

    // Hooks see every line (the in-game console, the developer file logger, test capture).
    static int AddHook(Hook hook);
    static void RemoveHook(int id);
    // Console output (stderr); tests switch it off to keep their output readable.
    static void SetConsoleLevel(LogLevel minimum);
    static void SetConsoleEnabled(bool enabled);
    static const char* LevelName(LogLevel level);
};

// Collects the lines written while it lives; tests read them back.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    int CountLevel(LogLevel level) const;
    void Clear();

private:
    struct State;
    State* _state;
    int _hook = -1;
};

}  // namespace engine

namespace engine {
// Runs `f`, logging (never passing on) what it throws: the engine's callback boundaries use it.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e, what);
    } catch (...) {
        Log::Exception("unknown exception", what);
    }
}
}  // namespace engine

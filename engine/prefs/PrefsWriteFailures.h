#pragma once
// Write failures of a prefs store, said once per key and state (the error code), then counted, so a
// full disk does not write one error line per write. The count is said when the key writes again,
// when its state changes, and when the store closes. Not locked: the store calls it under its lock.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class PrefsWriteFailures {
public:
    explicit PrefsWriteFailures(std::string owner) : _owner(std::move(owner)) {}
    ~PrefsWriteFailures() { ReportOpen(); }
    PrefsWriteFailures(const PrefsWriteFailures&) = delete;
    PrefsWriteFailures& operator=(const PrefsWriteFailures&) = delete;

    // `what` is the failure as a person reads it ("cannot write '_coins': database or disk is full").
    void Failed(std::string_view method, std::string_view key, int code, std::string_view what);
    void Succeeded(std::string_view key) {
        if (!_failing.empty()) Recovered(key);
    }
    // Says the count of every key still failing and forgets them.
    void ReportOpen();

private:
    struct Failing {
        int code = 0;
        int64_t repeats = 0;  // failures since the one that was said
        std::string method;
        std::string what;
    };
    void Recovered(std::string_view key);
    void SayRepeats(std::string_view key, const Failing& f, std::string_view how);

    std::string _owner;
    std::map<std::string, Failing, std::less<>> _failing;
};

}  // namespace engine

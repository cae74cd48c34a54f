/*
 * Turns repeated write failures into one logged error and a count, kept per key in _failing.
 * Failed adds or replaces an entry, Recovered reports and removes it, and ReportOpen does so for
 * those left.
 */
#include "engine/prefs/PrefsWriteFailures.h"

#include "engine/core/Log.h"

namespace engine {

void PrefsWriteFailures::Failed(std::string_view method, std::string_view key, int code, std::string_view what) {
    auto it = _failing.find(key);
    // Codes 13, 13, 13, 10 for one key log the first failure, count two, then report those two and
    // log the new one.
    if (it != _failing.end() && it->second.code == code) {
        ++it->second.repeats;
        return;
    }
    if (it != _failing.end()) {
        SayRepeats(key, it->second, "before its failure changed");
    } else {
        it = _failing.emplace(std::string(key), Failing{}).first;
    }
    it->second = Failing{code, 0, std::string(method), std::string(what)};
    Log::Error("{0} -> {1} -> {2}; further failures like it are counted, not logged", _owner, method, what);
}

void PrefsWriteFailures::Recovered(std::string_view key) {
    auto it = _failing.find(key);
    if (it == _failing.end()) return;
    Log::Warning("{0} -> {1} -> '{2}' is written again, after '{3}' more failed writes", _owner, it->second.method,
                 key, it->second.repeats);
    _failing.erase(it);
}

void PrefsWriteFailures::SayRepeats(std::string_view key, const Failing& f, std::string_view how) {
    Log::Error("{0} -> {1} -> '{2}' failed '{3}' more times {4} ({5})", _owner, f.method, key, f.repeats, how, f.what);
}

void PrefsWriteFailures::ReportOpen() {
    for (const auto& [key, f] : _failing) SayRepeats(key, f, "and was still failing at close");
    // Cleared so that a later call, such as the destructor's, does not report them again.
    _failing.clear();
}

}  // namespace engine

/*
 * Plays the start of a mediation SDK: it loads two small JSON files from the data folder, then
 * answers the waiting callbacks later on the main thread. Initialize queues the callback first and
 * only then looks at the state, and Finish is the one place that empties the queue, whichever
 * route led to it. The consent-dialog state is only read, while the player's consent is also
 * written back by SetHasUserConsent.
 */
#include "platform/ads/MediationSdk.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace platform {

namespace {

// Both parameters are taken by value, since the coroutine frame must own them across the wait.
engine::Routine AfterDelay(double seconds, std::function<void()> fn) {
    co_await engine::WaitForSecondsRealtime(seconds);
    fn();
}

// Settings files are small; anything larger is not ours.
constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;

// A missing file gives false without a warning, as it is a normal case; `text` changes only on
// success.
bool ReadSmallFile(const std::filesystem::path& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxSettingsBytes) {
        engine::Log::Warning("MediationSdk -> LoadSettings -> '{0}' is too large or unreadable", path.string());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

std::filesystem::path DataFile(const char* name) {
    if (!engine::Runtime::HasCurrent()) return {};
    const std::string& dir = engine::Runtime::Current().Options().dataDir;
    return dir.empty() ? std::filesystem::path() : std::filesystem::path(dir) / name;
}

}  // namespace

MediationSdk& MediationSdk::Instance() { return engine::Runtime::Current().Service<MediationSdk>(); }

// `error` is written only on failure, so callers pass it in empty. A missing member is no error;
// 3, 1.0 or "Applies" ends at the last message and gives "does not apply".
int MediationSdk::ParseConsentDialogState(const std::string& text, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        error = "not a JSON object";
        return ConsentDoesNotApply;
    }
    auto it = doc.find("consentDialogState");
    if (it == doc.end()) return ConsentDoesNotApply;
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        if (v >= ConsentUnknown && v <= ConsentDoesNotApply) return static_cast<int>(v);
    } else if (it->is_string()) {
        const std::string& v = it->get_ref<const std::string&>();
        if (v == "unknown") return ConsentUnknown;
        if (v == "applies") return ConsentApplies;
        if (v == "does_not_apply") return ConsentDoesNotApply;
    }
    error = "'consentDialogState' is none of unknown, applies, does_not_apply (0, 1, 2)";
    return ConsentDoesNotApply;
}

void MediationSdk::LoadSettings() {
    _consentDialogState = ConsentDoesNotApply;
    std::string text;
    if (const auto path = DataFile(SettingsFileName); !path.empty() && ReadSmallFile(path, text)) {
        std::string error;
        _consentDialogState = ParseConsentDialogState(text, error);
        if (!error.empty())
            engine::Log::Warning("MediationSdk -> LoadSettings -> '{0}': {1}; consent does not apply", path.string(),
                                 error);
    }
    text.clear();
    // Unlike the dialog state, the consent flag is not reset first: without a file it keeps its
    // present value, and a file that holds anything but a true boolean makes it false.
    if (const auto path = DataFile(ConsentFileName); !path.empty() && ReadSmallFile(path, text)) {
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        auto it = doc.is_object() ? doc.find("hasUserConsent") : doc.end();
        _hasUserConsent = doc.is_object() && it != doc.end() && it->is_boolean() && it->get<bool>();
        if (!doc.is_object()) engine::Log::Warning("MediationSdk -> LoadSettings -> '{0}' is unreadable", path.string());
    }
}

void MediationSdk::SetHasUserConsent(bool consent) {
    _hasUserConsent = consent;
    const auto path = DataFile(ConsentFileName);
    if (path.empty()) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"hasUserConsent", consent}}.dump() << '\n';
    if (!out) engine::Log::Warning("MediationSdk -> SetHasUserConsent -> '{0}' could not be written", path.string());
}

void MediationSdk::Initialize(std::function<void()> done) {
    if (done) _waiting.push_back(std::move(done));
    auto& rt = engine::Runtime::Current();
    // Two calls in a row post Finish twice; the first run answers both callbacks and the second
    // finds the queue empty.
    if (_initialized) {
        rt.MainThread().Post([this] { Finish(); });
        return;
    }
    if (_initializing) return;
    _initializing = true;
    LoadSettings();
    if (_delay > 0) rt.Routines().Start(AfterDelay(_delay, [this] { Finish(); }), nullptr);
    else rt.MainThread().Post([this] { Finish(); });
}

void MediationSdk::Finish() {
    _initialized = true;
    _initializing = false;
    // The queue is moved out before the calls, so a callback that calls Initialize adds to a fresh
    // list instead of the one being walked. The flags are set by then, so it takes the started
    // path.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& fn : waiting) fn();
}

}  // namespace platform

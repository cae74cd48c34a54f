/*
 * Supplies the analytics back-ends with their keys and builds them. Load fills the Android key set
 * from the built-in template path and the settings file, FromJson can override either key set from
 * a document, and GetAnalytics creates the back-ends from the set that keys() returns.
 */
#include "game/online/AnalyticsConfigs.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonReader.h"
#include "game/core/ApplicationController.h"
#include "game/online/AppsFlyerAnalyticsManagerCore.h"
#include "game/online/YandexAppMetricaAnalyticsManagerCore.h"
#include "platform/analytics/EventTrackerSdk.h"

namespace game {

namespace {
constexpr const char* kAppId = "brindlemoor.free";
}

std::unique_ptr<AnalyticsConfigs> AnalyticsConfigs::Load() {
    auto configs = std::make_unique<AnalyticsConfigs>();
    // Only the Android set is filled, because keys() returns that one on every platform.
    configs->_androidKeys._yandexMetricaTemplateName = platform::EventTrackerSdk::ActivationTemplatePath;
    configs->_androidKeys._appsflyer = ReadDevKey(engine::Runtime::Current().Options().dataDir);
    return configs;
}

// Only a root that is not an object is an error. Absent fields and those of the wrong type keep
// their earlier values, so a partial document overrides just what it names.
bool AnalyticsConfigs::FromJson(const nlohmann::json& document, std::string& error) {
    if (!document.is_object()) {
        error = "the document is not an object";
        return false;
    }
    auto read = [](const nlohmann::json& o, Keys& keys) {
        if (!o.is_object()) return;
        auto text = [&](const char* name, std::string& out) {
            if (auto it = o.find(name); it != o.end() && it->is_string()) out = it->get<std::string>();
        };
        text("_yandexMetricaTemplateName", keys._yandexMetricaTemplateName);
        text("_adjustApp", keys._adjustApp);
        text("_adjustInAppToken", keys._adjustInAppToken);
        text("_appsflyer", keys._appsflyer);
    };
    if (auto it = document.find("_iosKeys"); it != document.end()) read(*it, _iosKeys);
    if (auto it = document.find("_androidKeys"); it != document.end()) read(*it, _androidKeys);
    return true;
}

std::string AnalyticsConfigs::ReadDevKey(const std::string& dataDir) {
    if (dataDir.empty()) return {};
    auto path = std::filesystem::path(dataDir) / SettingsFileName;
    std::error_code ec;
    // The error_code form reports a failed lookup as false instead of throwing, so a missing file
    // quietly gives an empty key.
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto doc = engine::JsonReader::Parse(text.str());
        if (auto it = doc.find(DevKeySetting); it != doc.end() && it->is_string()) return it->get<std::string>();
    } catch (const std::exception&) {
        // The message may quote the file, and so the key: only say where the problem is.
        engine::Log::Warning("AnalyticsConfigs -> ReadDevKey -> '{0}' is not readable JSON", path.string());
    }
    return {};
}

std::vector<std::shared_ptr<IAnalyticsManagerCoreBase>> AnalyticsConfigs::GetAnalytics() const {
    std::vector<std::shared_ptr<IAnalyticsManagerCoreBase>> list;
    const Keys& k = keys();
    // The template is put in place before the back-end that is given its name is created. This
    // call uses the built-in path, while the back-end takes the name from the keys; Load makes the
    // two equal.
    platform::EventTrackerSdk::EnsureActivationTemplate(engine::Runtime::Current().Assets(),
                                                        platform::EventTrackerSdk::ActivationTemplatePath);
    list.push_back(std::make_shared<YandexAppMetricaAnalyticsManagerCore>(k._yandexMetricaTemplateName));
    list.push_back(std::make_shared<AppsFlyerAnalyticsManagerCore>(k._appsflyer, kAppId, ApplicationController::DevUser()));
    return list;
}

}  // namespace game

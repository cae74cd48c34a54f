#pragma once
// Where the analytics back-ends come from: the event back-end's activation template and the
// attribution developer key. The key is a secret of the build: it is read from the settings file
// outside the repository (settings.json in the data folder, "attribution_dev_key"), empty by
// default, and never logged.
#include <memory>
#include <string>
#include <vector>

#include "game/core/BaseProjectConfigs.h"
#include "game/online/IAnalyticsManagerCoreBase.h"

namespace game {

class AnalyticsConfigs : public BaseProjectConfigs_<AnalyticsConfigs> {
public:
    static constexpr int ORDER = 10;
    static constexpr const char* SettingsFileName = "settings.json";
    static constexpr const char* DevKeySetting = "attribution_dev_key";

    struct Keys {
        std::string _yandexMetricaTemplateName;
        std::string _adjustApp;
        std::string _adjustInAppToken;
        std::string _appsflyer;
    };

    AnalyticsConfigs() = default;
    // The keys of this installation: the stand-in's activation template and the key from settings.
    static std::unique_ptr<AnalyticsConfigs> Load();
    bool FromJson(const nlohmann::json& document, std::string& error) override;

    const Keys& keys() const { return _androidKeys; }
    Keys& androidKeys() { return _androidKeys; }

    // A new list: the event back-end, then the attribution back-end.
    std::vector<std::shared_ptr<IAnalyticsManagerCoreBase>> GetAnalytics() const;

    // The developer key from the settings file in `dataDir`; empty when absent or unreadable.
    static std::string ReadDevKey(const std::string& dataDir);

private:
    Keys _iosKeys;
    Keys _androidKeys;
};

}  // namespace game

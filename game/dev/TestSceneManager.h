#pragma once
// Test component: each of its two buttons times how long making the second advertising adapter
// takes (with the adapter's own logs off or on) and writes the milliseconds as an error line.
// Developer builds only.
#if BRINDLEMOOR_DEV_TOOLS
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class TestSceneManager : public engine::Component {
public:
    // The second adapter's application key: a setting of the installation, never logged.
    std::string _adsKey;
    engine::Ref<engine::Button> _initButton;
    engine::Ref<engine::Button> _initWithLogsButton;

    void Start() override { OnCreated(); }
    void OnCreated();
    void OnInitButtonClick(bool withLogs);
    int64_t LastMilliseconds() const { return _lastMilliseconds; }

    // The environment variable that holds the key the test scene gives the component (empty when unset).
    static constexpr const char* AdsKeyVariable = "BRINDLEMOOR_TEST_ADS_KEY";
    static std::string AdsKeySetting();
    // Makes (and drops) the second advertising adapter with the key and its log mode.
    static void CreateAdapter(const std::string& appKey, bool debugLogs);

private:
    int64_t _lastMilliseconds = -1;
};

}  // namespace game
#endif

/*
 * Times how long building an advertising adapter takes, once per button press. Both buttons lead
 * to the same handler and differ only in the log mode, and the adapter gets the key held in
 * _adsKey.
 */
#include "game/dev/TestSceneManager.h"

#if BRINDLEMOOR_DEV_TOOLS
#include <chrono>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/shop/AppodealAdsManager.h"

namespace game {

void TestSceneManager::OnCreated() {
    if (auto* button = _initButton.get()) button->onClick.AddListener(this, [this] { OnInitButtonClick(false); });
    if (auto* button = _initWithLogsButton.get()) button->onClick.AddListener(this, [this] { OnInitButtonClick(true); });
}

void TestSceneManager::OnInitButtonClick(bool withLogs) {
    const auto start = std::chrono::steady_clock::now();
    CreateAdapter(_adsKey, withLogs);
    // The steady clock is not moved by system time changes. The cast drops fractions, so 12.9 ms
    // is kept as 12.
    _lastMilliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    engine::Log::Error("TestSceneManager -> OnInitButtonClick -> sw = '{0}'", _lastMilliseconds);
}

std::string TestSceneManager::AdsKeySetting() {
    // getenv answers null for an unset variable, and a string must not be built from null.
    const char* key = std::getenv(AdsKeyVariable);
    return key ? std::string(key) : std::string();
}

void TestSceneManager::CreateAdapter(const std::string& appKey, bool debugLogs) {
    // Made and dropped at once: the timing is the point, the game keeps its own adapter.
    auto adapter = AppodealAdsManager::Make(appKey, debugLogs);
}

}  // namespace game
#endif

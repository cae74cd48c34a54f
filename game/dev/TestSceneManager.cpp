#include "game/dev/TestSceneManager.h"

#if BRINDLEMOOR_DEV_TOOLS
#include <chrono>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace game {

void TestSceneManager::OnCreated() {
    if (auto* button = _initButton.get()) button->onClick.AddListener(this, [this] { OnInitButtonClick(false); });
    if (auto* button = _initWithLogsButton.get()) button->onClick.AddListener(this, [this] { OnInitButtonClick(true); });
}

void TestSceneManager::OnInitButtonClick(bool withLogs) {
    const auto start = std::chrono::steady_clock::now();
    CreateAdapter(_adsKey, withLogs);
    _lastMilliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    engine::Log::Error("TestSceneManager -> OnInitButtonClick -> sw = '{0}'", _lastMilliseconds);
}

// Stand-in: the second advertising adapter and its key are not part of this build yet; they
// fill these two.
std::string TestSceneManager::AdsKeySetting() { return {}; }
void TestSceneManager::CreateAdapter(const std::string& /*appKey*/, bool /*debugLogs*/) {}

}  // namespace game
#endif

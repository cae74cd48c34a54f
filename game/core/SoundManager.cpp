#include "game/core/SoundManager.h"

namespace game {

void SoundManager::CheckCurrentMusic(bool reset) {
    if (auto* sm = Instance()) sm->CheckCurrentMusicState(reset);
}

void SoundManager::CheckCurrentMusicState(bool) { ++musicChecks; }

}  // namespace game

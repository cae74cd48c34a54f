#pragma once
// Sound and music service (scene-placed, persistent).
#include "game/core/SceneComponentSingleton.h"

namespace game {

class SoundManager : public SceneComponentSingleton<SoundManager> {
public:
    // When a sound manager exists, re-checks which music should play.
    static void CheckCurrentMusic(bool reset);
    virtual void CheckCurrentMusicState(bool reset);
    int musicChecks = 0;
};

}  // namespace game

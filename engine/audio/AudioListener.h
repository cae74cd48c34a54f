#pragma once
// The scene's ears. The pause and the volume are global to the runtime's audio: a paused listener
// holds every playing source where it is (their isPlaying stays true) until it is resumed.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public ClonableComponent<AudioListener> {
public:
    static bool pause();
    static void set_pause(bool paused);
    static float volume();
    static void set_volume(float volume);  // 0..1
};

}  // namespace engine

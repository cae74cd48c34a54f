/*
 * Forwards the static pause and volume calls to the current runtime's AudioSystem, which holds
 * both values, so all listeners share them.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

bool AudioListener::pause() { return AudioSystem::Instance().paused(); }
void AudioListener::set_pause(bool paused) { AudioSystem::Instance().set_paused(paused); }
float AudioListener::volume() { return AudioSystem::Instance().volume(); }
void AudioListener::set_volume(float volume) { AudioSystem::Instance().set_volume(volume); }

}  // namespace engine

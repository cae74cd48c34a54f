/*
 * Holds one group's linear volume, clamped on every write, and multiplies it up the parent chain
 * on request. Changes by hand also cancel the group's running fade, while SetFromMixer leaves it
 * in place.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                 std::weak_ptr<AudioMixer> mixer, float volume)
    : _name(std::move(name)), _parent(std::move(parent)), _mixer(std::move(mixer)), _volume(AudioMixer::ClampLinear(volume)) {}

void AudioMixerGroup::set_volume(float linear) {
    _volume = AudioMixer::ClampLinear(linear);
    if (auto m = _mixer.lock()) m->ReleaseFromTransition(this);
}

float AudioMixerGroup::volumeDb() const { return AudioMixer::LinearToDecibels(_volume); }

void AudioMixerGroup::set_volumeDb(float db) { set_volume(AudioMixer::DecibelsToLinear(db)); }

float AudioMixerGroup::EffectiveVolume() const {
    float v = _volume;
    // Parents are read live, so their changes need no notice to children; a zero ends the walk
    // early.
    for (auto* g = _parent.get(); g && v > 0.f; g = g->_parent.get()) v *= g->_volume;
    return v;
}

void AudioMixerGroup::SetFromMixer(float linear) { _volume = AudioMixer::ClampLinear(linear); }

}  // namespace engine

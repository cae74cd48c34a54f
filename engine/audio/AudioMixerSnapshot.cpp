/*
 * Stores a linear volume for each group of a mixer and hands itself to that mixer to be applied.
 * The mixer fills the entries, so setting a volume edits an existing entry and does not add one.
 * The weak reference lets the mixer own its snapshots without a cycle, which is why it may be gone
 * when a transition is asked for.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Log.h"

namespace engine {

AudioMixerSnapshot::AudioMixerSnapshot(std::string name, std::weak_ptr<AudioMixer> mixer)
    : _name(std::move(name)), _mixer(std::move(mixer)) {}

// Matches by address, not by name, so groups with equal names stay apart; a null group finds
// nothing.
AudioMixerSnapshot::Entry* AudioMixerSnapshot::FindEntry(const AudioMixerGroup* group) {
    for (auto& e : _volumes)
        if (e.first.get() == group) return &e;
    return nullptr;
}

const AudioMixerSnapshot::Entry* AudioMixerSnapshot::FindEntry(const AudioMixerGroup* group) const {
    for (auto& e : _volumes)
        if (e.first.get() == group) return &e;
    return nullptr;
}

void AudioMixerSnapshot::SetVolume(const std::shared_ptr<AudioMixerGroup>& group, float linear) {
    auto* e = FindEntry(group.get());
    if (!e) {
        auto m = _mixer.lock();
        Log::Error("AudioMixerSnapshot -> SetVolume -> group '{0}' is not in mixer '{1}'", group ? group->name() : "null",
                   m ? m->name() : "");
        return;
    }
    // Changes the stored value alone: a fade already running copied its target when it began.
    e->second = AudioMixer::ClampLinear(linear);
}

void AudioMixerSnapshot::SetVolumeDb(const std::shared_ptr<AudioMixerGroup>& group, float db) {
    SetVolume(group, AudioMixer::DecibelsToLinear(db));
}

float AudioMixerSnapshot::GetVolume(const std::shared_ptr<AudioMixerGroup>& group) const {
    const auto* e = FindEntry(group.get());
    return e ? e->second : 1.f;
}

float AudioMixerSnapshot::GetVolumeDb(const std::shared_ptr<AudioMixerGroup>& group) const {
    return AudioMixer::LinearToDecibels(GetVolume(group));
}

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    auto m = _mixer.lock();
    if (!m) {
        Log::Warning("AudioMixerSnapshot -> TransitionTo -> the mixer of snapshot '{0}' is gone", _name);
        return;
    }
    m->BeginTransition(*this, timeToReach);
}

}  // namespace engine

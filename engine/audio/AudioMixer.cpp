/*
 * Builds the group tree and its snapshots, and fades group volumes between them. A snapshot's
 * TransitionTo calls BeginTransition, which either sets the volumes at once or records a Fade for
 * each group; Step then moves those groups until the time is up. Groups write back through
 * ReleaseFromTransition when set by hand. Volumes are kept linear throughout, with decibels
 * converted at the edges.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    auto mixer = std::make_shared<AudioMixer>(Key{}, std::move(name));
    // The master must go in first, because master() returns the front of the list. It is made
    // after the mixer, as it needs a weak reference to it.
    mixer->_groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr, mixer, 1.f));
    if (Runtime::HasCurrent()) AudioSystem::Instance().AddMixer(mixer);
    return mixer;
}

AudioMixer::AudioMixer(Key, std::string name) : _name(std::move(name)) {}

float AudioMixer::ClampLinear(float linear) {
    if (!(linear > 0.f)) return 0.f;  // NaN too
    // The ceiling of +20 dB is a linear 10.
    return std::min(linear, DecibelsToLinear(kMaxDecibels));
}

float AudioMixer::DecibelsToLinear(float db) {
    if (!(db > kMinDecibels)) return 0.f;
    return std::pow(10.f, std::min(db, kMaxDecibels) / 20.f);
}

float AudioMixer::LinearToDecibels(float linear) {
    // 0.0001 is -80 dB, so the floor is answered before log10 could see zero or a negative number.
    if (!(linear > 0.0001f)) return kMinDecibels;
    return std::clamp(20.f * std::log10(linear), kMinDecibels, kMaxDecibels);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                                      float volume) {
    if (!parent) parent = master();
    if (std::find(_groups.begin(), _groups.end(), parent) == _groups.end()) {
        Log::Error("AudioMixer -> AddGroup -> parent '{0}' of group '{1}' is not in mixer '{2}'", parent->name(), name,
                   _name);
        return nullptr;
    }
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent), weak_from_this(), volume);
    _groups.push_back(group);
    // Existing snapshots get the new group too, otherwise a transition to one of them would leave
    // it out.
    for (auto& s : _snapshots) s->_volumes.emplace_back(group, group->volume());
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : _groups)
        if (g->name() == name) return g;
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name) {
    auto snapshot = std::make_shared<AudioMixerSnapshot>(std::move(name), weak_from_this());
    for (auto& g : _groups) snapshot->_volumes.emplace_back(g, g->volume());
    _snapshots.push_back(snapshot);
    return snapshot;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) const {
    for (auto& s : _snapshots)
        if (s->name() == name) return s;
    return nullptr;
}

void AudioMixer::BeginTransition(const AudioMixerSnapshot& snapshot, float seconds) {
    for (auto& s : _snapshots)
        if (s.get() == &snapshot) _active = s;
    // Old fades are dropped without finishing, and the new ones start from the volumes the groups
    // have now.
    _fades.clear();
    _elapsed = 0;
    _duration = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.0;
    for (auto& [group, volume] : snapshot._volumes) {
        if (_duration <= 0) group->SetFromMixer(volume);
        else _fades.push_back(Fade{group.get(), group->volume(), volume});
    }
}

void AudioMixer::ReleaseFromTransition(const AudioMixerGroup* group) {
    std::erase_if(_fades, [group](const Fade& f) { return f.group == group; });
}

void AudioMixer::Step(float dt) {
    if (_fades.empty()) return;
    if (dt > 0.f) _elapsed += dt;
    // Fades are recorded only for a duration above zero, so this division is sound whenever the
    // list is not empty.
    const double t = std::min(1.0, _elapsed / _duration);
    // Going from 1 to 0.2 over 2 seconds, 0.5 seconds in, t is 0.25 and the volume 0.8.
    for (auto& f : _fades) f.group->SetFromMixer(static_cast<float>(f.from + (f.to - f.from) * t));
    if (t >= 1.0) _fades.clear();
}

}  // namespace engine

#pragma once
// A named set of group volumes of one mixer. TransitionTo moves the mixer's groups to these volumes
// over the given seconds of frame time.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioMixer;
class AudioMixerGroup;

class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(std::string name, std::weak_ptr<AudioMixer> mixer);

    const std::string& name() const { return _name; }
    std::shared_ptr<AudioMixer> audioMixer() const { return _mixer.lock(); }

    // The volume a group has in this snapshot (linear or decibels). A group of another mixer logs an
    // error and is ignored; reading it answers 1 (0 dB).
    void SetVolume(const std::shared_ptr<AudioMixerGroup>& group, float linear);
    void SetVolumeDb(const std::shared_ptr<AudioMixerGroup>& group, float db);
    float GetVolume(const std::shared_ptr<AudioMixerGroup>& group) const;
    float GetVolumeDb(const std::shared_ptr<AudioMixerGroup>& group) const;

    // Starts the mixer's transition to this snapshot; 0 seconds or less applies it at once.
    void TransitionTo(float timeToReach);

private:
    friend class AudioMixer;
    using Entry = std::pair<std::shared_ptr<AudioMixerGroup>, float>;
    Entry* FindEntry(const AudioMixerGroup* group);
    const Entry* FindEntry(const AudioMixerGroup* group) const;

    std::string _name;
    std::weak_ptr<AudioMixer> _mixer;
    std::vector<Entry> _volumes;  // every group of the mixer, linear
};

}  // namespace engine

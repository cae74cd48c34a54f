#pragma once
// One group of a mixer: sources routed to it are scaled by its volume and by every parent's,
// up to the mixer's master group.
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, std::weak_ptr<AudioMixer> mixer,
                    float volume);

    const std::string& name() const { return _name; }
    std::shared_ptr<AudioMixer> audioMixer() const { return _mixer.lock(); }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return _parent; }

    // The group's own volume, linear (1 is unchanged, 0 silent, up to 10) or in decibels (-80 to +20).
    // Set by hand during a snapshot transition, the group leaves that transition.
    float volume() const { return _volume; }
    void set_volume(float linear);
    float volumeDb() const;
    void set_volumeDb(float db);
    // This group's volume times every parent's.
    float EffectiveVolume() const;

private:
    friend class AudioMixer;
    void SetFromMixer(float linear);

    std::string _name;
    std::shared_ptr<AudioMixerGroup> _parent;
    std::weak_ptr<AudioMixer> _mixer;
    float _volume;
};

}  // namespace engine

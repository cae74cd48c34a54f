#pragma once
// A mixer: a tree of groups under "Master" and snapshots of their volumes. A transition to a
// snapshot moves every group's linear volume in a straight line from where it is to the snapshot's
// value over the given time, stepped by the audio system on the unscaled frame clock (as a sound
// device runs regardless of the time scale). A newer transition starts from wherever the groups are.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerGroup;
class AudioMixerSnapshot;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
    struct Key {};

public:
    static constexpr float kMinDecibels = -80.f;  // and below: silence
    static constexpr float kMaxDecibels = 20.f;

    // A mixer stepped by the current runtime's audio system for as long as someone holds it.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(Key, std::string name);

    const std::string& name() const { return _name; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return _groups.front(); }
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return _groups; }
    const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots() const { return _snapshots; }

    // A group under `parent` (the master group when null); every snapshot gets it at this volume.
    // A parent of another mixer logs an error and answers null.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr,
                                              float volume = 1.f);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    // A snapshot holding every group at its volume of now.
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name);
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name) const;
    // The snapshot last transitioned to (null before the first transition).
    std::shared_ptr<AudioMixerSnapshot> activeSnapshot() const { return _active.lock(); }
    bool IsTransitioning() const { return !_fades.empty(); }

    // Advances a running transition by `dt` seconds.
    void Step(float dt);

    static float DecibelsToLinear(float db);
    static float LinearToDecibels(float linear);
    static float ClampLinear(float linear);

private:
    friend class AudioMixerSnapshot;
    friend class AudioMixerGroup;
    void BeginTransition(const AudioMixerSnapshot& snapshot, float seconds);
    void ReleaseFromTransition(const AudioMixerGroup* group);

    struct Fade {
        AudioMixerGroup* group;
        float from;
        float to;
    };
    std::string _name;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;  // master first
    std::vector<std::shared_ptr<AudioMixerSnapshot>> _snapshots;
    std::weak_ptr<AudioMixerSnapshot> _active;
    std::vector<Fade> _fades;
    double _elapsed = 0;
    double _duration = 0;
};

}  // namespace engine

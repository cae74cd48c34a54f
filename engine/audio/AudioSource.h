#pragma once
// A component that plays clips: one main clip (Play) and any number of one-shots over it
// (PlayOneShot), all routed through one mixer group. Copying a template source (Instantiate) copies
// its settings; the copy starts silent.
//
// Playing anything un-pauses the source. Disabling or destroying the source stops it, and a source
// that is not active and enabled refuses to play (with a warning).
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
struct VoiceSettings;

class AudioSource : public ClonableComponent<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Another clip stops the main clip (one-shots play on).
    void set_clip(std::shared_ptr<AudioClip> clip);
    float volume() const { return _volume; }
    void set_volume(float volume);  // 0..1
    float pitch() const { return _pitch; }
    void set_pitch(float pitch);  // playback speed, 0..3 (0 holds the sound where it is)
    bool loop() const { return _loop; }
    void set_loop(bool loop);  // the main clip only
    bool mute() const { return _mute; }
    void set_mute(bool mute);
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return _group; }
    void set_outputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Plays the clip from the start (or from `time` when it was set while stopped).
    void Play();
    // Plays `clip` once over whatever plays, at volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    void Stop();
    void Pause();
    void UnPause();
    // True while the main clip or a one-shot plays and the source is not paused (a global listener
    // pause leaves it true).
    bool isPlaying() const;
    // Seconds into the main clip.
    double time() const;
    void set_time(double seconds);

    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceSettings Settings(float scale, bool loop) const;
    void PushSettings();
    void StopVoices();
    void PruneOneShots();
    bool CanPlay(const char* method) const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.f;
    float _pitch = 1.f;
    bool _loop = false;
    bool _mute = false;
    std::shared_ptr<AudioMixerGroup> _group;

    // Playback, never copied.
    uint32_t _voice = 0;
    struct OneShot {
        uint32_t voice;
        float scale;
    };
    std::vector<OneShot> _oneShots;
    bool _paused = false;
    double _startTime = 0;
};

}  // namespace engine

#pragma once
// The runtime's audio: the chosen back-end, the clip cache, the listener's global pause and volume,
// the mixers to step, and every playing voice. A voice is the engine's record of one clip playing on
// a source (its position, pause and end, on the unscaled frame clock); the back-end only mirrors it,
// so with or without a sound device a clip plays for exactly its length.
//
// Each frame, in the animation phase: mixers step their transitions, then playing voices advance
// (a voice started this frame does not), loop or end, and their gains are sent to the back-end.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class Runtime;

// What a source asks of one of its voices.
struct VoiceSettings {
    float volume = 1;  // the source's volume times a one-shot's scale
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    std::shared_ptr<AudioMixerGroup> group;
};

class AudioSystem {
public:
    AudioSystem();  // joins the current runtime's frame
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current runtime's audio system (made on first use), or null without making one.
    static AudioSystem& Instance();
    static AudioSystem* Find();

    // Picks the back-end once: none in a headless run; otherwise the sound device, and when it
    // cannot be opened one warning and the null back-end. Playing or loading starts it too.
    void Start();
    // Puts a given back-end in place (opened here; the null one if it fails). Cached clips are
    // dropped and playing voices move over to it.
    void UseBackend(std::unique_ptr<IAudioBackend> backend);
    IAudioBackend& Backend();
    bool IsStarted() const { return _backend != nullptr; }

    // Sounds/<name>.wav or .ogg under the assets folder, cached (a failure too, so it logs once).
    std::shared_ptr<AudioClip> LoadClip(const std::string& name);

    // The listener: a global pause holds every voice where it is (isPlaying stays true) and a
    // global volume scales them all.
    bool paused() const { return _paused; }
    void set_paused(bool paused);
    float volume() const { return _volume; }
    void set_volume(float volume);

    void AddMixer(const std::shared_ptr<AudioMixer>& mixer);

    // Voices, for AudioSource. Ids are never 0; an id of a voice that ended reads as not playing.
    uint32_t StartVoice(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings, double offset, bool paused);
    void StopVoice(uint32_t id);
    void UpdateVoice(uint32_t id, const VoiceSettings& settings);
    void SetVoicePaused(uint32_t id, bool paused);
    void SeekVoice(uint32_t id, double seconds);
    bool IsVoiceActive(uint32_t id) const;
    double VoicePosition(uint32_t id) const;
    // The gain a voice is heard at now: volume, mute, mixer groups and the listener volume.
    float VoiceGain(uint32_t id) const;
    size_t VoiceCount() const { return _voices.size(); }

    // The frame's audio pass (called from the runtime's animation phase).
    void Step(float dt);

private:
    struct Voice {
        uint32_t id = 0;
        std::shared_ptr<AudioClip> clip;
        VoiceSettings settings;
        double position = 0;
        bool paused = false;  // by its source
        bool ended = false;
        uint64_t startFrame = 0;
        // What the back-end has been told.
        int backendVoice = 0;
        bool backendLoop = false;
        float backendPitch = 1;
        float sentGain = -1;
        bool sentPaused = false;
    };
    Voice* FindVoice(uint32_t id);
    const Voice* FindVoice(uint32_t id) const;
    float Gain(const Voice& v) const;
    bool BackendPaused(const Voice& v) const;
    void StartOnBackend(Voice& v, double offset);
    void Sync(Voice& v);
    void EnsureStarted();
    std::string SoundsFolder() const;

    Runtime* _runtime = nullptr;
    int _hook = 0;
    std::unique_ptr<IAudioBackend> _backend;
    std::map<std::string, std::shared_ptr<AudioClip>> _clips;
    std::vector<std::weak_ptr<AudioMixer>> _mixers;
    std::vector<Voice> _voices;
    uint32_t _nextVoice = 1;
    bool _paused = false;
    float _volume = 1;
};

}  // namespace engine

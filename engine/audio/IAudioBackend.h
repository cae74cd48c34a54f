#pragma once
// What plays the sound: the sound device, or nothing. The engine keeps the state of every voice
// (position, pause, end) itself on the frame clock; a back-end only mirrors it, so the game's rules
// run the same with or without a device.
#include <memory>
#include <string>

namespace engine {

class AudioClip;

struct VoiceStart {
    double offset = 0;  // seconds into the clip
    float pitch = 1;
    bool loop = false;  // loops on the device by itself
    float volume = 1;   // final gain, 0..1
    bool paused = false;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual std::string Name() const = 0;
    // False with `error` set when the device cannot be opened.
    virtual bool Open(std::string& error) = 0;
    // Reads a sound file into a clip; null with `error` set when it cannot.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::string& path, std::string& error) = 0;
    // A back-end voice id, or 0 when this back-end has nothing to play (the engine's voice goes on).
    virtual int StartVoice(const AudioClip& clip, const VoiceStart& start) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual void SetVoicePaused(int voice, bool paused) = 0;
};

}  // namespace engine

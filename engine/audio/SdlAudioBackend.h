#pragma once
// The sound device through SDL2_mixer: every voice is a mixer channel (effects and music alike, so
// several music players can run under their own mixer groups); clips are decoded into chunks in
// the device format. Pitch and start offsets play from a resampled or trimmed copy of the chunk.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/IAudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public IAudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;

    std::string Name() const override { return "sdl_mixer"; }
    bool Open(std::string& error) override;
    std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::string& path, std::string& error) override;
    int StartVoice(const AudioClip& clip, const VoiceStart& start) override;
    void StopVoice(int voice) override;
    void SetVoiceVolume(int voice, float volume) override;
    void SetVoicePaused(int voice, bool paused) override;

    // Mixer channels allocated now (they grow when every one is busy).
    int ChannelCount() const { return static_cast<int>(_channels.size()); }
    int ActiveVoices() const { return static_cast<int>(_voices.size()); }

    struct Device;

private:
    struct Voice {
        int channel = -1;
        Mix_Chunk* derived = nullptr;  // a trimmed or resampled copy, or null to play the clip's chunk
        std::vector<uint8_t> buffer;   // the copy's samples
        std::shared_ptr<void> clipData;  // keeps the clip's chunk alive while it plays
    };
    int FreeChannel();
    void Release(Voice& v);

    std::shared_ptr<Device> _device;
    std::vector<int> _channels;  // channel -> voice id, 0 when free
    std::map<int, Voice> _voices;
    int _nextVoice = 1;
};

}  // namespace engine

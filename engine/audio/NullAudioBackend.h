#pragma once
// No sound device (tests, CI, headless runs): clips are read for their length only and voices are
// silent; the engine's voice state runs exactly as with a device.
#include "engine/audio/IAudioBackend.h"

namespace engine {

class NullAudioBackend final : public IAudioBackend {
public:
    std::string Name() const override { return "null"; }
    bool Open(std::string&) override { return true; }
    std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::string& path, std::string& error) override;
    int StartVoice(const AudioClip&, const VoiceStart&) override { return 0; }
    void StopVoice(int) override {}
    void SetVoiceVolume(int, float) override {}
    void SetVoicePaused(int, bool) override {}
};

}  // namespace engine

#pragma once
// A sound: its name, format and length, and whatever the back-end needs to play it (decoded
// samples on the sound device; nothing in the null back-end, where clips are silent).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // The back-end's playable form of the clip.
    struct BackendData {
        virtual ~BackendData() = default;
    };

    AudioClip(std::string name, int64_t samples, int channels, int frequency,
              std::shared_ptr<BackendData> data = nullptr);

    const std::string& name() const { return _name; }
    int64_t samples() const { return _samples; }  // per channel
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    double length() const { return _length; }  // seconds
    const std::shared_ptr<BackendData>& backendData() const { return _data; }

    // A clip of assets/Sounds by name ("button_click" is Sounds/button_click.wav, else .ogg), loaded
    // once per runtime. A missing or unreadable file logs an error and answers null.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    // A silent clip made by code (no file).
    static std::shared_ptr<AudioClip> Create(std::string name, int64_t lengthSamples, int channels, int frequency);

private:
    std::string _name;
    int64_t _samples;
    int _channels;
    int _frequency;
    double _length;
    std::shared_ptr<BackendData> _data;
};

}  // namespace engine

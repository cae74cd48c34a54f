#pragma once
// What a sound file holds (format, channels, rate, length), read from its headers alone. The null
// back-end plays nothing but needs each clip's length; the device back-end uses it too, so both
// give a clip the same length.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct AudioFileInfo {
    std::string format;  // "wav" or "ogg"
    int channels = 0;
    int frequency = 0;   // frames per second
    int64_t frames = 0;  // samples per channel

    double Length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }

    // RIFF/WAVE (PCM, float, or compressed with a "fact" chunk) and Ogg Vorbis. A missing, truncated
    // or unknown file answers nothing and says why in `error`.
    static std::optional<AudioFileInfo> Read(const std::string& path, std::string& error);
};

}  // namespace engine

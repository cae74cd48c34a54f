/*
 * Holds a sound's format and the length derived from it, with loading left to the audio system.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

// _length uses the clamped members, so they must stay declared before it; the clamp to 1 avoids
// dividing by zero. 44100 samples at 22050 Hz give 2 seconds.
AudioClip::AudioClip(std::string name, int64_t samples, int channels, int frequency, std::shared_ptr<BackendData> data)
    : _name(std::move(name)),
      _samples(std::max<int64_t>(0, samples)),
      _channels(std::max(1, channels)),
      _frequency(std::max(1, frequency)),
      _length(static_cast<double>(_samples) / _frequency),
      _data(std::move(data)) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) { return AudioSystem::Instance().LoadClip(name); }

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int64_t lengthSamples, int channels, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

}  // namespace engine

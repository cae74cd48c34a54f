/*
 * Builds a clip from the frame count, channels and frequency that AudioFileInfo reads, with no
 * sample data attached; an unreadable file gives null.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"

namespace engine {

std::shared_ptr<AudioClip> NullAudioBackend::LoadClip(const std::string& name, const std::string& path,
                                                      std::string& error) {
    auto info = AudioFileInfo::Read(path, error);
    if (!info) return nullptr;
    return std::make_shared<AudioClip>(name, info->frames, info->channels, info->frequency);
}

}  // namespace engine

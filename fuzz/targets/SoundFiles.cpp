// A sound file of assets/Sounds, read for its format and length from its headers alone, as every
// clip is before it plays (as a .wav and as an .ogg file).
#include <filesystem>
#include <string>

#include "engine/audio/AudioFileInfo.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

namespace {

void Run(std::string_view bytes) {
    fuzz::FuzzWorld world;
    for (const char* name : {"clip.wav", "clip.ogg"}) {
        world.WriteDataFile(name, bytes);
        std::string error;
        if (auto info = engine::AudioFileInfo::Read((std::filesystem::path(world.DataDir()) / name).string(), error)) {
            const double length = info->Length();
            fuzz::Require(length >= 0, "a sound file reads as a negative length");
        }
    }
}

const fuzz::FuzzTarget kTarget("asset_sound_file", Run, {"assets/Sounds"});

}  // namespace

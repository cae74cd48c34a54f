/*
 * Plays the engine's voices on SDL_mixer channels. Until Open succeeds, clips load with their
 * length only and StartVoice returns 0. LoadClip attaches a decoded chunk to the clip; StartVoice
 * takes a free channel, plays that chunk or one derived from it, and records the voice in both
 * _channels and _voices. A channel stays reserved until StopVoice or the destructor releases it,
 * even when its sound has run out.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Log.h"

namespace engine {

// The open device; clips hold it too, so their chunks are freed before the device closes.
struct SdlAudioBackend::Device {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ~Device() {
        // Both are counted: a device still held by old clips closes without touching a newer one.
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    int FrameBytes() const { return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels; }
};

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

struct ChunkData final : AudioClip::BackendData {
    std::shared_ptr<SdlAudioBackend::Device> device;
    Mix_Chunk* chunk = nullptr;
    ChunkData(std::shared_ptr<SdlAudioBackend::Device> d, Mix_Chunk* c) : device(std::move(d)), chunk(c) {}
    // The body runs before the device member is dropped, so the chunk is freed while the mixer is
    // still open.
    ~ChunkData() override {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// Gains outside 0..1 are clamped; 0.5 becomes 64 on the mixer's 0..128 scale.
int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioBackend::SdlAudioBackend() = default;

SdlAudioBackend::~SdlAudioBackend() {
    for (auto& [id, v] : _voices) Release(v);
    _voices.clear();
}

bool SdlAudioBackend::Open(std::string& error) {
    if (_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);  // without it an .ogg clip fails to load, with its own error
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    auto device = std::make_shared<Device>();
    // The mixer may have settled on another format than the one asked for, and StartVoice computes
    // offsets and frame sizes in the real one.
    Mix_QuerySpec(&device->frequency, &device->format, &device->channels);
    _device = std::move(device);
    _channels.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    return true;
}

std::shared_ptr<AudioClip> SdlAudioBackend::LoadClip(const std::string& name, const std::string& path,
                                                     std::string& error) {
    // The length comes from the file itself, as in the null back-end, so both agree.
    auto info = AudioFileInfo::Read(path, error);
    if (!info) return nullptr;
    if (!_device) return std::make_shared<AudioClip>(name, info->frames, info->channels, info->frequency);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    auto data = std::make_shared<ChunkData>(_device, chunk);
    return std::make_shared<AudioClip>(name, info->frames, info->channels, info->frequency, std::move(data));
}

// A channel is free only when no voice id holds it and the mixer is not playing it. When none is,
// the count doubles up to kMaxChannels: with 32 taken it asks for 64 and returns 32, the first new
// index. -1 means no channel could be added.
int SdlAudioBackend::FreeChannel() {
    for (size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i] == 0 && !Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    const int have = static_cast<int>(_channels.size());
    if (have >= kMaxChannels) return -1;
    const int now = Mix_AllocateChannels(std::min(kMaxChannels, std::max(kFirstChannels, have * 2)));
    _channels.resize(static_cast<size_t>(now), 0);
    return now > have ? have : -1;
}

int SdlAudioBackend::StartVoice(const AudioClip& clip, const VoiceStart& start) {
    if (!_device) return 0;
    auto data = std::dynamic_pointer_cast<ChunkData>(clip.backendData());
    if (!data || !data->chunk) return 0;  // a silent clip made by code
    const Mix_Chunk* src = data->chunk;
    const int frameBytes = _device->FrameBytes();
    const int64_t frames = frameBytes > 0 ? src->alen / frameBytes : 0;
    // An offset of 0.5 s at 44100 Hz starts at frame 22050; a negative one starts at 0, and one
    // past the end is held to frames.
    const int64_t first = std::clamp<int64_t>(static_cast<int64_t>(start.offset * _device->frequency), 0, frames);
    const float pitch = start.pitch > 0.f ? start.pitch : 1.f;
    if (first >= frames) return 0;  // nothing left to hear
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("SdlAudioBackend -> StartVoice -> every one of {0} channels is busy", kMaxChannels);
        return 0;
    }
    // The loop below reads 16-bit samples, so in another device format the chunk plays at its
    // normal pitch.
    const bool resample = std::fabs(pitch - 1.f) > 1e-4f && _device->format == AUDIO_S16SYS;

    Voice v;
    v.channel = channel;
    v.clipData = data;
    if (resample) {
        const int ch = _device->channels;
        const auto* in = reinterpret_cast<const int16_t*>(src->abuf);
        // Pitch 2 over 44100 remaining frames gives 22050; a tiny tail still gives one frame.
        const int64_t outFrames = std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(frames - first) / pitch));
        v.buffer.resize(static_cast<size_t>(outFrames * frameBytes));
        auto* out = reinterpret_cast<int16_t*>(v.buffer.data());
        for (int64_t i = 0; i < outFrames; ++i) {
            // Linear interpolation: with first 0 and pitch 1.5, output frame 1 reads at 1.5, half
            // from frame 1 and half from frame 2. Both indices stop at the last frame, so the end
            // does not read past the chunk.
            const double at = static_cast<double>(first) + static_cast<double>(i) * pitch;
            const int64_t a = std::min<int64_t>(static_cast<int64_t>(at), frames - 1);
            const int64_t b = std::min<int64_t>(a + 1, frames - 1);
            const double t = at - static_cast<double>(a);
            for (int c = 0; c < ch; ++c)
                out[i * ch + c] = static_cast<int16_t>(std::lround(in[a * ch + c] * (1 - t) + in[b * ch + c] * t));
        }
        // The chunk points into v.buffer without copying it; moving v into _voices below keeps the
        // vector's storage, so the pointer stays valid.
        v.derived = Mix_QuickLoad_RAW(v.buffer.data(), static_cast<Uint32>(v.buffer.size()));
    } else if (first > 0) {
        // Plays the tail straight from the clip's own samples (a quick-loaded chunk does not own them).
        v.derived = Mix_QuickLoad_RAW(src->abuf + first * frameBytes, static_cast<Uint32>((frames - first) * frameBytes));
    }
    Mix_Chunk* chunk = v.derived ? v.derived : data->chunk;
    // Silent until the pause and the real volume are set, since the mixer may start on the channel
    // at once.
    Mix_Volume(channel, 0);
    if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) {
        Log::Warning("SdlAudioBackend -> StartVoice -> clip = '{0}' -> {1}", clip.name(), Mix_GetError());
        if (v.derived) Mix_FreeChunk(v.derived);
        return 0;
    }
    if (start.paused) Mix_Pause(channel);
    Mix_Volume(channel, ToMixVolume(start.volume));
    // Ids start at 1, leaving 0 to mean a free channel or no voice.
    const int id = _nextVoice++;
    _channels[static_cast<size_t>(channel)] = id;
    _voices.emplace(id, std::move(v));
    return id;
}

// The channel is halted before its derived chunk is freed, because the mixer reads those samples
// while playing. The cleared fields make a second call do nothing.
void SdlAudioBackend::Release(Voice& v) {
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        if (static_cast<size_t>(v.channel) < _channels.size()) _channels[static_cast<size_t>(v.channel)] = 0;
    }
    if (v.derived) Mix_FreeChunk(v.derived);
    v.derived = nullptr;
    v.channel = -1;
}

void SdlAudioBackend::StopVoice(int voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    Release(it->second);
    _voices.erase(it);
}

void SdlAudioBackend::SetVoiceVolume(int voice, float volume) {
    auto it = _voices.find(voice);
    if (it != _voices.end()) Mix_Volume(it->second.channel, ToMixVolume(volume));
}

void SdlAudioBackend::SetVoicePaused(int voice, bool paused) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    if (paused) Mix_Pause(it->second.channel);
    else Mix_Resume(it->second.channel);
}

}  // namespace engine

/*
 * Keeps the list of playing voices and their positions, and mirrors them onto a back-end that
 * makes the sound. StartVoice records a voice and starts it on the back-end; later changes go
 * through Sync, which sends only what differs from the values last sent. Step runs once a frame:
 * it moves the mixers' fades first, then advances each voice by its own clock, loops or ends it,
 * and syncs the rest. Positions come from that clock and not from the device, so a voice can be
 * restarted on a new back-end or at a new pitch.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
constexpr double kEndEpsilon = 1e-9;
constexpr float kGainEpsilon = 1e-4f;
}  // namespace

AudioSystem::AudioSystem() {
    // Without a runtime no hook is added, so time moves only when Step is called directly.
    if (!Runtime::HasCurrent()) return;
    _runtime = &Runtime::Current();
    _hook = _runtime->AddPhaseHook(FramePhase::Animation, [this] { Step(_runtime->TimeData().unscaledDeltaTime); });
}

// Voices are stopped and clips released while the back-end still exists. The hook captures this
// object, so it must be removed before the object is gone.
AudioSystem::~AudioSystem() {
    if (_backend)
        for (auto& v : _voices)
            if (v.backendVoice) _backend->StopVoice(v.backendVoice);
    _voices.clear();
    _clips.clear();
    _backend.reset();
    if (_runtime && _hook) _runtime->RemovePhaseHook(_hook);
}

AudioSystem& AudioSystem::Instance() { return Runtime::Current().Service<AudioSystem>(); }

// Unlike Instance, this does not need a current runtime, so callers can use it during teardown.
AudioSystem* AudioSystem::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().Singletons().Find<AudioSystem>() : nullptr;
}

void AudioSystem::Start() {
    if (_backend) return;
    if (!_runtime || _runtime->Options().headless) {
        _backend = std::make_unique<NullAudioBackend>();
        Log::Info("AudioSystem -> Start -> back-end = 'null' (headless)");
        return;
    }
    auto device = std::make_unique<SdlAudioBackend>();
    std::string error;
    if (device->Open(error)) {
        _backend = std::move(device);
        Log::Info("AudioSystem -> Start -> back-end = '{0}'", _backend->Name());
        return;
    }
    // A missing device is not fatal: voices still advance and end on time, with nothing heard.
    Log::Warning("AudioSystem -> Start -> no sound device ('{0}'), using the null back-end", error);
    _backend = std::make_unique<NullAudioBackend>();
}

void AudioSystem::EnsureStarted() {
    if (!_backend) Start();
}

void AudioSystem::UseBackend(std::unique_ptr<IAudioBackend> backend) {
    std::string error = "no back-end given";
    if (!backend || !backend->Open(error)) {
        Log::Warning("AudioSystem -> UseBackend -> cannot open '{0}' ('{1}'), using the null back-end",
                     backend ? backend->Name() : std::string("null"), error);
        backend = std::make_unique<NullAudioBackend>();
    }
    // Device ids belong to the back-end that gave them, so the old one is told to stop before it
    // is replaced.
    if (_backend)
        for (auto& v : _voices)
            if (v.backendVoice) _backend->StopVoice(v.backendVoice);
    // The cache was filled by the old back-end; later loads must ask the new one.
    _clips.clear();
    _backend = std::move(backend);
    for (auto& v : _voices) {
        // Cleared first, or StartOnBackend would ask the new back-end to stop an id from the old
        // one.
        v.backendVoice = 0;
        StartOnBackend(v, v.position);
    }
}

IAudioBackend& AudioSystem::Backend() {
    EnsureStarted();
    return *_backend;
}

std::string AudioSystem::SoundsFolder() const {
    return (std::filesystem::path(_runtime ? _runtime->Assets().Root() : std::string()) / "Sounds").string();
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& name) {
    EnsureStarted();
    if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    // The slot is made before loading, so a failure stays cached as null: asking again for a bad
    // name neither searches the disk nor logs a second time.
    auto& slot = _clips[name];
    // Names are relative to the sounds folder with forward slashes: 'ui/click' passes, while
    // '../click' and '/click' are refused.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' || name.find('\\') != std::string::npos) {
        Log::Error("AudioClip -> Load -> name = '{0}' is not a sound name", name);
        return slot;
    }
    const std::string folder = SoundsFolder();
    // When both files exist the .wav is taken, and if it cannot be read the .ogg is not tried.
    for (const char* ext : {".wav", ".ogg"}) {
        const std::string path = (std::filesystem::path(folder) / (name + ext)).string();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::string error;
        slot = _backend->LoadClip(name, path, error);
        if (!slot) Log::Error("AudioClip -> Load -> cannot read '{0}' -> {1}", path, error);
        return slot;
    }
    Log::Error("AudioClip -> Load -> no sound '{0}' in '{1}'", name, folder);
    return slot;
}

void AudioSystem::set_paused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    for (auto& v : _voices) Sync(v);
}

void AudioSystem::set_volume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    for (auto& v : _voices) Sync(v);
}

void AudioSystem::AddMixer(const std::shared_ptr<AudioMixer>& mixer) {
    if (mixer) _mixers.push_back(mixer);
}

AudioSystem::Voice* AudioSystem::FindVoice(uint32_t id) {
    for (auto& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindVoice(uint32_t id) const {
    for (auto& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

float AudioSystem::Gain(const Voice& v) const {
    if (v.settings.mute) return 0.f;
    float g = v.settings.volume * _volume;
    if (v.settings.group) g *= v.settings.group->EffectiveVolume();
    return std::isfinite(g) ? std::clamp(g, 0.f, 1.f) : 0.f;
}

// Pitch 0 counts as a pause, since the sound holds its place at that speed.
bool AudioSystem::BackendPaused(const Voice& v) const { return v.paused || _paused || !(v.settings.pitch > 0.f); }

void AudioSystem::StartOnBackend(Voice& v, double offset) {
    if (v.backendVoice) _backend->StopVoice(v.backendVoice);
    VoiceStart start;
    start.offset = offset;
    start.pitch = v.settings.pitch;
    // The device may loop only a voice that starts at the top, because one started part-way would
    // repeat just its tail. Step restarts such a voice when it reaches the end.
    start.loop = v.settings.loop && offset <= kEndEpsilon;
    start.volume = Gain(v);
    start.paused = BackendPaused(v);
    v.backendVoice = _backend->StartVoice(*v.clip, start);
    v.backendLoop = start.loop;
    v.backendPitch = start.pitch;
    // What was sent is remembered, so the next Sync does not send it again.
    v.sentGain = start.volume;
    v.sentPaused = start.paused;
}

void AudioSystem::Sync(Voice& v) {
    if (v.ended) return;
    // A changed loop flag needs nothing here, as Step reads it when the voice reaches its end.
    if (v.settings.pitch != v.backendPitch) {
        // The device plays a copy made for one pitch: start again from where the voice is.
        StartOnBackend(v, v.position);
        return;
    }
    // A voice without a device id has nothing to update, but Step still times it.
    if (!v.backendVoice) return;
    const float gain = Gain(v);
    // The difference is taken from the last value sent, so a slow fade adds up over several frames
    // until it passes the threshold and is not lost.
    if (std::fabs(gain - v.sentGain) > kGainEpsilon) {
        _backend->SetVoiceVolume(v.backendVoice, gain);
        v.sentGain = gain;
    }
    const bool paused = BackendPaused(v);
    if (paused != v.sentPaused) {
        _backend->SetVoicePaused(v.backendVoice, paused);
        v.sentPaused = paused;
    }
}

uint32_t AudioSystem::StartVoice(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings, double offset,
                                 bool paused) {
    EnsureStarted();
    if (!clip) return 0;
    Voice v;
    v.id = _nextVoice++;
    // 0 means no voice, so the counter skips it after wrapping round.
    if (_nextVoice == 0) _nextVoice = 1;
    v.clip = std::move(clip);
    v.settings = settings;
    v.position = std::isfinite(offset) ? std::clamp(offset, 0.0, v.clip->length()) : 0.0;
    v.paused = paused;
    // Step leaves a voice alone in the frame it started, otherwise it would be credited with frame
    // time from before it began.
    v.startFrame = _runtime ? _runtime->TimeData().frameCount : 0;
    _voices.push_back(std::move(v));
    // Started after it is stored, so the device id is written to the voice in the list and not to
    // a local copy.
    StartOnBackend(_voices.back(), _voices.back().position);
    return _voices.back().id;
}

void AudioSystem::StopVoice(uint32_t id) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
    if (it == _voices.end()) return;
    if (it->backendVoice && _backend) _backend->StopVoice(it->backendVoice);
    _voices.erase(it);
}

void AudioSystem::UpdateVoice(uint32_t id, const VoiceSettings& settings) {
    if (auto* v = FindVoice(id)) {
        v->settings = settings;
        Sync(*v);
    }
}

void AudioSystem::SetVoicePaused(uint32_t id, bool paused) {
    if (auto* v = FindVoice(id)) {
        v->paused = paused;
        Sync(*v);
    }
}

void AudioSystem::SeekVoice(uint32_t id, double seconds) {
    auto* v = FindVoice(id);
    if (!v) return;
    v->position = std::isfinite(seconds) ? std::clamp(seconds, 0.0, v->clip->length()) : 0.0;
    // A seek starts the device voice again at the new offset; its pause state and gain are carried
    // over.
    StartOnBackend(*v, v->position);
}

bool AudioSystem::IsVoiceActive(uint32_t id) const { return id != 0 && FindVoice(id) != nullptr; }

double AudioSystem::VoicePosition(uint32_t id) const {
    const auto* v = FindVoice(id);
    return v ? v->position : 0.0;
}

float AudioSystem::VoiceGain(uint32_t id) const {
    const auto* v = FindVoice(id);
    return v ? Gain(*v) : 0.f;
}

void AudioSystem::Step(float dt) {
    // Mixers come before voices so that a fade is heard in the same frame, and before the early
    // return so that fades run in silence too.
    for (auto& weak : _mixers)
        if (auto m = weak.lock()) m->Step(dt);
    std::erase_if(_mixers, [](const std::weak_ptr<AudioMixer>& w) { return w.expired(); });
    if (_voices.empty()) return;

    const uint64_t frame = _runtime ? _runtime->TimeData().frameCount : 0;
    for (auto& v : _voices) {
        const bool frozen = v.paused || _paused || !(v.settings.pitch > 0.f);
        if (!frozen && v.startFrame != frame && dt > 0.f) {
            // At pitch 1.5 a frame of 0.02 seconds moves the clip by 0.03.
            v.position += static_cast<double>(dt) * v.settings.pitch;
            const double length = v.clip->length();
            if (v.position >= length - kEndEpsilon) {
                if (v.settings.loop && length > 0) {
                    // The overshoot is kept so that loops stay in time: 2.03 in a clip of 2
                    // seconds becomes 0.03.
                    v.position = std::fmod(v.position, length);
                    // A voice started part-way plays the rest once on the device: loop it from the top now.
                    if (!v.backendLoop) StartOnBackend(v, 0.0);
                } else {
                    // Only marked here, as erasing would disturb the loop; the voice is removed
                    // after it, and from then on its id counts as inactive.
                    v.ended = true;
                    if (v.backendVoice) _backend->StopVoice(v.backendVoice);
                    v.backendVoice = 0;
                    continue;
                }
            }
        }
        // Run even for frozen voices, because a group's volume can change without any call to the
        // system.
        Sync(v);
    }
    std::erase_if(_voices, [](const Voice& v) { return v.ended; });
}

}  // namespace engine

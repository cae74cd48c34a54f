/*
 * Turns a component's playback settings into voices of the AudioSystem and keeps their ids. Play
 * owns one main voice, and PlayOneShot adds voices that each remember their own volume scale. The
 * setters store a value and push fresh settings to those voices, so a change is heard while they
 * play. The system drops a voice when it ends, so a kept id may be stale and is checked with
 * IsVoiceActive where it matters.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr float kMaxPitch = 3.f;
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
}  // namespace

// Voice ids, the pause and the start time are left at their defaults: with copied ids, destroying
// the copy would stop the original's sounds.
AudioSource::AudioSource(const AudioSource& o)
    : ClonableComponent(o),
      _clip(o._clip),
      _volume(o._volume),
      _pitch(o._pitch),
      _loop(o._loop),
      _mute(o._mute),
      _group(o._group) {}

AudioSource::~AudioSource() { StopVoices(); }

VoiceSettings AudioSource::Settings(float scale, bool loop) const {
    VoiceSettings s;
    // The main clip passes a scale of 1; a one-shot at scale 0.5 on a source at 0.8 gets 0.4.
    s.volume = _volume * scale;
    s.pitch = _pitch;
    s.loop = loop;
    s.mute = _mute;
    s.group = _group;
    return s;
}

void AudioSource::PushSettings() {
    auto* audio = AudioSystem::Find();
    if (!audio) return;
    if (_voice) audio->UpdateVoice(_voice, Settings(1.f, _loop));
    for (auto& o : _oneShots) audio->UpdateVoice(o.voice, Settings(o.scale, false));
}

void AudioSource::StopVoices() {
    if (!_voice && _oneShots.empty()) return;
    // Find is used instead of Instance because a source can outlive the audio system; the ids are
    // forgotten either way.
    if (auto* audio = AudioSystem::Find()) {
        if (_voice) audio->StopVoice(_voice);
        for (auto& o : _oneShots) audio->StopVoice(o.voice);
    }
    _voice = 0;
    _oneShots.clear();
}

// Ended one-shots are removed here, before a new one is added, so the list does not grow with each
// sound played.
void AudioSource::PruneOneShots() {
    auto* audio = AudioSystem::Find();
    std::erase_if(_oneShots, [audio](const OneShot& o) { return !audio || !audio->IsVoiceActive(o.voice); });
}

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not interrupt it or lose a start time set earlier.
    if (clip == _clip) return;
    if (_voice)
        if (auto* audio = AudioSystem::Find()) audio->StopVoice(_voice);
    _voice = 0;
    _startTime = 0;
    _clip = std::move(clip);
}

void AudioSource::set_volume(float volume) {
    _volume = Clamp01(volume);
    PushSettings();
}

void AudioSource::set_pitch(float pitch) {
    // A value that is not finite falls back to normal speed, not to 0, which would hold the sound
    // still.
    _pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.f, kMaxPitch) : 1.f;
    PushSettings();
}

void AudioSource::set_loop(bool loop) {
    _loop = loop;
    PushSettings();
}

void AudioSource::set_mute(bool mute) {
    _mute = mute;
    PushSettings();
}

void AudioSource::set_outputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    _group = std::move(group);
    PushSettings();
}

bool AudioSource::CanPlay(const char* method) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("AudioSource -> {0} -> source '{1}' is not active and enabled", method, name());
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!_clip) {
        Log::Warning("AudioSource -> Play -> source '{0}' has no clip", name());
        return;
    }
    auto& audio = AudioSystem::Instance();
    if (_voice) audio.StopVoice(_voice);
    // Lifts the pause from one-shots as well. The main id was just stopped, and the system ignores
    // ids it does not know.
    UnPause();
    _voice = audio.StartVoice(_clip, Settings(1.f, _loop), _startTime, false);
    // The start time serves one Play; the next begins at the top unless time is set again.
    _startTime = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        Log::Warning("AudioSource -> PlayOneShot -> source '{0}' was given no clip", name());
        return;
    }
    auto& audio = AudioSystem::Instance();
    PruneOneShots();
    UnPause();
    // The scale has no upper limit here, as the system clamps the final gain to 1.
    const float scale = std::isfinite(volumeScale) ? std::max(0.f, volumeScale) : 0.f;
    // An id of 0 means no voice was started, so nothing is kept for it.
    if (uint32_t id = audio.StartVoice(std::move(clip), Settings(scale, false), 0.0, false)) _oneShots.push_back({id, scale});
}

void AudioSource::Stop() {
    StopVoices();
    _paused = false;
    _startTime = 0;
}

void AudioSource::Pause() {
    if (_paused) return;
    _paused = true;
    auto* audio = AudioSystem::Find();
    if (!audio) return;
    if (_voice) audio->SetVoicePaused(_voice, true);
    for (auto& o : _oneShots) audio->SetVoicePaused(o.voice, true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    auto* audio = AudioSystem::Find();
    if (!audio) return;
    if (_voice) audio->SetVoicePaused(_voice, false);
    for (auto& o : _oneShots) audio->SetVoicePaused(o.voice, false);
}

bool AudioSource::isPlaying() const {
    if (_paused) return false;
    auto* audio = AudioSystem::Find();
    if (!audio) return false;
    // The main id may be 0 or belong to a clip that has ended; both count as inactive.
    if (audio->IsVoiceActive(_voice)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [audio](const OneShot& o) { return audio->IsVoiceActive(o.voice); });
}

double AudioSource::time() const {
    auto* audio = AudioSystem::Find();
    if (audio && audio->IsVoiceActive(_voice)) return audio->VoicePosition(_voice);
    // Without a live voice this is where the next Play will start, which is 0 after a clip has run
    // out.
    return _startTime;
}

void AudioSource::set_time(double seconds) {
    const double length = _clip ? _clip->length() : 0.0;
    // Without a clip the length is 0, so any time becomes 0; set the clip before the time.
    const double t = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    auto* audio = AudioSystem::Find();
    if (audio && audio->IsVoiceActive(_voice)) audio->SeekVoice(_voice, t);
    else _startTime = t;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine

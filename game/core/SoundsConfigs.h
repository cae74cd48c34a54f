/*
 * Holds the tables as plain maps keyed by enum, with getters that merge a sound's settings with
 * its group's. SoundItem and SoundGroup embed the same SoundConfig, which is what lets one fall
 * back to the other. The object is usable once FromJson and then Initialize have run.
 */
#pragma once
// Which clip and settings every sound id has, the variants of a sound played in turn, and each
// group's source limit, volume, mixer group and snapshot. Read from "Configs/SoundsConfigs".
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/BaseProjectConfigs.h"
#include "game/core/ESound.h"

namespace engine {
// Declarations are enough here because the types are only held by shared_ptr; the source file
// includes their full headers.
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioMixerSnapshot;
}  // namespace engine

namespace game {

// A null pointer means not set, just as a volume of 0 does.
struct SoundConfig {
    float _volume = 0;  // 0 or less: not set
    std::shared_ptr<engine::AudioMixerGroup> _mixerGroup;
    std::shared_ptr<engine::AudioMixerSnapshot> _mixerSnapshot;
};

struct SoundGroup {
    int _limitSources = 3;  // 0 or less: the global limit
    SoundConfig _soundConfig;
};

// Handed out by shared_ptr, so a delayed or sounding effect keeps its item alive by itself.
struct SoundItem {
    ESound _soundId{};
    std::shared_ptr<engine::AudioClip> _audioClip;
    ESoundGroup _soundGroup = ESoundGroup::NONE;
    SoundConfig _soundConfig;
    // Used when PlaySound is called with a negative delay.
    float _delay = 0;
    double Length() const;
    bool HasClip() const { return static_cast<bool>(_audioClip); }
};

struct VariantSoundItem {
    // The ids as read, kept unchanged so that Initialize can rebuild the queue from them.
    std::vector<ESound> _items;
    // The turn order: the front is next. Empty until Initialize has run, so Count is 0 until then.
    std::deque<ESound> _runtimeVariantSounds;
    int Count() const { return static_cast<int>(_runtimeVariantSounds.size()); }
};

class SoundsConfigs : public BaseProjectConfigs_<SoundsConfigs> {
public:
    std::map<ESound, std::shared_ptr<SoundItem>> _sounds;
    std::map<ESound, VariantSoundItem> _variantSounds;
    std::map<ESoundGroup, SoundGroup> _soundGroupsConfigs;
    int _limitSources = 3;
    float _globalSoundsVolume = 1;
    float _globalMusicsVolume = 1;
    // Shared with the audio system once loading succeeds.
    std::shared_ptr<engine::AudioMixer> _mixer;

    static constexpr const char* TemplatePath() { return "Configs/SoundsConfigs"; }
    static std::unique_ptr<SoundsConfigs> Load();
    bool FromJson(const nlohmann::json& document, std::string& error) override;

    virtual void Initialize();
    // Not const, because picking a variant changes its queue.
    virtual std::shared_ptr<SoundItem> GetSoundItem(ESound sound, bool canVariant);
    virtual std::deque<std::shared_ptr<SoundItem>> GetVariantSoundItems(ESound sound);
    const SoundGroup& GetSoundGroup(ESound sound);
    const SoundGroup& GetSoundGroup(const SoundItem& item) const;
    const SoundGroup& GetSoundGroup(ESoundGroup group) const;
    int GetLimitSources(ESoundGroup group) const;
    float GetVolume(const SoundItem& item) const;
    float GetVolume(ESoundGroup group) const;
    static float GetVolume(const SoundConfig& config) { return config._volume; }
    std::shared_ptr<engine::AudioMixerGroup> GetAudioMixerGroup(const SoundItem& item) const;
    std::shared_ptr<engine::AudioMixerGroup> GetAudioMixerGroup(ESoundGroup group) const;
    void ActivateSnapshot(const SoundItem& item) const;
    std::shared_ptr<engine::AudioMixerSnapshot> GetAudioMixerSnapshot(const SoundItem& item) const;
    std::shared_ptr<engine::AudioMixerSnapshot> GetAudioMixerSnapshot(ESoundGroup group) const;

private:
    std::shared_ptr<SoundItem> GetNextSound(VariantSoundItem& variants);
};

}  // namespace game

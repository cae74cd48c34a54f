/*
 * Builds the sound tables from a JSON document and answers lookups on them. Loading goes in a
 * fixed order: mixer groups and snapshots first, then sound groups and sounds, which refer to the
 * mixer's parts by name, then variants. Initialize must follow, since variant lookups read the
 * runtime queues it fills and not the lists from the document. Most settings are resolved in
 * steps, from the sound's own value to its group's and then to a default.
 */
#include "game/core/SoundsConfigs.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/SoundManager.h"

namespace game {

// An item without a clip has length 0, so a routine timed by it would not wait.
double SoundItem::Length() const { return _audioClip ? _audioClip->length() : 0.0; }

// Gives null both for a missing asset and for a document that fails to parse, so callers have to
// check. A half-filled object is thrown away here.
std::unique_ptr<SoundsConfigs> SoundsConfigs::Load() {
    const nlohmann::json* doc = engine::Runtime::Current().Assets().LoadJson(TemplatePath());
    if (!doc) {
        engine::Log::Error("Not found asset on {0}", TemplatePath());
        return nullptr;
    }
    auto cfg = std::make_unique<SoundsConfigs>();
    std::string error;
    if (!cfg->FromJson(*doc, error)) {
        engine::Log::Error("SoundsConfigs -> Load -> {0}", error);
        return nullptr;
    }
    return cfg;
}

// A missing name or a value of the wrong type throws inside the JSON library and ends up as false
// plus a text in error. Unknown enum names are milder: that entry is skipped and loading goes on.
// After a failure the members may be partly filled.
bool SoundsConfigs::FromJson(const nlohmann::json& doc, std::string& error) {
    try {
        _limitSources = doc.value("limitSources", 3);
        _globalSoundsVolume = doc.value("globalSoundsVolume", 1.f);
        _globalMusicsVolume = doc.value("globalMusicsVolume", 1.f);
        _mixer = engine::AudioMixer::Create(doc.value("mixerName", std::string("GameMixer")));
        if (auto m = doc.find("mixer"); m != doc.end()) {
            for (auto& g : m->value("groups", nlohmann::json::array())) {
                // The parent is looked up among the groups added so far, so a group must be listed
                // after its parent.
                auto parent = _mixer->FindGroup(g.value("parent", std::string("Master")));
                auto group = _mixer->AddGroup(g.at("name").get<std::string>(), parent);
                if (g.contains("volume")) group->set_volume(g["volume"].get<float>());
            }
            for (auto& s : m->value("snapshots", nlohmann::json::array())) {
                auto snap = _mixer->AddSnapshot(s.at("name").get<std::string>());
                // Kept in a named variable because items() only refers to its object; called on
                // the temporary from value(), it would leave the loop reading a destroyed one.
                const nlohmann::json volumes = s.value("volumes", nlohmann::json::object());
                for (auto& [gname, vol] : volumes.items()) {
                    auto group = _mixer->FindGroup(gname);
                    if (group) snap->SetVolume(group, vol.get<float>());
                    else engine::Log::Error("SoundsConfigs -> snapshot '{0}' names no group '{1}'", snap->name(), gname);
                }
            }
        }
        // Shared by groups and sounds. A setting left out stays 0 or null, which the getters below
        // read as "not set".
        auto readConfig = [&](const nlohmann::json& j) {
            SoundConfig c;
            c._volume = j.value("volume", 0.f);
            if (auto g = j.value("mixerGroup", std::string()); !g.empty()) c._mixerGroup = _mixer->FindGroup(g);
            if (auto s = j.value("mixerSnapshot", std::string()); !s.empty()) c._mixerSnapshot = _mixer->FindSnapshot(s);
            return c;
        };
        const nlohmann::json groups = doc.value("groups", nlohmann::json::object());
        for (auto& [name, g] : groups.items()) {
            auto id = engine::ParseEnumName<ESoundGroup>(name);
            if (!id) {
                engine::Log::Error("SoundsConfigs -> unknown sound group '{0}'", name);
                continue;
            }
            SoundGroup group;
            group._limitSources = g.value("limitSources", 3);
            group._soundConfig = readConfig(g);
            _soundGroupsConfigs[*id] = group;
        }
        // NONE is the fallback for groups without an entry, and OnStarted sizes the source pool by
        // it, so a document without it is refused.
        if (!_soundGroupsConfigs.count(ESoundGroup::NONE)) {
            error = "the group NONE is missing";
            return false;
        }
        auto& audio = engine::AudioSystem::Instance();
        const nlohmann::json sounds = doc.value("sounds", nlohmann::json::object());
        for (auto& [name, s] : sounds.items()) {
            auto id = engine::ParseEnumName<ESound>(name);
            if (!id) {
                engine::Log::Error("SoundsConfigs -> unknown sound '{0}'", name);
                continue;
            }
            auto item = std::make_shared<SoundItem>();
            item->_soundId = *id;
            if (auto clip = s.value("clip", std::string()); !clip.empty()) item->_audioClip = audio.LoadClip(clip);
            // A missing or unknown group name puts the sound in NONE.
            auto group = engine::ParseEnumName<ESoundGroup>(s.value("group", std::string("NONE")));
            item->_soundGroup = group ? *group : ESoundGroup::NONE;
            item->_soundConfig = readConfig(s);
            item->_delay = s.value("delay", 0.f);
            _sounds[*id] = item;
        }
        const nlohmann::json variants = doc.value("variants", nlohmann::json::object());
        for (auto& [name, list] : variants.items()) {
            auto id = engine::ParseEnumName<ESound>(name);
            if (!id) continue;
            VariantSoundItem v;
            for (auto& n : list)
                if (auto s = engine::ParseEnumName<ESound>(n.get<std::string>())) v._items.push_back(*s);
            _variantSounds[*id] = v;
        }
        // Registered last, so a document that failed above leaves no mixer behind in the audio
        // system.
        audio.AddMixer(_mixer);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Rebuilds each queue in document order, leaving out ids that have no sound entry. Calling it
// again starts the turns over.
void SoundsConfigs::Initialize() {
    for (auto& [id, v] : _variantSounds) {
        v._runtimeVariantSounds.clear();
        for (ESound s : v._items)
            if (_sounds.count(s)) v._runtimeVariantSounds.push_back(s);
    }
}

// Takes the front id and puts it at the back, so [a, b, c] gives a and leaves [b, c, a]. An id
// whose item is gone is not put back. The starting count bounds the loop, and an empty queue gives
// null.
std::shared_ptr<SoundItem> SoundsConfigs::GetNextSound(VariantSoundItem& variants) {
    int n = variants.Count();
    for (int i = 0; i < n; ++i) {
        ESound s = variants._runtimeVariantSounds.front();
        variants._runtimeVariantSounds.pop_front();
        auto it = _sounds.find(s);
        if (it != _sounds.end() && it->second) {
            variants._runtimeVariantSounds.push_back(s);
            return it->second;
        }
    }
    return nullptr;
}

// With canVariant true, each call moves the variant queue on by one, and the item returned may
// carry another _soundId than the one asked for. Without usable variants the sound's own entry is
// used, or null if it has none.
std::shared_ptr<SoundItem> SoundsConfigs::GetSoundItem(ESound sound, bool canVariant) {
    if (canVariant) {
        auto v = _variantSounds.find(sound);
        if (v != _variantSounds.end() && v->second.Count() > 0)
            if (auto item = GetNextSound(v->second)) return item;
    }
    auto it = _sounds.find(sound);
    return it == _sounds.end() ? nullptr : it->second;
}

// Reads the queue without turning it, so the list starts with the variant whose turn is next.
std::deque<std::shared_ptr<SoundItem>> SoundsConfigs::GetVariantSoundItems(ESound sound) {
    std::deque<std::shared_ptr<SoundItem>> out;
    auto v = _variantSounds.find(sound);
    if (v != _variantSounds.end())
        for (ESound s : v->second._runtimeVariantSounds)
            if (auto it = _sounds.find(s); it != _sounds.end() && it->second) out.push_back(it->second);
    // A sound without variants becomes a list of one; an unknown sound leaves the list empty.
    if (out.empty())
        if (auto item = GetSoundItem(sound, true)) out.push_back(item);
    return out;
}

// The result refers into the map or to a static object, so it is never dangling while the map
// keeps its entries. The static fallback serves configs that were not loaded from a document and
// may lack NONE.
const SoundGroup& SoundsConfigs::GetSoundGroup(ESoundGroup group) const {
    auto it = _soundGroupsConfigs.find(group);
    if (it != _soundGroupsConfigs.end()) return it->second;
    static const SoundGroup fallback{};
    auto none = _soundGroupsConfigs.find(ESoundGroup::NONE);
    return none != _soundGroupsConfigs.end() ? none->second : fallback;
}

const SoundGroup& SoundsConfigs::GetSoundGroup(const SoundItem& item) const { return GetSoundGroup(item._soundGroup); }

// Goes through the variant lookup, which turns the queue; that is why this overload is not const.
const SoundGroup& SoundsConfigs::GetSoundGroup(ESound sound) {
    auto item = GetSoundItem(sound, true);
    return item ? GetSoundGroup(*item) : GetSoundGroup(ESoundGroup::NONE);
}

// A group limit of 5 gives 5, while 0 gives the global _limitSources.
int SoundsConfigs::GetLimitSources(ESoundGroup group) const {
    int limit = GetSoundGroup(group)._limitSources;
    return limit > 0 ? limit : _limitSources;
}

// May return 0, meaning not set; only the item overload turns that into a usable volume.
float SoundsConfigs::GetVolume(ESoundGroup group) const { return GetVolume(GetSoundGroup(group)._soundConfig); }

// Own volume, then the group's, then 1. An item at 0 in a group at 0.6 plays at 0.6, and with both
// at 0 it plays at 1.
float SoundsConfigs::GetVolume(const SoundItem& item) const {
    if (item._soundConfig._volume > 0) return item._soundConfig._volume;
    float g = GetVolume(item._soundGroup);
    return g > 0 ? g : 1.f;
}

std::shared_ptr<engine::AudioMixerGroup> SoundsConfigs::GetAudioMixerGroup(ESoundGroup group) const {
    return GetSoundGroup(group)._soundConfig._mixerGroup;
}

// Null if neither the sound nor its group names a mixer group.
std::shared_ptr<engine::AudioMixerGroup> SoundsConfigs::GetAudioMixerGroup(const SoundItem& item) const {
    return item._soundConfig._mixerGroup ? item._soundConfig._mixerGroup : GetAudioMixerGroup(item._soundGroup);
}

std::shared_ptr<engine::AudioMixerSnapshot> SoundsConfigs::GetAudioMixerSnapshot(ESoundGroup group) const {
    return GetSoundGroup(group)._soundConfig._mixerSnapshot;
}

std::shared_ptr<engine::AudioMixerSnapshot> SoundsConfigs::GetAudioMixerSnapshot(const SoundItem& item) const {
    return item._soundConfig._mixerSnapshot ? item._soundConfig._mixerSnapshot : GetAudioMixerSnapshot(item._soundGroup);
}

// A snapshot holds volumes for several mixer groups, so starting one item can change how loud the
// others are. Without a snapshot the mixer stays as it is.
void SoundsConfigs::ActivateSnapshot(const SoundItem& item) const {
    auto snap = GetAudioMixerSnapshot(item);
    if (!snap) return;
    if (SoundManager::EnableLogs()) engine::Log::Info("SoundsConfigs -> ActivateSnapshot -> snapshot.name = '{0}'", snap->name());
    snap->TransitionTo(1.f);
}

}  // namespace game

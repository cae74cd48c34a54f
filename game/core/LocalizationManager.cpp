/*
 * Settles which language is in use and keeps the text package in step with it. The first read
 * takes the stored choice, with the detected device language as its default, lets a debug setting
 * override it and caches the outcome. Initialize pushes that language into the package; later
 * switches go through SetLanguage, which stores the choice, switches the package and then raises
 * the event. Text lookups use whatever language the package has current. The static methods share
 * one state object fetched from the current runtime.
 */
#include "game/core/LocalizationManager.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/PrefsManager.h"
#include "game/dev/DebugProperties.h"
#include "platform/localization/LocalizationSource.h"

namespace game {
namespace {

struct LocalizationState {
    // None means not decided yet; the next CurrentLanguage call fills it in.
    ELanguage _currentLanguage = ELanguage::None;
    std::string systemLanguageOverride;
    platform::LocalizationSource source;
    bool sourceLoaded = false;
    engine::Event<ELanguage> onLanguageChanged;
};

// Looked up at each use and not kept in a static, so the state follows the current runtime.
LocalizationState& S() { return engine::Runtime::Current().Singletons().Get<LocalizationState>(); }

std::string SystemLanguage() {
    auto& s = S();
    return s.systemLanguageOverride.empty() ? engine::Application::systemLanguage() : s.systemLanguageOverride;
}

ELanguage Detect() {
    std::string code = SystemLanguage();
    // The comparison is exact and the first matching row wins: "uk" gives Russian, while "uk-UA"
    // would match nothing.
    for (auto& [lang, codes] : LocalizationManager::_languagesSystem())
        for (auto& c : codes)
            if (c == code) return lang;
    // English has no row in the table; it is the answer for every unlisted code, such as "de".
    return ELanguage::English;
}

}  // namespace

const std::map<ELanguage, std::string>& LocalizationManager::_languagesStrings() {
    // The names are the ones the package is asked for in SetLanguage, so they must match its own
    // language names.
    static const std::map<ELanguage, std::string> table = {
        {ELanguage::None, "English"}, {ELanguage::Russian, "Russian"}, {ELanguage::English, "English"}, {ELanguage::Spanish, "Spanish"}};
    return table;
}

const std::vector<std::pair<ELanguage, std::vector<std::string>>>& LocalizationManager::_languagesSystem() {
    // Device languages by code: Russian, Belarusian and Ukrainian read Russian; Spanish reads Spanish.
    static const std::vector<std::pair<ELanguage, std::vector<std::string>>> table = {
        {ELanguage::Russian, {"ru", "be", "uk"}}, {ELanguage::Spanish, {"es"}}};
    return table;
}

platform::LocalizationSource& LocalizationManager::Source() {
    auto& s = S();
    if (!s.sourceLoaded) {
        // Set before the load, so the folder is tried once even when it yields nothing.
        s.sourceLoaded = true;
        auto folder = std::filesystem::path(engine::Runtime::Current().Assets().Root()) / "Localization";
        s.source.LoadFolder(folder.string());
    }
    return s.source;
}

// Matters only when detection runs again; a language already cached stays.
void LocalizationManager::SetSystemLanguageOverride(const std::string& code) { S().systemLanguageOverride = code; }

ELanguage LocalizationManager::CurrentLanguage() {
    auto& s = S();
    if (s._currentLanguage == ELanguage::None) {
        ELanguage detected = Detect();
        const int stored = PrefsManager::GetInt(EPrefsKey::locale, static_cast<int>(detected), false);
        s._currentLanguage = static_cast<ELanguage>(stored);
        // None has a row in the table, so the count alone would let it through; it needs its own
        // test.
        if (_languagesStrings().count(s._currentLanguage) == 0 || s._currentLanguage == ELanguage::None) {
            engine::Log::Warning("LocalizationManager -> CurrentLanguage -> stored locale '{0}' is no language, '{1}' used",
                                 stored, engine::EnumToString(detected));
            s._currentLanguage = detected;
        }
        ELanguage forced = DebugProperties::Language().Value();
        // Applied last, so the debug choice wins over both the stored and the detected language.
        if (forced != ELanguage::None) s._currentLanguage = forced;
    }
    return s._currentLanguage;
}

// Changes the cache and the preference only. The package and the listeners are left alone;
// SetLanguage does the full switch.
void LocalizationManager::SetCurrentLanguage(ELanguage language) {
    S()._currentLanguage = language;
    if (language == ELanguage::None) {
        // "No language yet" is never a stored choice: clear it, so the next read detects again.
        PrefsManager::DeleteKey(EPrefsKey::locale, "", false, true);
        return;
    }
    PrefsManager::SetInt(EPrefsKey::locale, static_cast<int>(language), false, true);
}

std::string LocalizationManager::CurrentLanguageString() { return Source().CurrentLanguage(); }
std::string LocalizationManager::CurrentLanguageCodeString() { return Source().CurrentLanguageCode(); }

void LocalizationManager::Initialize() {
    // The code is read when the provider is called, so it follows later switches.
    PrefsManager::SetUserIdProvider([] { return LocalizationManager::CurrentLanguageCodeString(); });
    // Without force the call would return early, as the language equals the current one, and the
    // package would never be set.
    SetLanguage(CurrentLanguage(), true);
}

void LocalizationManager::SetLanguage(ELanguage lang, bool force) {
    auto& table = _languagesStrings();
    auto row = table.find(lang);
    if (row == table.end()) return;
    if (lang == CurrentLanguage() && !force) return;
    SetCurrentLanguage(lang);
    auto name = table.find(S()._currentLanguage);
    if (name == table.end()) return;
    auto& src = Source();
    // A language the package lacks leaves its current one in place; the choice is stored and the
    // event raised all the same.
    if (src.HasLanguage(name->second)) src.SetCurrentLanguage(name->second);
    // Raised last, so listeners that fetch texts already get the new language.
    S().onLanguageChanged.Invoke(lang);
}

engine::Event<ELanguage>& LocalizationManager::OnLanguageChanged() { return S().onLanguageChanged; }

void LocalizationManager::SwitchLanguage(bool) {
    // Every language other than Russian switches to Russian, so Spanish goes to Russian and then
    // to English.
    SetLanguage(CurrentLanguage() == ELanguage::Russian ? ELanguage::English : ELanguage::Russian, false);
}

std::string LocalizationManager::GetTermWithGroup(const std::string& key, ELocalizationGroup group) {
    if (group == ELocalizationGroup::Default) return key;
    return engine::EnumToString(group) + "/" + key;
}

std::string LocalizationManager::GetLocalization(ELocalizationItem item, ELocalizationGroup group) {
    return GetLocalization(engine::EnumToString(item), group);
}

std::string LocalizationManager::GetLocalization(const std::string& key, ELocalizationGroup group) {
    auto text = Source().GetTranslation(GetTermWithGroup(key, group));
    // A missing translation shows the bare key, without its group prefix.
    return text ? *text : key;
}

std::string LocalizationManager::GetLocalization(const std::string& key, ELocalizationGroup group,
                                                 const std::map<std::string, std::string>& parameters) {
    // Parameters are also filled into the key when it stands in for a missing text.
    return platform::LocalizationSource::ApplyParameters(GetLocalization(key, group), parameters);
}

}  // namespace game

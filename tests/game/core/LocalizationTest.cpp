/*
 * Checks how the current language is chosen and what follows from it: texts, per-user preference
 * keys and the visibility of scene objects. A forced debug language beats the stored locale, which
 * beats the device language, and Initialize writes its choice back to the preferences. Tests that
 * call Initialize therefore set the device override, and any stored or forced value, before it.
 * SetLanguage changes the choice afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefsManager.h"
#include "game/core/SceneObjectLocalization.h"
#include "game/dev/DebugProperties.h"
#include "platform/localization/LocalizationSource.h"
#include "support/TestRuntime.h"

using game::ELanguage;
using game::ELocalizationGroup;
using game::EPrefsKey;
using game::LocalizationManager;
using game::PrefsManager;

using LocalizationTest = testing_support::RuntimeTest;

TEST_F(LocalizationTest, LanguageFromDevicePlayerAndSwitch) {
    struct Case {
        std::string device;
        int stored;  // -1: nothing stored
        ELanguage forced;
        ELanguage expected;
    };
    // The first three rows leave the device to decide: "uk" maps to Russian, and "de" falls back
    // to English. In the last two the device says "ru", but a stored 3 reads as Spanish, and a
    // forced English wins over that stored 3.
    const Case cases[] = {
        {"uk", -1, ELanguage::None, ELanguage::Russian},
        {"de", -1, ELanguage::None, ELanguage::English},
        {"es", -1, ELanguage::None, ELanguage::Spanish},
        {"ru", 3, ELanguage::None, ELanguage::Spanish},
        {"ru", 3, ELanguage::English, ELanguage::English},
    };
    for (auto& c : cases) {
        // A runtime of its own for each row: Initialize stores its choice, so the Russian of the
        // first row would otherwise decide the second.
        testing_support::TestRuntime fresh;
        LocalizationManager::SetSystemLanguageOverride(c.device);
        if (c.stored >= 0) PrefsManager::SetInt(EPrefsKey::locale, c.stored, false, true);
        game::DebugProperties::Language().SetValue(c.forced);
        LocalizationManager::Initialize();
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.expected) << c.device;
        // Locale is read without the user id, since the per-user prefix is itself the language
        // code. The default of -1 makes the check fail if Initialize stored nothing.
        EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::locale, -1, false), static_cast<int>(c.expected)) << c.device;
    }
}

TEST_F(LocalizationTest, SetLanguageNoneClearsTheChoiceSoTheDeviceDecidesAgain) {
    LocalizationManager::SetSystemLanguageOverride("ru");
    LocalizationManager::SetLanguage(ELanguage::Spanish, false);
    EXPECT_EQ(LocalizationManager::CurrentLanguageCodeString(), "es");
    LocalizationManager::SetLanguage(ELanguage::None, false);
    // None removes the key instead of storing a number for None, so the next choice finds nothing
    // stored and turns to the device's "ru".
    EXPECT_FALSE(PrefsManager::HasKey(EPrefsKey::locale, "", false));
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), ELanguage::Russian);
}

TEST_F(LocalizationTest, TermsAndMissingTranslations) {
    LocalizationManager::SetSystemLanguageOverride("en");
    LocalizationManager::Initialize();
    EXPECT_EQ(LocalizationManager::GetLocalization(game::ELocalizationItem::Continue), "Continue");
    // A term is the group, a slash and the name. When it has no translation, the text shown is the
    // bare name without the group.
    EXPECT_EQ(LocalizationManager::GetTermWithGroup("loc_3_name", ELocalizationGroup::Locations), "Locations/loc_3_name");
    EXPECT_EQ(LocalizationManager::GetLocalization("loc_3_name", ELocalizationGroup::Locations), "loc_3_name");
    LocalizationManager::SetLanguage(ELanguage::Russian, false);
    EXPECT_EQ(LocalizationManager::GetLocalization("Yes"), "Да");
    // The pairs fill the named placeholders of the translated text: h becomes 2 and m becomes 5.
    EXPECT_EQ(LocalizationManager::GetLocalization("TEXTS_TimerHM", ELocalizationGroup::Default, {{"h", "2"}, {"m", "5"}}),
              "2 ч 5 мин");
    EXPECT_EQ(LocalizationManager::CurrentLanguageCodeString(), "ru");
}

TEST_F(LocalizationTest, PerUserKeysUseTheLanguageCode) {
    LocalizationManager::SetSystemLanguageOverride("es");
    LocalizationManager::Initialize();
    // The language code serves as the user id, so "es", the separator, loc and the postfix 3 make
    // up the key.
    EXPECT_EQ(PrefsManager::GetKey(EPrefsKey::loc, true, "3"), "es_loc3");
}

TEST_F(LocalizationTest, SceneObjectsFollowTheLanguage) {
    LocalizationManager::SetSystemLanguageOverride("es");
    LocalizationManager::Initialize();
    auto* holder = engine::GameObject::Create("Holder");
    auto* en = engine::GameObject::Create("En", holder);
    auto* ru = engine::GameObject::Create("Ru", holder);
    auto* loc = holder->AddComponent<game::SceneObjectLocalization>();
    // Spanish is left out on purpose, to reach the English fallback while the current language is
    // Spanish.
    loc->objects = {{ELanguage::English, en}, {ELanguage::Russian, ru}};
    rt->Frames(1);  // no Spanish object: English shows
    EXPECT_TRUE(en->activeSelf());
    EXPECT_FALSE(ru->activeSelf());
    // Called on the component, not on the manager; the objects switch at once, with no frame in
    // between.
    loc->SetLanguage(ELanguage::Russian);
    EXPECT_FALSE(en->activeSelf());
    EXPECT_TRUE(ru->activeSelf());
}

/*
 * Runs the sound manager on a small inline config and checks which audio sources are in use, free
 * or looping as sounds start and end. The fixture builds the manager inside a scene and gives it a
 * template source and the parsed config before the first frame. Effects are followed through the
 * per-group source counts and the end callbacks, music through the looping source of each music
 * group. Time moves only when a test runs frames, so delays and clip ends fall at known points.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/AppEventsController.h"
#include "game/core/GameStateController.h"
#include "game/core/PrefsManager.h"
#include "game/core/SoundManager.h"
#include "support/TestRuntime.h"

using game::ESound;
using game::ESoundGroup;
using game::SoundManager;

namespace {

// Three button sounds of 1 s in a group limited to 3 sources; a variant set a, b, c.
nlohmann::json TestConfig() {
    // The button_click variants name word_error, which has no entry under sounds; the variants
    // test relies on that gap.
    return nlohmann::json::parse(R"({
      "limitSources": 3,
      "mixer": {"groups": [{"name": "Music"}, {"name": "Effects"}],
                "snapshots": [{"name": "Menu", "volumes": {"Music": 1}}, {"name": "Game", "volumes": {"Music": 0.5}}]},
      "groups": {"NONE": {"limitSources": 2}, "BUTTONS": {"limitSources": 3, "volume": 0.5, "mixerGroup": "Effects"},
                 "MUSIC_MENU": {"limitSources": 1, "mixerSnapshot": "Menu"},
                 "MUSIC_GAME": {"limitSources": 1, "mixerSnapshot": "Game"}},
      "sounds": {"button_click": {"clip": "button_click", "group": "BUTTONS"},
                 "check_box_click": {"clip": "check_box_click", "group": "BUTTONS"},
                 "button_close_click": {"clip": "button_close_click", "group": "BUTTONS"},
                 "button_buy_gold": {"clip": "button_buy_gold", "group": "BUTTONS", "delay": 0.5},
                 "menu_music": {"clip": "menu_music", "group": "MUSIC_MENU"},
                 "menu_music_1": {"clip": "menu_music_1", "group": "MUSIC_MENU"},
                 "game_music": {"clip": "game_music", "group": "MUSIC_GAME"}},
      "variants": {"button_click": ["button_click", "word_error", "check_box_click", "button_close_click"],
                   "menu_music": ["menu_music", "menu_music_1"]}
    })");
}

class SoundManagerTest : public testing_support::RuntimeTest {
protected:
    SoundManager* sm = nullptr;
    void SetUp() override {
        RuntimeTest::SetUp();
        // The game state is set up before the scene, since the music played later depends on it.
        game::GameStateController::Instance()->Initialize();
        auto& scenes = rt->runtime().Scenes();
        scenes.RegisterScene("S", [this](engine::Scene& s) {
            auto* root = engine::GameObject::CreateInScene("SoundManager", s);
            auto* tmpl = engine::GameObject::CreateInScene("Template", s);
            auto* src = tmpl->AddComponent<engine::AudioSource>();
            sm = root->AddComponent<SoundManager>();
            sm->_baseAudioSource = src;
            auto cfg = std::make_unique<game::SoundsConfigs>();
            std::string error;
            // ASSERT_TRUE inside a lambda leaves only the lambda: a parse error is reported, but
            // SetUp still goes on, with no config assigned.
            ASSERT_TRUE(cfg->FromJson(TestConfig(), error)) << error;
            sm->_soundsConfigs = std::move(cfg);
        });
        scenes.LoadScene("S");
        // One frame lets the manager start, now that its template and config are in place.
        rt->Frames(1);
    }
};
}  // namespace

// The 2 comes from limitSources of the NONE group, not from the top-level limit of 3.
TEST_F(SoundManagerTest, StartMakesTheDefaultGroupsSources) { EXPECT_EQ(sm->FreeSourceCount(), 2u); }

TEST_F(SoundManagerTest, FourthEffectOfAGroupTakesOverTheOldest) {
    sm->PlaySound(ESound::check_box_click, -1, 0, false);
    sm->PlaySound(ESound::button_close_click, -1, 0, false);
    sm->PlaySound(ESound::check_box_click, -1, 0, false);
    EXPECT_EQ(sm->UsedSourceCount(ESoundGroup::BUTTONS), 3u);
    // Counted with the group already full at 3, so the next sound shows whether a new source is
    // made or an old one taken over.
    size_t sourcesBefore = sm->gameObject()->GetComponentsInChildren<engine::AudioSource>().size();
    sm->PlaySound(ESound::button_close_click, -1, 0, false);
    EXPECT_EQ(sm->UsedSourceCount(ESoundGroup::BUTTONS), 3u);
    EXPECT_EQ(sm->gameObject()->GetComponentsInChildren<engine::AudioSource>().size(), sourcesBefore);
    // Every source comes back once when the clips end; none is queued twice.
    rt->RunFor(3.0);
    // Three seconds outlast the 1 s clips, so the group must be empty again.
    EXPECT_EQ(sm->UsedSourceCount(ESoundGroup::BUTTONS), 0u);
    EXPECT_EQ(sm->FreeSourceCount(), sourcesBefore - 1);  // every made source is free once (less the template)
}

TEST_F(SoundManagerTest, SoundOffPlaysNothingAndNeverCallsBack) {
    sm->SetSoundOn(false);
    // The switch is also written to the preferences. The default passed here is true, so false can
    // only be the stored value.
    EXPECT_FALSE(game::PrefsManager::GetBool(game::EPrefsKey::settings_sound, true, false));
    bool called = false;
    sm->PlaySound(ESound::check_box_click, -1, 0, false, [&] { called = true; });
    // Long enough for the clip to have ended, had it played; otherwise a late callback could slip
    // past the check.
    rt->RunFor(3.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(sm->UsedSourceCount(ESoundGroup::BUTTONS), 0u);
}

TEST_F(SoundManagerTest, VariantsPlayInTurnAndMissingOnesLeave) {
    auto* cfg = sm->_soundsConfigs.get();
    std::vector<ESound> got;
    // Four requests over three usable variants: click, check box, close, then click again. The
    // unknown word_error is skipped without using up a turn.
    for (int i = 0; i < 4; ++i) got.push_back(cfg->GetSoundItem(ESound::button_click, true)->_soundId);
    EXPECT_EQ(got, (std::vector<ESound>{ESound::button_click, ESound::check_box_click, ESound::button_close_click,
                                         ESound::button_click}));
    // The unknown entry is gone from the set itself, so later rounds don't meet it again.
    EXPECT_EQ(cfg->_variantSounds[ESound::button_click].Count(), 3);
}

TEST_F(SoundManagerTest, DelayMinusOneUsesTheItemsDelay) {
    bool done = false;
    sm->PlaySound(ESound::button_buy_gold, -1, -1, false, [&] { done = true; });
    // While the 0.5 s delay runs, the waiting sound does not count as using a source of its group.
    EXPECT_EQ(sm->UsedSourceCount(ESoundGroup::BUTTONS), 0u);
    // 0.6 s is just past the delay and well before the clip ends at about 1.5 s.
    rt->RunFor(0.6);
    EXPECT_EQ(sm->UsedSourceCount(ESoundGroup::BUTTONS), 1u);
    sm->PlaySound(ESound::check_box_click, -1, 0, false);
    EXPECT_EQ(sm->UsedSourceCount(ESoundGroup::BUTTONS), 2u);
    rt->RunFor(3.0);
    EXPECT_TRUE(done);
}

TEST_F(SoundManagerTest, MusicFollowsTheStateAndRestartsAfterSwitchingBackOn) {
    auto* menu = sm->GetMusicAudioSource(ESoundGroup::MUSIC_MENU);
    SoundManager::CheckCurrentMusic(false);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsLooping());
    auto first = menu->CurrentSound;
    ASSERT_TRUE(first);
    // First in the menu_music variant list, so a fresh playlist begins there.
    EXPECT_EQ(first->_soundId, ESound::menu_music);
    rt->RunFor(0.5);
    double pos = menu->Source()->time();
    SoundManager::CheckCurrentMusic(false);  // same playlist: no restart
    // A restart would put the position back near 0, below the value read after half a second of
    // play.
    EXPECT_GE(menu->Source()->time(), pos);

    // No CheckCurrentMusic call follows: the event alone has to move the game state and start the
    // other group's music.
    game::AppEventsController::LogAction(game::EAppEvent::GamePlayEnable);
    auto* gameMusic = sm->GetMusicAudioSource(ESoundGroup::MUSIC_GAME);
    EXPECT_TRUE(gameMusic->IsLooping());

    sm->SetMusicOn(false);
    EXPECT_FALSE(gameMusic->IsLooping());
    rt->RunFor(0.2);
    sm->SetMusicOn(true);
    EXPECT_TRUE(gameMusic->IsLooping());
    // Switching music back on starts the track from the beginning instead of resuming where it
    // stopped.
    EXPECT_NEAR(gameMusic->Source()->time(), 0.0, 1e-6);
}

/*
 * Fills one chapter row from the player's progress and pays the chapter's reward. Init compares
 * the chapter with the current location and switches the row's looks, pictures and button to
 * match. Start connects the button to TakeReward, which asks CanTake again before it changes the
 * wallet. Init has to run first, since it supplies the chapter number and the location controller
 * the other methods read.
 */
#include "game/locations/UIStoryChapterItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ELocalizationGroup.h"
#include "game/core/LocalizationManager.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/rewards/ERewardsReason.h"
#include "game/screens/UIGameManager.h"

namespace game {

namespace {

// Does nothing for an empty reference, so a row may lack some of its parts.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}

}  // namespace

std::string UIStoryChapterItem::TitleOf(int chapter) {
    const std::string name =
        LocalizationManager::GetLocalization(LocationItem::NameLocalizationKeyByIndex(chapter), ELocalizationGroup::Locations);
    // The localized pattern takes the chapter number as "0" and the location's name as "1".
    return LocalizationManager::GetLocalization("STORY_CHAPTER", ELocalizationGroup::Default,
                                                {{"0", std::to_string(chapter)}, {"1", name}});
}

void UIStoryChapterItem::Start() {
    // The flag keeps a second call from adding a second listener, which would run TakeReward twice
    // for one tap.
    if (_bound || !_takeRewardButton) return;
    _bound = true;
    engine::Ref<UIStoryChapterItem> self(this);
    _takeRewardButton->onClick.AddListener(this, [self] {
        if (auto* row = self.get()) row->TakeReward();
    });
}

std::string UIStoryChapterItem::Look() const {
    // Without a controller the current location counts as -1, so chapters from 1 up look closed.
    const int current = _locationDataController ? _locationDataController->CurrentLocationId() : -1;
    if (_chapterIndex < current) return "done";
    if (_chapterIndex == current) return "current";
    return "closed";
}

bool UIStoryChapterItem::CanTake() const {
    if (!_locationDataController) return false;
    const int current = _locationDataController->CurrentLocationId();
    // With location 3 current, chapters 1 and 2 can pay if not yet taken; chapter 3 pays only once
    // the player has moved past it.
    return _chapterIndex >= 1 && _chapterIndex < current && !_locationDataController->GotRewardForLocation(_chapterIndex);
}

void UIStoryChapterItem::Init(int chapter, LocationDataController* locationDataController) {
    _chapterIndex = chapter;
    _locationDataController = locationDataController;
    const int current = locationDataController ? locationDataController->CurrentLocationId() : -1;
    const bool taken = locationDataController && locationDataController->GotRewardForLocation(chapter);
    const bool finished = chapter < current;
    SetActive(_statusDoneBackObject, finished);
    SetActive(_statusInprocessBackObject, chapter == current);
    SetActive(_statusClosedBackObject, chapter > current);
    if (engine::RectTransform* back = _backRectTransform.get()) {
        // The height is remembered on the first Init, because the row is set up again at later
        // shows. A 140 high first row becomes 168 each time; scaling the present height would make
        // it 201.6 the second time.
        if (_templateHeight <= 0) _templateHeight = back->sizeDelta().y;
        if (chapter == 1) back->set_sizeDelta({back->sizeDelta().x, _templateHeight * FirstChapterHeight});
    }
    SetActive(_activeButton, !taken && finished);
    // Only a finished chapter not yet taken pays; the disabled looks of the others take no tap.
    if (auto* button = _takeRewardButton.get()) button->set_interactable(!taken && finished);
    SetActive(_inactiveButton, chapter >= current);
    SetActive(_signCheckObject, taken && finished);
    // A taken reward shows the tick in place of the whole reward panel, while an unfinished
    // chapter keeps the panel with its disabled look.
    SetActive(_rewardPanel, !(taken && finished));
    if (auto* title = _chapterlLocalizationParams.get()) title->text = TitleOf(chapter);
    const bool hasPicture = chapter <= LocationDataController::LastLocation;
    // Chapter 1 uses entry 0. The bounds are checked because the list may hold fewer names than
    // there are chapters.
    const std::string sprite = hasPicture && chapter >= 1 && static_cast<size_t>(chapter) <= _locSprites.size()
                                   ? _locSprites[static_cast<size_t>(chapter - 1)]
                                   : std::string();
    if (auto* reached = _activeLocImage.get()) {
        // The current chapter already shows the reached picture; only later ones use the other
        // image.
        reached->gameObject()->SetActive(hasPicture && chapter <= current);
        reached->sprite = sprite;
    }
    if (auto* unreached = _inactiveLocImage.get()) {
        unreached->gameObject()->SetActive(hasPicture && chapter > current);
        unreached->sprite = sprite;
    }
    // A chapter past the last location has no picture, so both images are off and the placeholder
    // takes their place.
    SetActive(_closedLocationGO, !hasPicture);
}

void UIStoryChapterItem::TakeReward() {
    if (!CanTake()) {
        engine::Log::Warning("UIStoryChapterItem -> TakeReward -> chapter {0} pays nothing now", _chapterIndex);
        return;
    }
    // Checked before anything changes, so without a wallet the chapter is not marked and can be
    // taken later.
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    if (!wallet) {
        engine::Log::Error("UIStoryChapterItem -> TakeReward -> no wallet; chapter {0} stays to take", _chapterIndex);
        return;
    }
    bool kept = false;
    {
        // The gems and the taken chapter go in together: after a kill both are there or neither.
        PrefsTransactionScope grant;
        wallet->ChangeGemsCount(RewardGems, true, true, ERewardsReason::location_reward, "");
        _locationDataController->GotRewardFoLocation(_chapterIndex);
        // The loaded games are saved inside the scope too, after the gems and the mark have
        // changed, so their saves belong to the same commit.
        for (GameDataController* root : GameDataController::LoadedControllers())
            GameDataController::SaveData(GameDataController::GetCurrentStateSaveString(root), root->InstanceGameMode());
        kept = grant.Commit();
    }
    if (!kept) engine::Log::Error("UIStoryChapterItem -> TakeReward -> chapter {0} was not kept", _chapterIndex);
    // Gives the row the look Init gives a taken chapter, without setting it up again.
    if (auto* button = _takeRewardButton.get()) button->set_interactable(false);
    SetActive(_activeButton, false);
    SetActive(_rewardPanel, false);
    SetActive(_signCheckObject, true);
    engine::Log::Info("UIStoryChapterItem -> TakeReward -> chapter {0}: {1} gems", _chapterIndex, RewardGems);
    if (auto* field = UIGameManager::Instance()) {
        // The flight starts at the reward panel, or at the row itself when there is no panel. It
        // is given FlyingGems, 5, which is separate from the 20 paid above.
        engine::Vector3 at = gameObject()->transform()->position();
        if (auto* panel = _rewardPanel.get()) at = panel->transform()->position();
        field->SetFlyingRewards(EInventoryItem::GEM, FlyingGems, at);
    }
}

}  // namespace game

/*
 * Builds the level-start splash and runs it from the first fade to hiding. BuildTemplate makes the
 * object tree and hands its parts to the component; Show fills in the texts, starts the fades and
 * launches ShowRoutine, which polls two flags. One, _allowSkip, comes from the loader through Show
 * or SetAllowSkip; the other, _skipTapped, from a tap or a timer. Both must be set before the load
 * callback runs and the splash hides. An instance that is a resources wrapper forwards Show and
 * SetAllowSkip to the real screen.
 */
#include "game/screens/LevelStartInfoUI.h"

#include "game/dev/UIDevHelpers.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/core/AppEventsController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/RoutineExecutor.h"
#include "game/locations/LocationItem.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/GameEventData.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Color kBack{0.16f, 0.20f, 0.36f, 1};
constexpr engine::Color kRays{1.0f, 0.86f, 0.52f, 0.08f};
constexpr engine::Color kTitleColor{1.0f, 0.95f, 0.82f, 1};
constexpr engine::Color kChapterTag{0.98f, 0.70f, 0.30f, 1};
constexpr engine::Color kChapterText{0.30f, 0.17f, 0.08f, 1};
constexpr engine::Color kHintColor{0.80f, 0.84f, 0.95f, 0.9f};
constexpr float kTitleY = 180;
constexpr float kChaptersY = -110;
constexpr engine::Vector2 kChapterSize{300, 110};
constexpr float kChapterGap = 330;

// Starts a tween that brings the group to full alpha. The alpha is zeroed here, outside the tween,
// so the group is hidden during the delay as well. The getter and setter hold a Ref and test it,
// so a group destroyed in mid-fade is not touched.
engine::Tween FadeGroup(engine::CanvasGroup* group, float duration, float delay) {
    engine::Ref<engine::CanvasGroup> ref(group);
    group->alpha = 0;
    return engine::Tweens::Fade([ref] { return ref ? ref->alpha : 0.f; },
                                [ref](float a) {
                                    if (ref) ref->alpha = a;
                                },
                                1, duration)
        .SetDelay(delay)
        .SetTarget(group);
}

}  // namespace

engine::GameObject* LevelStartInfoUI::BuildTemplate(engine::GameObject* parent) {
    auto* root = ScreenBuild::Stretch("LevelStartInfoUI", parent)->gameObject();
    // Stays inactive until the end, so the component does not wake before the builder has set its
    // fields.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = RESOURCE.sortOrder;
    canvas->overrideSorting = true;
    auto* input = root->AddComponent<engine::CanvasGroup>();

    auto* back = ScreenBuild::Stretch("Back", root)->gameObject()->AddComponent<engine::Image>();
    back->color = kBack;
    back->raycastTarget = false;

    auto* rays = ScreenBuild::Stretch("Rays", root);
    auto* raysGroup = rays->gameObject()->AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < 3; ++i) {
        const float size = 700.f + i * 420.f;
        ScreenBuild::Picture("Ring" + std::to_string(i + 1), rays->gameObject(), {0.5f, 0.5f}, {0, kTitleY - 60},
                             {size, size}, "circle", kRays);
    }

    auto* name = ScreenBuild::Box("ChapterName", root, {0.5f, 0.5f}, {0, kTitleY}, {1000, 260});
    auto* nameGroup = name->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* title = ScreenBuild::Label(name->gameObject(), "", 100, kTitleColor);

    auto* chapters = ScreenBuild::Box("Chapters", root, {0.5f, 0.5f}, {0, kChaptersY}, {1000, 140});
    auto* chaptersGroup = chapters->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* chapterPanel = ScreenBuild::Stretch("ChapterPanel", chapters->gameObject());
    std::vector<engine::Ref<LocalizationParamsManager>> params;
    for (int i = 0; i < 3; ++i) {
        auto* tag = ScreenBuild::Picture("Chapter" + std::to_string(i + 1), chapterPanel->gameObject(), {0.5f, 0.5f},
                                         {(i - 1) * kChapterGap, 0}, kChapterSize, "rounded", kChapterTag);
        auto* label = ScreenBuild::Label(tag->gameObject(), "", 50, kChapterText);
        auto* manager = label->gameObject()->AddComponent<LocalizationParamsManager>();
        manager->key = "LevelStart_Chapter";
        manager->target = label;
        params.emplace_back(manager);
    }
    auto* eventPanel = ScreenBuild::Stretch("EventChapterPanel", chapters->gameObject());
    auto* eventTag = ScreenBuild::Picture("EventTag", eventPanel->gameObject(), {0.5f, 0.5f}, {0, 0}, {620, 110},
                                          "rounded", kChapterTag);
    ScreenBuild::Label(eventTag->gameObject(), LocalizationManager::GetLocalization("LevelStart_Event"), 50,
                       kChapterText);

    // The whole splash takes the tap.
    auto* skip = ScreenBuild::Stretch("SkipButton", root);
    auto* skipImage = skip->gameObject()->AddComponent<engine::Image>();
    // Fully transparent: the image gives the button a surface over the whole splash and is not
    // meant to be seen.
    skipImage->color = engine::Color(0, 0, 0, 0);
    auto* skipButton = skip->gameObject()->AddComponent<engine::Button>();
    auto* hint = ScreenBuild::Box("Hint", skip->gameObject(), {0.5f, 0}, {0, 220}, {900, 80});
    ScreenBuild::Label(hint->gameObject(), LocalizationManager::GetLocalization("LevelStart_TapToSkip"), 44, kHintColor,
                       false);

    auto* screen = root->AddComponent<LevelStartInfoUI>();
    screen->_mainSceneObject = root;
    screen->_canvas = canvas;
    screen->_graphicRaycaster = input;
    screen->_backImage = back;
    screen->_levelNameText = title;
    screen->_chapterPanel = chapterPanel->gameObject();
    screen->_eventChapterPanel = eventPanel->gameObject();
    screen->_localizationParamsManagers = std::move(params);
    screen->_skipButton = skipButton;
    screen->_chapterNameAnimTarget = nameGroup;
    screen->_chaptersAnimTarget = chaptersGroup;
    screen->_raysAnimTarget = raysGroup;
    root->SetActive(true);
    return root;
}

void LevelStartInfoUI::OnStarted() {
    if (IsResourcesWrapper()) return;
#if BRINDLEMOOR_DEV_TOOLS
    if (_mainSceneObject) UIDevHelpers::Place(_mainSceneObject.get());
#endif
    if (auto* skip = _skipButton.get()) {
        engine::Ref<LevelStartInfoUI> self(this);
        skip->onClick.AddListener(this, [self] {
            if (self) self->OnSkipClick();
        });
    }
}

void LevelStartInfoUI::Show(EGameMode gameMode, const LocationItem* locationItem, bool allowSkip,
                            Action invokeCallback, Action finishCallback) {
    if (IsResourcesWrapper()) {
        LevelStartInfoUI* registered = ScreenSingletonSlot<LevelStartInfoUI>::Registered();
        // Load is needed when nothing is registered yet, or when the slot holds this wrapper or
        // another one. A real screen already in the slot is used as it is.
        if (!registered || registered == this || registered->IsResourcesWrapper()) Load();
        LevelStartInfoUI* target = Instance();
        // Running the callback here keeps the game's load from waiting for a splash that cannot
        // appear.
        if (!target || target->IsResourcesWrapper()) {
            engine::Log::Error("LevelStartInfoUI -> Show -> the splash did not load; going on without it");
            if (invokeCallback) invokeCallback();
            return;
        }
        target->Show(gameMode, locationItem, allowSkip, std::move(invokeCallback), std::move(finishCallback));
        return;
    }
    IScreen::Show(true, false);

    std::string key;
    ELocalizationGroup group = ELocalizationGroup::Default;
    int index = 0;
    // A location gives both the title and a chapter index. Without one the title comes from the
    // active event, and with neither the key stays empty and the title is blank.
    if (locationItem) {
        key = locationItem->NameLocalizationKey();
        group = ELocalizationGroup::Locations;
        index = locationItem->LocationIndex();
    } else if (auto* events = GameEventsConfig::Instance()) {
        if (GameEventData* active = events->GetActiveGameEvent()) key = active->EventStartName();
    }
    SetLocationInfo(key, group);
    // The index is the first label's number: 7 gives 7, 8 and 9. At 0, whether for lack of a
    // location or from the location itself, the labels are left alone and the event panel takes
    // the place of the chapter panel.
    if (index != 0)
        for (size_t i = 0; i < _localizationParamsManagers.size(); ++i)
            if (auto* manager = _localizationParamsManagers[i].get())
                manager->SetParameterValue("0", std::to_string(index + static_cast<int>(i)), true);
    if (auto* panel = _chapterPanel.get()) panel->SetActive(index != 0);
    if (auto* panel = _eventChapterPanel.get()) panel->SetActive(index == 0);

    // Cleared for each showing, so WasSkipped speaks of the latest one. A tap sets it; the timer
    // does not.
    _wasSkipped = false;
    if (auto* skip = _skipButton.get()) skip->set_enabled(true);
    _allowSkip = allowSkip;

    // With the default timings the fades overlap: the name runs from 0 to 0.5 s, the chapters from
    // 0.2 to 0.7 s and the rays from 0.5 to 1.0 s.
    if (auto* g = _chapterNameAnimTarget.get()) FadeGroup(g, _chapterNameFadeDuration, _chapterNameFadeDelay);
    if (auto* g = _chaptersAnimTarget.get()) FadeGroup(g, _chaptersFadeDuration, _chaptersFadeDelay);
    if (auto* g = _raysAnimTarget.get()) FadeGroup(g, _raysFadeDuration, _raysFadeDelay);

    StartCoroutine(ShowRoutine(std::move(invokeCallback)));
}

// Waits for permission first and then for the end signal, looking every 0.1 s. The timer runs from
// the start of the routine, not from the permission: allowed at 1 s with no tap, the splash ends
// near 2.5 s; allowed at 4 s, it ends at the next check, since the timer has already fired. A tap
// made before permission is kept in _skipTapped and counts once permission comes.
engine::Routine LevelStartInfoUI::ShowRoutine(Action invokeCallback) {
    if (auto* input = _graphicRaycaster.get()) input->blocksRaycasts = true;
    _readyForTap = true;
    engine::Ref<LevelStartInfoUI> self(this);
    RoutineExecutor::Perform(
        [self] {
            if (self) self->_skipTapped = true;
        },
        AutoSkipSeconds, gameObject());
    while (!_allowSkip) co_await engine::WaitForSeconds(CheckStep);
    while (!_skipTapped) co_await engine::WaitForSeconds(CheckStep);
    // Runs before Hide, so whatever the callback starts begins while the splash is still up.
    if (invokeCallback) invokeCallback();
    if (auto* input = _graphicRaycaster.get()) input->blocksRaycasts = false;
    Hide(true, false);
}

// On a wrapper the call passes to the real screen. A missing target, or one that is itself a
// wrapper, ends the call there, which keeps it from recursing.
void LevelStartInfoUI::SetAllowSkip() {
    if (IsResourcesWrapper()) {
        LevelStartInfoUI* target = Instance();
        if (target && target != this && !target->IsResourcesWrapper()) target->SetAllowSkip();
        return;
    }
    _allowSkip = true;
}

void LevelStartInfoUI::SetLocationInfo(const std::string& localizationKey, ELocalizationGroup localizationGroup) {
    if (auto* text = _levelNameText.get())
        text->text = localizationKey.empty() ? std::string()
                                             : LocalizationManager::GetLocalization(localizationKey, localizationGroup);
}

void LevelStartInfoUI::ResetAnimation() {
    if (auto* back = _backImage.get()) back->color.a = 1;
}

void LevelStartInfoUI::OnSkipClick() {
    // Taps count from the moment ShowRoutine sets the flag. The first one clears it again, so a
    // second tap changes nothing and is not tracked twice.
    if (!_readyForTap) return;
    _wasSkipped = true;
    _readyForTap = false;
    _skipTapped = true;
    AnalyticsController::TrackButtonClick(EScreenId::LevelStart, EButtonId::Skip, EAnalyticsFlags::AppMetrica);
}

void LevelStartInfoUI::OnBeforeShow() {
    IResourcesScreen::OnBeforeShow();
    // The canvas stays off until OnAfterShow has reset the back image's alpha, so a half-prepared
    // screen is not drawn.
    if (auto* canvas = _canvas.get()) canvas->set_enabled(false);
    // Clears what an earlier showing left behind. A _skipTapped still true would let ShowRoutine
    // end the splash as soon as the skip is allowed.
    _readyForTap = false;
    _skipTapped = false;
    AppEventsController::LogAction(EAppEvent::Popup_Enable);
    set_ScreenState(EScreenState::OPENING);
}

void LevelStartInfoUI::OnAfterShow() {
    IResourcesScreen::OnAfterShow();
    ResetAnimation();
    if (auto* canvas = _canvas.get()) canvas->set_enabled(true);
    set_ScreenState(EScreenState::OPEN);
}

void LevelStartInfoUI::OnBeforeHide() {
    IResourcesScreen::OnBeforeHide();
    set_ScreenState(EScreenState::CLOSING);
}

void LevelStartInfoUI::OnAfterHide() {
    if (_showEvent) AppEventsController::LogAction(EAppEvent::Popup_Disable);
    IResourcesScreen::OnAfterHide();
    ResetAnimation();
    if (auto* canvas = _canvas.get()) canvas->set_enabled(false);
    set_ScreenState(EScreenState::CLOSE);
}

}  // namespace game

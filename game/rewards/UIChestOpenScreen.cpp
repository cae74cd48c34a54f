/*
 * Grants reward bundles and presents them one after another in a single chest popup. Show grants
 * at once and queues a request; while _presenting is set the front request is on screen, and
 * OnAfterHide removes it and schedules the next. A presentation runs from the reset in
 * OnBeforeShow to the chest and reward lines in OnAfterShow, then to ShowButtons, and ends through
 * Claim and ClosingStep or the close button. Handlers are added after Show and belong to the
 * request accepted last. A placeholder instance forwards these calls to the loaded popup.
 */
#include "game/rewards/UIChestOpenScreen.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/SoundManager.h"
#include "game/rewards/ChestController.h"
#include "game/rewards/RewardModel.h"
#include "game/rewards/UIBaseRewardItem.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"
#include "game/shop/AdsController.h"
#include "game/shop/EAdsShownResultExtension.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units, from the centre of the screen.
constexpr float kChestY = 260;
constexpr float kChestSize = 520;
constexpr engine::Vector2 kGlowSize{900, 900};
constexpr engine::Vector2 kTitleSize{900, 120};
constexpr float kTitleY = 700;
constexpr float kLinesY = -260;
constexpr engine::Vector2 kLinesSize{900, 360};
constexpr engine::Vector2 kLabelSize{900, 90};
constexpr float kLabelY = -520;
constexpr engine::Vector2 kButtonSize{400, 150};
constexpr float kButtonsY = -700;
// Distance of each button from the centre, not the space between them: at 230, buttons 400 wide
// have their inner edges at -30 and 30, 60 apart.
constexpr float kButtonGap = 230;
constexpr engine::Vector2 kCloseSize{110, 110};
constexpr float kPanelHiddenY = -2000;
constexpr engine::Color kTitleColor{1, 0.93f, 0.62f, 1};

// A reward kind that has a line in the popup. Entries of kinds not listed below are skipped when
// lines are laid out and written.
struct Line {
    EInventoryItem kind;
    const char* icon;
};
constexpr Line kLines[] = {
    {EInventoryItem::COINS, "coin"},
    {EInventoryItem::GEM, "gem"},
    {EInventoryItem::ENERGY, "energy"},
    {EInventoryItem::EXP, "exp"},
};

// Accepts null and leaves an object alone when it is already in the wanted state.
void Shown(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void Shown(const engine::Ref<engine::RectTransform>& rect, bool on) {
    if (auto* r = rect.get()) Shown(r->gameObject(), on);
}

void Scale(const engine::Ref<engine::RectTransform>& rect, float s) {
    if (auto* r = rect.get()) r->set_localScale({s, s, 1});
}

engine::Tween ScaleTo(engine::RectTransform* rect, float s, float duration) {
    return engine::Tweens::Scale(rect, engine::Vector3{s, s, 1}, duration);
}

// The tween may outlive the group, so both callbacks go through a handle, and a lost group reads
// as 0.
engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float duration) {
    engine::Ref<engine::CanvasGroup> ref(group);
    return engine::Tweens::Fade([ref] { return ref ? ref->alpha : 0.f; },
                                [ref](float a) {
                                    if (auto* g = ref.get()) g->alpha = a;
                                },
                                to, duration, group);
}

// The count a line shows for an entry: COINS take the bundle's RealCoins when it is set.
int LineCount(const RewardModel& bundle, const RewardItem& entry) {
    // A COINS entry of 100 in a bundle with RealCoins 250 shows 250; with RealCoins 0 it shows
    // 100.
    if (entry.EntityType() == EInventoryItem::COINS && bundle.RealCoins != 0) return bundle.RealCoins;
    return entry.EntityCount();
}

}  // namespace

UIChestOpenScreen::UIChestOpenScreen() = default;
UIChestOpenScreen::~UIChestOpenScreen() = default;

// Totals of the front request, whether it is on screen or still waiting. The reference is good
// only while that request stays in the queue.
const std::optional<RewardsController::RewardTotals>& UIChestOpenScreen::AddedReward() const {
    static const std::optional<RewardsController::RewardTotals> none;
    return _requests.empty() ? none : _requests.front()->added;
}

// Null between presentations even when requests are waiting. The queue owns the result, so the
// pointer must not be kept past OnAfterHide, which removes the front request.
UIChestOpenScreen::Request* UIChestOpenScreen::Presenting() const {
    return _presenting && !_requests.empty() ? _requests.front().get() : nullptr;
}

// True means the request was accepted: its bundle, if it has one, has been passed to the grant,
// though the popup may show it later. False means nothing was granted, and the caller can undo its
// own mark.
bool UIChestOpenScreen::Show(std::shared_ptr<RewardModel> bundle, ERewardsReason reason, bool animated, bool force) {
    if (IsResourcesWrapper()) {
        // Loads when the slot is empty or holds a placeholder; a popup that is already loaded is
        // used as it is.
        UIChestOpenScreen* registered = ScreenSingletonSlot<UIChestOpenScreen>::Registered();
        if (!registered || registered == this || registered->IsResourcesWrapper()) Load();
        UIChestOpenScreen* target = Instance();
        // Forwarding to another placeholder would only repeat this branch, so the call ends here.
        if (!target || target->IsResourcesWrapper()) {
            engine::Log::Error("UIChestOpenScreen -> Show -> the chest popup did not load; nothing granted");
            return false;
        }
        return target->Show(std::move(bundle), reason, animated, force);
    }
    auto request = std::make_shared<Request>();
    request->bundle = std::move(bundle);
    request->reason = reason;
    // The grant belongs to the acceptance: the caller's taken mark commits with it.
    if (request->bundle)
        request->added = RewardsController::AddReward(request->bundle.get(), reason, false, true,
                                                      reason != ERewardsReason::NONE);
    engine::Log::Info("UIChestOpenScreen -> Show -> bundle = '{0}' reason = '{1}' queued = '{2}'",
                      request->bundle ? request->bundle->UID() : std::string(), engine::EnumToString(reason),
                      _requests.size());
    // The queue holds the request, while _lastAccepted is a weak handle. Once a finished request
    // is released, handler calls find nothing and do nothing.
    _requests.push_back(request);
    _lastAccepted = request;
    if (!_presenting && ScreenState() == EScreenState::CLOSE) {
        // Set before the base Show, since OnBeforeShow finds its request through Presenting, which
        // returns null while this is false. A request that arrives during a presentation skips
        // this branch and waits for OnAfterHide.
        _presenting = true;
        IResourcesPopupScreen::Show(animated, force);
    }
    return true;
}

// Runs later than the hide that scheduled it, so the state is checked again: a Show made in
// between may already have started a presentation.
void UIChestOpenScreen::Present() {
    if (_presenting || _requests.empty() || IsDestroyed()) return;
    if (ScreenState() != EScreenState::CLOSE) return;
    _presenting = true;
    IResourcesPopupScreen::Show(true, false);
}

// The popup that should receive a forwarded call, or null. Ruling out this object and other
// placeholders keeps a call from being forwarded in circles.
UIChestOpenScreen* UIChestOpenScreen::Loaded() {
    if (!IsResourcesWrapper()) return this;
    UIChestOpenScreen* target = Instance();
    return target && target != this && !target->IsResourcesWrapper() ? target : nullptr;
}

void UIChestOpenScreen::OnChestOpen(Action handler) {
    // Callers hold the placeholder: the handlers go to the request the loaded popup accepted.
    if (IsResourcesWrapper()) {
        if (auto* loaded = Loaded()) loaded->OnChestOpen(std::move(handler));
        return;
    }
    // Each request holds one handler of this kind, so a second call replaces the first. If the
    // chest has already opened, the handler runs at once instead of waiting for an event that has
    // passed.
    auto request = _lastAccepted.lock();
    if (!request) return;
    if (request->chestOpened) {
        if (handler) handler();
        return;
    }
    request->onChestOpen = std::move(handler);
}

void UIChestOpenScreen::OnOpenFinish(Action handler) {
    if (IsResourcesWrapper()) {
        if (auto* loaded = Loaded()) loaded->OnOpenFinish(std::move(handler));
        return;
    }
    // Same rule as for the open handler: after the finish it runs immediately, before it the
    // handler is stored over an earlier one.
    auto request = _lastAccepted.lock();
    if (!request) return;
    if (request->finished) {
        if (handler) handler();
        return;
    }
    request->onOpenFinish = std::move(handler);
}

// Has no late path like the two above. A handler set from inside the finish callback of the same
// request still runs, because OnAfterHide reads onHide after finishing.
void UIChestOpenScreen::SetHideHandler(Action handler) {
    if (IsResourcesWrapper()) {
        if (auto* loaded = Loaded()) loaded->SetHideHandler(std::move(handler));
        return;
    }
    if (auto request = _lastAccepted.lock()) request->onHide = std::move(handler);
}

// Drops the open and finish handlers of the last accepted request; its hide handler stays.
void UIChestOpenScreen::ClearEvents() {
    if (IsResourcesWrapper()) {
        if (auto* loaded = Loaded()) loaded->ClearEvents();
        return;
    }
    if (auto request = _lastAccepted.lock()) {
        request->onChestOpen = nullptr;
        request->onOpenFinish = nullptr;
    }
}

void UIChestOpenScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    // A placeholder only forwards calls, so it gets no button listeners.
    if (IsResourcesWrapper()) return;
    engine::Ref<UIChestOpenScreen> self(this);
    if (auto* claim = _openButton.get())
        claim->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnClaimClick();
        });
    if (auto* twice = _openWithAdsButton.get())
        twice->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnDoubleClick();
        });
}

void UIChestOpenScreen::OnDisabled() { IResourcesPopupScreen::OnDisabled(); }

// The same popup serves one request after another, so what the last presentation left behind is
// put back here: closed chest, hidden labels and lines, transparent groups and a claim button that
// cannot be tapped.
void UIChestOpenScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    ReportShow(EScreenId::KeysAndChests, "", false, false);
    Request* request = Presenting();
    if (auto* timer = _timerText.get()) {
        timer->text.clear();
        Shown(timer->gameObject(), true);
    }
    if (auto* chest = _chestController.get()) chest->Initialize(EChestState::CLOSE, request ? request->bundle : nullptr, true);
    if (auto* claim = _openButton.get()) claim->set_interactable(false);
    Shown(_takeRewardWithAdsTextTrasnform, false);
    Shown(_takeRewardWithoutAdsTextTrasnform, false);
    // Killed before the alphas are zeroed, or a running fade would write its own value over them.
    _rewardsSequence.Kill();
    _effectsSequence.Kill();
    if (auto* group = _rewardsCanvasGroup.get()) group->alpha = 0;
    if (auto* group = _chestEffectsCanvasGroup.get()) group->alpha = 0;
    for (auto& [kind, line] : _rewardsItems)
        if (auto* l = line.get()) l->SetState(false);
    _showCountdown = false;
    if (auto* twice = _openWithAdsButton.get()) {
        Shown(twice->gameObject(), true);
        twice->set_interactable(true);
        // An old scale tween would grow the button again after the reset. It is left active at
        // scale 0, unseen, until ShowButtons decides whether an advert is ready.
        engine::Tweens::Kill(twice->transform());
        twice->transform()->set_localScale({0, 0, 1});
    }
}

void UIChestOpenScreen::OnAfterShow() {
    IResourcesPopupScreen::OnAfterShow();
    Request* request = Presenting();
    if (!request || !request->bundle) return;
    // Keeps the bundle alive to the end of the method, even if a callback below leads to the
    // request being dropped.
    auto bundle = request->bundle;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::chest_open);
    engine::Ref<UIChestOpenScreen> self(this);
    if (auto* chest = _chestController.get())
        chest->Open(bundle, false, [self] {
            if (auto* s = self.get()) s->ShowButtons();
        }, nullptr);
    else
        ShowButtons();
    request = Presenting();  // a chest without animator showed the buttons already; the request stays
    if (!request) return;
    // Set before the handler runs, so a handler that registers another one for this request has it
    // called at once.
    request->chestOpened = true;
    // Moved out and cleared before the call, so it runs once even if the callback comes back into
    // this popup.
    if (Action opened = std::move(request->onChestOpen)) {
        request->onChestOpen = nullptr;
        opened();
    }
    if (auto* group = _chestEffectsCanvasGroup.get()) {
        Shown(_chestEffectsPanel, true);
        _effectsSequence = engine::Tweens::NewSequence();
        _effectsSequence.Append(FadeGroup(group, 1.f, 0.5f));
        _effectsSequence.SetTarget(this);
    }
    // Lines are placed and their numbers written while the group is still at alpha 0.
    LayOutLines(*bundle);
    WriteLineValues(*bundle, 1);
    if (auto* group = _rewardsCanvasGroup.get()) {
        Shown(_rewardsPanel, true);
        _rewardsSequence = engine::Tweens::NewSequence();
        // Matches the flight in LayOutLines: both start at 0.75 seconds and end at 1.25, so the
        // lines fade in as they fly out of the chest.
        _rewardsSequence.AppendInterval(0.75f).Append(FadeGroup(group, 1.f, 0.5f));
        _rewardsSequence.SetTarget(this);
    }
}

// Works in two passes. The first turns on the lines that have a positive entry and counts them;
// the second sends the lines to the points laid out for that count. COINS and GEM together give 2,
// so the lines go to x -170 and 170.
void UIChestOpenScreen::LayOutLines(const RewardModel& bundle) {
    for (auto& [kind, line] : _rewardsItems)
        if (auto* l = line.get()) l->SetState(false);
    int shown = 0;
    for (const auto& entry : bundle.RewardItems) {
        if (!entry || entry->EntityCount() <= 0) continue;
        auto it = _rewardsItems.find(entry->EntityType());
        if (it == _rewardsItems.end() || !it->second) continue;
        it->second->SetState(true);
        ++shown;
    }
    auto points = _rewardPointsItems.find(shown);
    // A count without a layout, such as 0, starts no flight.
    if (points == _rewardPointsItems.end()) return;
    const engine::Vector2 from = _startRewardsPoint ? _startRewardsPoint->anchoredPosition() : engine::Vector2{};
    _rewardItemsSequence.Kill();
    _rewardItemsSequence = engine::Tweens::NewSequence();
    size_t i = 0;
    // Walks the lines and not the bundle, so places follow the order of the map's keys whatever
    // the order of the entries. An inactive line is passed over without using up a point.
    for (auto& [kind, line] : _rewardsItems) {
        UIBaseRewardItem* l = line.get();
        if (!l || !l->IsActive()) continue;
        if (i >= points->second.Items.size()) break;
        l->Show(_rewardItemsSequence, from, points->second.Items[i++], 0.75f, 0.5f);
    }
    _rewardItemsSequence.SetTarget(this);
}

// The factor is 1 when the chest opens and 2 after a rewarded advert. Only the displayed numbers
// change here; nothing is granted.
void UIChestOpenScreen::WriteLineValues(const RewardModel& bundle, int factor) {
    for (const auto& entry : bundle.RewardItems) {
        if (!entry) continue;
        const int count = LineCount(bundle, *entry);
        if (count <= 0) continue;
        auto it = _rewardsItems.find(entry->EntityType());
        if (it == _rewardsItems.end() || !it->second) continue;
        // Multiplied in 64 bits and then capped: 1,500,000,000 times 2 is 3,000,000,000, which
        // does not fit an int and shows as 2,147,483,647.
        const int64_t shown = static_cast<int64_t>(count) * factor;
        it->second->SetReward(static_cast<int>(std::min<int64_t>(shown, INT32_MAX)), false);
    }
}

void UIChestOpenScreen::ShowButtons() {
    _countdownSequence.Kill();
    if (auto* timer = _timerText.get()) Shown(timer->gameObject(), false);
    _buttonsSequence.Kill();
    // Scaled to 0 before being activated, so the labels do not flash at full size.
    Scale(_takeRewardWithAdsTextTrasnform, 0);
    Scale(_takeRewardWithoutAdsTextTrasnform, 0);
    Shown(_takeRewardWithAdsTextTrasnform, true);
    Shown(_takeRewardWithoutAdsTextTrasnform, true);
    // Asked once, so the double button and the label always agree on whether an advert is offered.
    const bool adReady = AdsController::IsReadyRewardedAd(EAdsPlacement::rewarded_chest_double);
    auto* twice = _openWithAdsButton.get();
    if (twice) Shown(twice->gameObject(), adReady);
    engine::RectTransform* label = adReady ? _takeRewardWithAdsTextTrasnform.get() : _takeRewardWithoutAdsTextTrasnform.get();
    if (!adReady) Shown(_takeRewardWithAdsTextTrasnform, false);
    else Shown(_takeRewardWithoutAdsTextTrasnform, false);
    engine::Ref<UIChestOpenScreen> self(this);
    _buttonsSequence = engine::Tweens::NewSequence();
    _buttonsSequence.AppendInterval(_doubleButtonDelay);
    if (adReady && twice) _buttonsSequence.Append(ScaleTo(engine::RectTransform::Of(twice->transform()), 1.f, 0.5f));
    _buttonsSequence.AppendInterval(2.f);
    if (label) _buttonsSequence.Append(ScaleTo(label, 1.f, 0.5f));
    _buttonsSequence.AppendCallback([self] {
        auto* s = self.get();
        if (!s) return;
        if (auto* claim = s->_openButton.get()) claim->set_interactable(true);
    });
    _buttonsSequence.SetTarget(this);
}

void UIChestOpenScreen::OnClaimClick() { Claim(); }

// Works once per request and only while the popup is fully open. The reward was already granted in
// Show, so this plays the closing and grants nothing.
void UIChestOpenScreen::Claim() {
    Request* request = Presenting();
    if (!request || request->claimed || ScreenState() != EScreenState::OPEN) return;
    request->claimed = true;
    if (auto* claim = _openButton.get()) claim->set_interactable(false);
    // Besides stopping the scaling, this cancels the pending callback that would enable the claim
    // button again.
    _buttonsSequence.Kill();
    engine::Ref<engine::RectTransform> with = _takeRewardWithAdsTextTrasnform;
    engine::Ref<engine::RectTransform> without = _takeRewardWithoutAdsTextTrasnform;
    _buttonsSequence = engine::Tweens::NewSequence();
    // Joined, so both labels shrink at the same time; the callback then turns them off after 0.5
    // seconds.
    if (with) _buttonsSequence.Join(ScaleTo(with.get(), 0.f, 0.5f));
    if (without) _buttonsSequence.Join(ScaleTo(without.get(), 0.f, 0.5f));
    _buttonsSequence.AppendCallback([with, without] {
        Shown(with, false);
        Shown(without, false);
    });
    _buttonsSequence.SetTarget(this);
    engine::Ref<UIChestOpenScreen> self(this);
    Action closing = [self] {
        if (auto* s = self.get()) s->ClosingStep();
    };
    // With a chest, closing is handed to its effects call; without one the popup closes straight
    // away.
    if (auto* chest = _chestController.get()) chest->PlayRewardsChestEffects(nullptr, std::move(closing));
    else closing();
    // Once claimed, the reward can no longer be doubled, so the offer is removed.
    if (auto* twice = _openWithAdsButton.get()) Shown(twice->gameObject(), false);
}

// Called from both ClosingStep and OnAfterHide; the flag lets only the first call through. It is
// set before the handler runs, so a nested call does nothing.
void UIChestOpenScreen::RunFinish(Request& request) {
    if (request.finished) return;
    request.finished = true;
    if (Action finish = std::move(request.onOpenFinish)) {
        request.onOpenFinish = nullptr;
        finish();
    }
}

// The finish handler runs before the hide begins, so the caller can update its own view while the
// popup is still up.
void UIChestOpenScreen::ClosingStep() {
    if (Request* request = Presenting()) RunFinish(*request);
    Hide(true, false);
}

void UIChestOpenScreen::OnDoubleClick() {
    Request* request = Presenting();
    // Refuses a request that is already doubled, waiting for an advert or claimed.
    if (!request || request->doubled || request->doubling || request->claimed) return;
    // The button stays off while the advert answers: a second tap cannot double again.
    request->doubling = true;
    if (auto* twice = _openWithAdsButton.get()) twice->set_interactable(false);
    // The answer comes back later, so the callback holds handles that tell it whether the popup
    // and the request still exist.
    std::weak_ptr<Request> weak = _requests.front();
    engine::Ref<UIChestOpenScreen> self(this);
    const bool asked = AdsController::ShowRewardedVideo(
        EAdsPlacement::rewarded_chest_double, std::string(),
        [self, weak](EAdsShownResult result) {
            auto* s = self.get();
            auto r = weak.lock();
            if (s && r) s->OnDoubleResult(r, EAdsShownResultExtension::CanReward(result));
        },
        false);
    // A refused advert counts as not rewarded, which gives the button back. If the callback has
    // already answered, doubling is false and the result is not handled twice.
    if (!asked)
        if (auto r = weak.lock(); r && r->doubling) OnDoubleResult(r, false);
}

void UIChestOpenScreen::OnDoubleResult(const std::shared_ptr<Request>& request, bool rewarded) {
    request->doubling = false;
    // False when the popup has moved on from this request. The widgets then belong to another
    // presentation and are left alone, while a rewarded result is still granted.
    const bool current = Presenting() == request.get();
    if (!rewarded) {
        if (current)
            if (auto* twice = _openWithAdsButton.get()) twice->set_interactable(true);
        return;
    }
    if (request->doubled) return;
    // Set before granting, so a second rewarded answer for the same request stops at the check
    // above.
    request->doubled = true;
    if (current && request->bundle) WriteLineValues(*request->bundle, 2);
    if (request->added) {
        // The second grant of every kind commits together.
        PrefsTransactionScope grant;
        // Repeats the totals recorded by the first grant instead of working them out from the
        // bundle again: a first grant of 100 coins is followed by another 100. There are no totals
        // when the request had no bundle.
        for (const auto& [kind, total] : *request->added) {
            int count = total;
            RewardsController::AddReward(kind, count, true, ERewardsReason::CHEST_DOUBLE, std::string());
        }
    }
    if (!current) return;
    if (auto* twice = _openWithAdsButton.get()) Shown(twice->gameObject(), false);
    // Starts the closing without a further tap on claim.
    Claim();
}

void UIChestOpenScreen::OnCloseClick() {
    // Ignored while the popup is still opening or closing. Closing this way skips Claim, but the
    // grant was made in Show and OnAfterHide still calls the finish handler.
    if (ScreenState() != EScreenState::OPEN) return;
    IResourcesPopupScreen::OnCloseClick();
}

void UIChestOpenScreen::OnAfterHide() {
    if (_showEvent) ReportHide(EScreenId::KeysAndChests);
    if (auto* wallet = ApplicationController::PlayerDataController_()) wallet->OnChangeCoins(true, false);
    IResourcesPopupScreen::OnAfterHide();
    // Stops whatever is still running, so that no tween or callback of this presentation reaches
    // into the next one.
    _buttonsSequence.Kill();
    _rewardsSequence.Kill();
    _rewardItemsSequence.Kill();
    _countdownSequence.Kill();
    _effectsSequence.Kill();
    std::shared_ptr<Request> done;
    if (_presenting && !_requests.empty()) {
        done = _requests.front();
        _requests.pop_front();
    }
    // The request has left the queue and the flag is cleared before the handlers run, so a handler
    // that calls Show can start a new presentation itself. The Present scheduled below then sees
    // the flag set and returns.
    _presenting = false;
    if (done) {
        // However the popup closed, the caller hears that the presentation is over, once.
        RunFinish(*done);
        if (Action hidden = std::move(done->onHide)) hidden();
    }
    if (_requests.empty()) return;
    engine::Ref<UIChestOpenScreen> self(this);
    // Deferred even at a delay of 0, so the next presentation does not start from inside this
    // hide.
    RoutineExecutor::Perform([self] {
        if (auto* s = self.get()) s->Present();
    }, 0.f, gameObject());
}

void UIChestOpenScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    const Request* request = Current();
    entry["bundle"] = request && request->bundle ? request->bundle->UID() : std::string();
    entry["reason"] = request ? engine::EnumToString(request->reason) : "NONE";
    // Includes the request on screen, which stays in the queue until the popup has hidden.
    entry["queued"] = _requests.size();
    nlohmann::json lines = nlohmann::json::object();
    for (auto& [kind, line] : _rewardsItems)
        if (auto* l = line.get(); l && l->IsActive()) lines[engine::EnumToString(kind)] = l->ValueText();
    entry["lines"] = std::move(lines);
}

// The count is limited to the entries in `all`, here one: 5 gives one entry, 0 or -3 gives an
// empty bundle.
void UIChestOpenScreen::TestShow1(int count, EChestStyle style) {
    std::vector<std::shared_ptr<RewardItem>> all = {std::make_shared<RewardItem>(EInventoryItem::COINS, 100)};
    std::vector<std::shared_ptr<RewardItem>> items(all.begin(), all.begin() + std::min<size_t>(all.size(),
                                                                                                std::max(0, count)));
    Show(std::make_shared<RewardModel>("test", "test", style, items), ERewardsReason::DEV, true, false);
}

// Builds the objects first and wires them to the screen component at the end. Sizes and offsets
// come from the constants at the top, so the parts move together when those change.
engine::GameObject* UIChestOpenScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Backdrop("UIChestOpenScreen", parent);
    auto* root = frame.root;
    auto* fade = frame.fade;
    auto* panel = ScreenBuild::Stretch("Panel", root);
    engine::GameObject* p = panel->gameObject();

    auto* title = ScreenBuild::Box("Title", p, {0.5f, 0.5f}, {0, kTitleY}, kTitleSize);
    ScreenBuild::Label(title->gameObject(), LocalizationManager::GetLocalization("ChestOpen_Title"), 76, kTitleColor);

    auto* glowRect = ScreenBuild::Box("Glow", p, {0.5f, 0.5f}, {0, kChestY}, kGlowSize);
    // One group on the parent fades the rays and sparkles together.
    auto* glowGroup = glowRect->gameObject()->AddComponent<engine::CanvasGroup>();
    ScreenBuild::Picture("Rays", glowRect->gameObject(), {0.5f, 0.5f}, {0, 0}, kGlowSize, "chest_glow");
    ScreenBuild::Picture("Sparkle1", glowRect->gameObject(), {0.5f, 0.5f}, {-300, 220}, {110, 110}, "sparkle");
    ScreenBuild::Picture("Sparkle2", glowRect->gameObject(), {0.5f, 0.5f}, {310, 120}, {80, 80}, "sparkle");
    ScreenBuild::Picture("Sparkle3", glowRect->gameObject(), {0.5f, 0.5f}, {-220, -240}, {70, 70}, "sparkle");

    auto* chest = ChestController::BuildView(p, "Chest", {0, kChestY}, kChestSize);

    auto* lines = ScreenBuild::Box("Rewards", p, {0.5f, 0.5f}, {0, kLinesY}, kLinesSize);
    auto* linesGroup = lines->gameObject()->AddComponent<engine::CanvasGroup>();
    // The chest's centre, expressed inside the lines box: 260 - (-260) = 520 above it. Lines start
    // their flight here.
    auto* start = ScreenBuild::Box("Start", lines->gameObject(), {0.5f, 0.5f}, {0, kChestY - kLinesY}, {10, 10});
    std::map<EInventoryItem, engine::Ref<UIBaseRewardItem>> rewardLines;
    for (const Line& line : kLines)
        rewardLines[line.kind] = UIBaseRewardItem::Build(lines->gameObject(), engine::EnumToString(line.kind), line.icon);

    // Both labels occupy the same place, so no more than one should be visible; ShowButtons picks
    // it.
    auto* withAds = ScreenBuild::Box("TakeWithAds", p, {0.5f, 0.5f}, {0, kLabelY}, kLabelSize);
    ScreenBuild::Label(withAds->gameObject(), LocalizationManager::GetLocalization("ChestOpen_TakeWithAds"), 46,
                       engine::Color::white());
    auto* withoutAds = ScreenBuild::Box("TakeWithoutAds", p, {0.5f, 0.5f}, {0, kLabelY}, kLabelSize);
    ScreenBuild::Label(withoutAds->gameObject(), LocalizationManager::GetLocalization("ChestOpen_TakeWithoutAds"), 46,
                       engine::Color::white());
    auto* timerBox = ScreenBuild::Box("Countdown", p, {0.5f, 0.5f}, {0, kLabelY - 80}, {300, 80});
    auto* timer = ScreenBuild::Label(timerBox->gameObject(), "", 52, engine::Color::white());

    auto* claim = ScreenBuild::MakeButton("ChestClaimButton", p, {0.5f, 0.5f}, {kButtonGap * -1, kButtonsY},
                                          kButtonSize, "button_green",
                                          LocalizationManager::GetLocalization("ChestOpen_Claim"), 60);
    auto* twice = ScreenBuild::MakeButton("ChestDoubleButton", p, {0.5f, 0.5f}, {kButtonGap, kButtonsY}, kButtonSize,
                                          "button_purple", LocalizationManager::GetLocalization("ChestOpen_Double"), 60);
    ScreenBuild::Picture("Video", twice->gameObject(), {0, 0.5f}, {64, 4}, {84, 84}, "video");
    // Anchored to the top right corner. The offsets are -55 - 30 = -85 and -55 - 160 = -215, which
    // puts the button 30 from the right edge and 160 below the top.
    auto* close = ScreenBuild::MakeButton("Close", p, {1, 1}, {-kCloseSize.x * 0.5f - 30, -kCloseSize.y * 0.5f - 160},
                                          kCloseSize, "button_close", "", 10);

    auto* tweener = ScreenTweener::AddPopIn(root, panel, kPanelHiddenY, 0.7f, 1.03f, 0.35f);

    auto* screen = root->AddComponent<UIChestOpenScreen>();
    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_closeButtons = {close};
    screen->_openButton = claim;
    screen->_openWithAdsButton = twice;
    screen->_takeRewardWithAdsTextTrasnform = withAds;
    screen->_takeRewardWithoutAdsTextTrasnform = withoutAds;
    screen->_startRewardsPoint = start;
    screen->_rewardsItems = std::move(rewardLines);
    // Target points by number of lines, relative to the centre of the lines box. Lines are 300
    // wide, so a step of 340 leaves 40 between two and a step of 320 leaves 20 between three; four
    // form a grid of two by two. A new line kind that raises the maximum needs an entry here.
    screen->_rewardPointsItems = {
        {1, {{{0, 0}}}},
        {2, {{{-170, 0}, {170, 0}}}},
        {3, {{{-320, 0}, {0, 0}, {320, 0}}}},
        {4, {{{-170, 90}, {170, 90}, {-170, -90}, {170, -90}}}},
    };
    screen->_rewardsCanvasGroup = linesGroup;
    screen->_rewardsPanel = lines;
    screen->_chestController = chest;
    screen->_chestEffectsPanel = glowRect;
    screen->_chestEffectsCanvasGroup = glowGroup;
    screen->_timerText = timer;
    // Comes after the wiring, so that anything started by activation finds the references set.
    root->SetActive(true);
    return root;
}

}  // namespace game

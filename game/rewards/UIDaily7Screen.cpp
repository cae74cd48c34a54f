/*
 * Runs a row of daily chests whose progress is three stored prefs: an on flag, the next opening
 * date and the count of opened chests. Before a show, SetButtonsStates chooses between the open
 * button and a count-down, and SetChests draws the row from the count. A tap on the open button
 * stores the new date and count and has the day's item grant its bundle, in one prefs transaction;
 * the item's callback then hides the screen. _openingChest is true for that time and holds off
 * further taps. BuildTemplate lays out the cards and fills in the refs the handlers use.
 */
#include "game/rewards/UIDaily7Screen.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/BalanceConfigs.h"
#include "game/core/AppEventsController.h"
#include "game/core/IsoDateTimeConverter.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefsManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/rewards/ChestController.h"
#include "game/rewards/Daily7LastItemUI.h"
#include "game/rewards/RewardModel.h"
#include "game/rewards/UIChestOpenScreen.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"
#include "game/screens/UITimerText.h"

namespace game {

namespace {

// Gives local midnight, because the opening rule compares whole days. The kind is set by hand, so
// the result is marked local whatever Date() returns.
engine::DateTime Today() {
    engine::DateTime today = engine::Runtime::Current().Clock().NowLocal().Date();
    today.kind = engine::DateTimeKind::Local;
    return today;
}

void Shown(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// Remembers that Initialize has added its listener. It is kept in the runtime's singletons, so
// repeated calls in one runtime add it once.
struct Subscribed {
    bool done = false;
};

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{1000, 1500};
constexpr float kPanelHiddenY = -2000;
constexpr float kHeaderHeight = 160;
constexpr engine::Vector2 kDaySize{290, 360};
constexpr engine::Vector2 kLastDaySize{900, 300};
constexpr float kChestSize = 200;
constexpr engine::Vector2 kButtonSize{460, 150};
constexpr engine::Vector2 kCloseSize{110, 110};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBrown{0.42f, 0.26f, 0.12f, 1};

}  // namespace

// On the 10th at 23:50 this gives the 11th at 00:00, so the wait is ten minutes and not a full
// day.
engine::DateTime UIDaily7Screen::Tomorrow() {
    engine::DateTime tomorrow = Today().AddDays(1);
    tomorrow.kind = engine::DateTimeKind::Local;
    return tomorrow;
}

bool UIDaily7Screen::IsEnable() { return PrefsManager::GetBool(EPrefsKey::daily7_active, false); }

void UIDaily7Screen::SetIsEnable(bool value) { PrefsManager::SetBool(EPrefsKey::daily7_active, value, false, true); }

std::optional<engine::DateTime> UIDaily7Screen::StoredNextOpenTime() {
    if (!PrefsManager::HasKey(EPrefsKey::daily7_next_open_time)) return std::nullopt;
    const engine::DateTime stored = PrefsManager::GetDateTime(EPrefsKey::daily7_next_open_time);
    if (stored == engine::DateTime::MinValue()) return std::nullopt;
    return stored;
}

// Reading can write: without a usable date it stores tomorrow, so later calls get the same answer
// instead of one that moves on each day.
engine::DateTime UIDaily7Screen::NextOpenTime() {
    if (auto stored = StoredNextOpenTime()) return *stored;
    if (PrefsManager::HasKey(EPrefsKey::daily7_next_open_time))
        engine::Log::Warning("UIDaily7Screen -> NextOpenTime -> unreadable '{0}'; as none stored",
                             PrefsManager::GetString(EPrefsKey::daily7_next_open_time));
    const engine::DateTime tomorrow = Tomorrow();
    SetNextOpenTime(tomorrow);
    return tomorrow;
}

void UIDaily7Screen::SetNextOpenTime(const engine::DateTime& value) {
    PrefsManager::SetDateTime(EPrefsKey::daily7_next_open_time, value, false, true);
}

void UIDaily7Screen::SetNextOpenTime() { SetNextOpenTime(Tomorrow()); }

// Equality counts as open: a stored 11th at 00:00 matches Today() at 00:05 on the 11th. The flag
// is tested first, so while it is off NextOpenTime is not called and stores nothing.
bool UIDaily7Screen::CanOpen() { return IsEnable() && NextOpenTime() <= Today(); }

// A date behind today makes CanOpen true at once if the flag is on; the opened count stays as it
// was.
void UIDaily7Screen::DecNextOpenTime() {
    engine::DateTime yesterday = Today().AddDays(-1);
    yesterday.kind = engine::DateTimeKind::Local;
    SetNextOpenTime(yesterday);
}

int UIDaily7Screen::OpenedCount() {
    const int count = PrefsManager::GetInt(EPrefsKey::daily7_open_chests, 0);
    // DaysCount itself is valid: the last chest is open and the row has not restarted yet.
    // SetChests turns it into 0 on its next run.
    if (count < 0 || count > DaysCount) {
        engine::Log::Warning("UIDaily7Screen -> OpenedCount -> '{0}' is out of range; reads 0", count);
        return 0;
    }
    return count;
}

// Returns early while the flag is on, so the date of a running calendar is not pushed back.
// Switching on stores tomorrow, so the first chest cannot be opened the same day.
void UIDaily7Screen::Initialize(bool force) {
    if (IsEnable()) return;
    if (!force) {
        auto& subscribed = engine::Runtime::Current().Singletons().Get<Subscribed>();
        if (!subscribed.done) {
            subscribed.done = true;
            // A static function has no object to register with, so the address of this variable
            // serves as the listener's key.
            static const int token = 0;
            AppEventsController::onHappenedGlobalAction().Add(&token, [](EAppEvent action, const std::any&) {
                if ((action == EAppEvent::LevelStart || action == EAppEvent::LevelRewarded) && !IsEnable()) {
                    SetIsEnable(true);
                    SetNextOpenTime();
                }
            });
        }
    }
    SetIsEnable(true);
    SetNextOpenTime();
}

const std::vector<std::string>& UIDaily7Screen::Rewards() {
    if (_rewardsRead) return _rewards;
    // Set before loading, so a failed load also counts as read: the list stays empty and this
    // screen does not ask for the asset again.
    _rewardsRead = true;
    const nlohmann::json* doc = engine::Runtime::Current().Assets().LoadJson(RewardsPath);
    if (!doc) return _rewards;  // the resources said why
    if (!doc->is_object() || !doc->contains("Rewards") || !(*doc)["Rewards"].is_array()) {
        engine::Log::Error("UIDaily7Screen -> Rewards -> '{0}' has no list of reward ids", RewardsPath);
        return _rewards;
    }
    for (const auto& id : (*doc)["Rewards"]) {
        if (id.is_string()) _rewards.push_back(id.get<std::string>());
        else {
            engine::Log::Error("UIDaily7Screen -> Rewards -> '{0}' is no reward id", id.dump());
            // The empty entry keeps positions equal to days. From "a", 5, "c" the list becomes
            // "a", "", "c", so the third day still gets "c" and the second has no id.
            _rewards.emplace_back();
        }
    }
    return _rewards;
}

std::shared_ptr<RewardModel> UIDaily7Screen::DayBundle(int index) {
    const auto& rewards = Rewards();
    // The list can be shorter than the row of days, so the index is checked before the id is read.
    if (index < 0 || index >= static_cast<int>(rewards.size()) || rewards[index].empty()) {
        engine::Log::Error("UIDaily7Screen -> DayBundle -> day '{0}' has no reward id", index + 1);
        return nullptr;
    }
    auto* balance = BalanceConfigs::Instance();
    auto bundle = balance ? balance->GetReward(rewards[index], false, true) : nullptr;
    if (!bundle) engine::Log::Error("UIDaily7Screen -> DayBundle -> day '{0}': no active bundle of '{1}'", index + 1,
                                    rewards[index]);
    return bundle;
}

void UIDaily7Screen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    if (IsResourcesWrapper()) return;
    engine::Ref<UIDaily7Screen> self(this);
    // The member pointer still calls an override in a derived class. The Ref is resolved at each
    // click, so a click after the screen is gone does nothing.
    auto bind = [this, &self](const engine::Ref<engine::Button>& button, void (UIDaily7Screen::*handler)()) {
        if (auto* b = button.get())
            b->onClick.AddListener(this, [self, handler] {
                if (auto* s = self.get()) (s->*handler)();
            });
    };
    bind(_backButton, &UIDaily7Screen::OnBackButtonClick);
    bind(_closeButton, &UIDaily7Screen::OnCloseClick);
    bind(_tomorrowButton, &UIDaily7Screen::OnTomorrowButtonClick);
    bind(_openButton, &UIDaily7Screen::OnOpenButtonClick);
}

void UIDaily7Screen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    ReportShow(EScreenId::Daily7, "", true, true);
    // Must come before SetButtonsStates and SetChests, since CanOpen is false while the flag is
    // off. If no date is stored yet, CanOpen then stores tomorrow and this show starts with the
    // count-down.
    SetIsEnable(true);
    if (auto* a = _windowAnimator.get()) a->set_enabled(true);
    if (auto* a = _chestsAnimator.get()) a->set_enabled(false);
    if (auto* close = _closeButton.get()) {
        Shown(close->gameObject(), false);
        close->transform()->set_localScale({0, 0, 1});
    }
    // SetButtonsStates returns before its own StopTimer when a chest can be opened, so a
    // count-down left from before has to be stopped here.
    if (auto* timer = _timerText.get()) timer->StopTimer();
    SetButtonsStates();
    SetChests(false);
}

void UIDaily7Screen::OnAfterShow() {
    IResourcesPopupScreen::OnAfterShow();
    if (auto* a = _chestsAnimator.get()) a->set_enabled(true);
}

void UIDaily7Screen::OnBeforeHide() { IResourcesPopupScreen::OnBeforeHide(); }

void UIDaily7Screen::OnAfterHide() {
    if (_showEvent) ReportHide(EScreenId::Daily7);
    IResourcesPopupScreen::OnAfterHide();
    if (auto* timer = _timerText.get()) timer->StopTimer();
    if (auto* a = _windowAnimator.get()) a->set_enabled(false);
    if (auto* a = _chestsAnimator.get()) a->set_enabled(false);
}

void UIDaily7Screen::OnCloseClick() {
    if (_openingChest) return;
    IResourcesPopupScreen::OnCloseClick();
}

// Leaving takes two taps: this one only brings up the close button, which OnBeforeShow hid. If
// that button is already showing, the tap is ignored and the tween is not restarted.
void UIDaily7Screen::OnBackButtonClick() {
    auto* close = _closeButton.get();
    if (!close || close->gameObject()->activeSelf()) return;
    close->transform()->set_localScale({0, 0, 1});
    Shown(close->gameObject(), true);
    engine::Tweens::Scale(close->transform(), 1.f, 0.25f);
}

void UIDaily7Screen::OnTomorrowButtonClick() {
    if (_openingChest || ScreenState() != EScreenState::OPEN) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
    IResourcesPopupScreen::OnCloseClick();
}

// The template puts both buttons in the same place, so exactly one may be visible. When the
// count-down ends it calls this method again, and by then CanOpen lets the open button replace the
// other.
void UIDaily7Screen::SetButtonsStates() {
    const bool canOpen = CanOpen();
    if (auto* open = _openButton.get()) Shown(open->gameObject(), canOpen);
    if (auto* tomorrow = _tomorrowButton.get()) Shown(tomorrow->gameObject(), !canOpen);
    if (auto* a = _openButtonAnimator.get()) {
        a->set_enabled(canOpen);
        if (canOpen) a->SetBool(CanOpenBool, true);
    }
    auto* timer = _timerText.get();
    if (canOpen || !timer) return;
    timer->StopTimer();
    if (!IsEnable()) return;
    // A stored date with a time of day can be past while CanOpen is still false: with today at
    // 10:00 stored and 12:00 on the clock, CanOpen compares 10:00 with 00:00.
    const engine::DateTime next = NextOpenTime();
    // An alarm in the past starts no count-down; the buttons wait for the next show.
    if (next <= engine::Runtime::Current().Clock().NowLocal()) return;
    engine::Ref<UIDaily7Screen> self(this);
    timer->StartTimer(next, false, [self] {
        if (auto* s = self.get()) s->SetButtonsStates();
    });
}

void UIDaily7Screen::SetChests(bool animated) {
    int n = OpenedCount();
    // A full row restarts at this refresh and not at the last opening, so the last chest can still
    // be seen open before the screen hides.
    if (n >= Days()) {
        PrefsManager::SetInt(EPrefsKey::daily7_open_chests, 0, false, true);
        n = 0;
    }
    const bool canOpen = CanOpen();
    // Items before n are open, item n is next and the others wait. With n = 2, days 1 and 2 show
    // as open, and only day 3 passes true as SetDayText's second argument.
    for (int i = 0; i < Days(); ++i) {
        UIDaily7Item* day = _rewardItems[i].get();
        if (!day) continue;
        if (i < n) {
            day->SetState(true, animated, nullptr);
            // An opened day says which day it was, not the caption it had while it waited.
            day->SetDayText(i, false, canOpen);
            continue;
        }
        // The bundle is looked up directly because DayBundle logs an error for a day without one.
        // Such a day gets a null reward here and the rest of the row is still drawn.
        const auto& rewards = Rewards();
        auto* balance = BalanceConfigs::Instance();
        std::shared_ptr<RewardModel> bundle;
        if (balance && i < static_cast<int>(rewards.size()) && !rewards[i].empty())
            bundle = balance->GetReward(rewards[i], false, true);
        day->SetReward(bundle);
        day->SetState(false, animated, nullptr);
        day->SetDayText(i, i == n, canOpen);
    }
}

void UIDaily7Screen::OnOpenButtonClick() {
    if (_openingChest || ScreenState() != EScreenState::OPEN) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
    const int n = OpenedCount();
    // A count equal to the number of items would index past the end of _rewardItems below.
    if (!CanOpen() || n >= Days()) return;
    UIDaily7Item* day = _rewardItems[n].get();
    // A day without a bundle is not opened, so it is not used up.
    std::shared_ptr<RewardModel> bundle = DayBundle(n);
    if (!bundle || !day || !UIChestOpenScreen::Instance()) {
        if (bundle && !UIChestOpenScreen::Instance())
            engine::Log::Error("UIDaily7Screen -> OnOpenButtonClick -> no chest popup; day '{0}' stays closed", n + 1);
        return;
    }
    // Set before OpenChest because done clears it. Set afterwards, it would stay true if done ran
    // inside that call, and the close button would stop working.
    _openingChest = true;
    if (auto* a = _openButtonAnimator.get()) a->SetBool(CanOpenBool, false);
    if (n + 1 == Days())
        if (auto* a = _chestsAnimator.get()) a->set_enabled(false);
    engine::Ref<UIDaily7Screen> self(this);
    engine::Ref<UIDaily7Item> dayRef(day);
    // Switches the item to its open look and hands it close, which clears the flag and hides the
    // screen. If the item is gone, close runs at once, so the screen does not stay locked.
    auto done = [self, dayRef] {
        auto* item = dayRef.get();
        auto close = [self] {
            if (auto* s = self.get()) {
                s->_openingChest = false;
                s->Hide(true, false);
            }
        };
        if (item) item->SetState(true, true, close);
        else close();
    };
    bool opened = false;
    {
        // The next opening, the opened count and the grant commit together.
        PrefsTransactionScope grant;
        // Both writes come before the grant so that Rollback can take them back. For the third
        // chest n is 2, so 3 is stored.
        SetNextOpenTime();
        PrefsManager::SetInt(EPrefsKey::daily7_open_chests, n + 1, false, true);
        opened = day->OpenChest(bundle, done);
        if (!opened) grant.Rollback();
    }
    // The scope has ended, so SetButtonsStates works from the rolled-back prefs. CanOpen is true
    // again, which also turns the animator's can_open back on.
    if (!opened) {
        engine::Log::Error("UIDaily7Screen -> OnOpenButtonClick -> day '{0}' was not granted; it stays closed", n + 1);
        _openingChest = false;
        SetButtonsStates();
    }
}

void UIDaily7Screen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["opening"] = _openingChest;
    nlohmann::json days = nlohmann::json::array();
    // Empty refs are skipped, so this list can be shorter than the row.
    for (auto& ref : _rewardItems)
        if (auto* day = ref.get()) days.push_back(day->IsOpened());
    entry["opened"] = std::move(days);
}

engine::GameObject* UIDaily7Screen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Panel("UIDaily7Screen", parent, kPanelSize, "panel");
    auto* root = frame.root;
    auto* fade = frame.fade;
    auto* panel = frame.panel;
    engine::GameObject* p = panel->gameObject();
    auto* header = ScreenBuild::Picture("Header", p, {0.5f, 1}, {0, -kHeaderHeight * 0.5f}, {kPanelSize.x, kHeaderHeight},
                                        "panel_header");
    ScreenBuild::Label(header->gameObject(), LocalizationManager::GetLocalization("Daily7_Title"), 64, kWhite);
    auto* back = ScreenBuild::MakeButton("Back", p, {0, 1}, {kCloseSize.x * 0.5f + 20, -kCloseSize.y * 0.5f - 24},
                                         kCloseSize, "button_back", "", 10);
    auto* close = ScreenBuild::MakeButton("Close", p, {1, 1}, {-kCloseSize.x * 0.5f - 20, -kCloseSize.y * 0.5f - 24},
                                          kCloseSize, "button_close", "", 10);

    std::vector<engine::Ref<UIDaily7Item>> days;
    for (int i = 0; i < DaysCount; ++i) {
        // The last day gets a wide card below a grid of three columns. For i = 4, column and row
        // are both 1, so x = 0 and y = -160 - 384 - 180 - 30 = -754.
        const bool last = i == DaysCount - 1;
        const int column = i % 3, row = i / 3;
        const engine::Vector2 size = last ? kLastDaySize : kDaySize;
        // The last card's centre is at -160 - 768 - 150 - 40 = -1118. Its top edge, -968, is 34
        // units below the second row, which ends at -934.
        const engine::Vector2 at = last ? engine::Vector2{0, -kHeaderHeight - 2 * (kDaySize.y + 24) - size.y * 0.5f - 40}
                                        : engine::Vector2{(column - 1) * (kDaySize.x + 20),
                                                          -kHeaderHeight - row * (kDaySize.y + 24) - size.y * 0.5f - 30};
        auto* main = ScreenBuild::Box("Day" + std::to_string(i + 1), p, {0.5f, 1}, at, size);
        main->gameObject()->AddComponent<engine::Image>()->sprite = last ? "daily7_lastday" : "daily7_day";
        auto* closedLook = ScreenBuild::Stretch("Closed", main->gameObject());
        auto* closedGroup = closedLook->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* chest = ChestController::BuildView(closedLook->gameObject(), "Chest", {last ? -220.f : 0.f, 10},
                                                 last ? kChestSize * 1.3f : kChestSize, true);
        auto* openedLook = ScreenBuild::Stretch("Opened", main->gameObject());
        auto* openedGroup = openedLook->gameObject()->AddComponent<engine::CanvasGroup>();
        ScreenBuild::Picture("Check", openedLook->gameObject(), {0.5f, 0.5f}, {last ? -220.f : 0.f, 10}, {150, 150},
                             "check");
        auto* backing = ScreenBuild::Picture("CaptionBack", main->gameObject(), {0.5f, 0}, {0, 44}, {size.x - 30, 64},
                                             "daily7_caption");
        auto* captionBox = ScreenBuild::Box("Caption", main->gameObject(), {0.5f, 0}, {last ? 110.f : 0.f, last ? size.y * 0.5f : 44},
                                            {last ? 560.f : size.x - 20, 70});
        auto* white = ScreenBuild::Label(captionBox->gameObject(), "", last ? 48 : 40, kWhite);
        auto* brown = ScreenBuild::Label(captionBox->gameObject(), "", last ? 48 : 40, kBrown);
        UIDaily7Item* item = last ? main->gameObject()->AddComponent<Daily7LastItemUI>()
                                  : main->gameObject()->AddComponent<UIDaily7Item>();
        item->_chestController = chest;
        item->_whiteText = white;
        item->_browText = brown;
        // The last card has its caption at mid-height, away from the backing, so the item gets an
        // empty ref and the backing is switched off.
        item->_buttonBackGO = last ? engine::Ref<engine::GameObject>() : engine::Ref<engine::GameObject>(backing->gameObject());
        if (last) backing->gameObject()->SetActive(false);
        item->_mainRectTransform = main;
        // Mind the names: the rewarded fields take the closed look and the completed fields the
        // opened one.
        item->_rewardedRectTransform = closedLook;
        item->_rewardedCanvasGroup = closedGroup;
        item->_completedRectTransform = openedLook;
        item->_completedCanvasGroup = openedGroup;
        openedLook->gameObject()->SetActive(false);
        days.emplace_back(item);
    }

    auto* open = ScreenBuild::MakeButton("Daily7OpenButton", p, {0.5f, 0}, {0, 120}, kButtonSize, "button_green",
                                         LocalizationManager::GetLocalization("Daily7_Open"), 60);
    auto* tomorrow = ScreenBuild::MakeButton("Daily7TomorrowButton", p, {0.5f, 0}, {0, 120}, kButtonSize, "button_gray",
                                             "", 40);
    auto* comeBackBox = ScreenBuild::Box("ComeBack", tomorrow->gameObject(), {0.5f, 0.5f}, {0, 28}, {440, 60});
    ScreenBuild::Label(comeBackBox->gameObject(), LocalizationManager::GetLocalization("Daily7_ComeBack"), 38, kWhite);
    auto* timeBox = ScreenBuild::Box("Time", tomorrow->gameObject(), {0.5f, 0.5f}, {0, -30}, {300, 60});
    auto* timeText = ScreenBuild::Label(timeBox->gameObject(), "", 46, kWhite);
    auto* timer = tomorrow->gameObject()->AddComponent<UITimerText>();
    timer->_timerText = timeText;

    auto* tweener = ScreenTweener::AddPopIn(root, panel, kPanelHiddenY, 0.6f, 1.03f);

    // No animator refs are filled in here, so the other methods must keep testing them before use.
    auto* screen = root->AddComponent<UIDaily7Screen>();
    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_backButton = back;
    screen->_closeButton = close;
    screen->_rewardItems = std::move(days);
    screen->_openButton = open;
    screen->_tomorrowButton = tomorrow;
    screen->_timerText = timer;
    root->SetActive(true);
    return root;
}

}  // namespace game

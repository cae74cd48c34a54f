/*
 * Loads a weekly leaderboard into a scrolling list and keeps the player's own row and the reset
 * strip in step with it. InitializeLeaderboard subscribes to login and player-info events and
 * reloads; a reload starts the request, whose answer fills the list, the pinned panel and the
 * timer. Requests carry the generation they were made in, and reloading or hiding raises it, so
 * late answers are dropped. When the countdown ends the cycle starts over; Hide empties the page
 * and ends the subscriptions.
 */
#include "game/online/UILeaderboardPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/ScrollConflictManager.h"
#include "game/online/FacebookController.h"
#include "game/online/PlayFabAuthController.h"
#include "game/online/PlayFabController.h"
#include "game/online/PlayFabLeaderboardController.h"
#include "game/online/UILeaderboardCellItem.h"
#include "game/online/UILeaderboardCurrentPlayerPanel.h"
#include "game/online/UILeaderboardScrollView.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UITimerText.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr float kRowWidth = 900;
constexpr float kCellHeight = 150;
constexpr float kCellSpacing = 12;
constexpr engine::Color kStripText{1, 1, 1, 1};

// No version means the current week. It is also what comes back when last week's stats are
// missing, so callers check HasPreviousRow first; otherwise a previous-week page would ask for the
// current week.
std::optional<int> WeekVersion(bool previous) {
    if (!previous) return std::nullopt;
    auto* service = PlayFabController::HasInstance() ? PlayFabController::Instance() : nullptr;
    if (!service || !service->PreviousLeaderboardUserStats) return std::nullopt;
    return service->PreviousLeaderboardUserStats->Version;
}

bool HasPreviousRow() {
    auto* service = PlayFabController::HasInstance() ? PlayFabController::Instance() : nullptr;
    return service && service->PreviousLeaderboardUserStats.has_value();
}

}  // namespace

// The gate for answers and events: a page that is disabled, or hidden through a parent, takes in
// no data.
bool UILeaderboardPage::IsActiveInScene() const {
    engine::GameObject* go = SceneObject();
    return go && go->activeInHierarchy() && enabled();
}

void UILeaderboardPage::SetActive(bool active) {
    ScrollPaginatorPage::SetActive(active);
    if (!active) Hide();
}

void UILeaderboardPage::InitializeLeaderboard() {
    // The end of the countdown calls this again on a page that is already subscribed, so the old
    // handlers are removed first to avoid double reloads.
    Unsubscribe();
    PlayFabController::onLogin().Add(this, &UILeaderboardPage::OnPlayFabUpdate);
    PlayFabController::onSetPlayerInfo().Add(this, &UILeaderboardPage::OnPlayFabUpdate);
    _subscribed = true;
    ReloadLeaderboard();
}

void UILeaderboardPage::ReloadLeaderboard() {
    StopTimer();
    // Raised before the request below copies it: older answers no longer match, the new one does.
    ++_generation;
    // The list learns the player's id before rows arrive, so that the cell with that id can be
    // recognised as the one to follow.
    if (auto* list = _scrollView.get()) list->SetMainItemId(PlayFabAuthController::PlayFabId());
    LoadLeaderboard(_type);
    // False, because OnLoadLeaderboard finds the player's row itself or asks for it.
    InitializeCurrentUserPanel(false);
}

void UILeaderboardPage::InitializeCurrentUserPanel(bool loadStats) {
    auto* panel = _userPanel.get();
    if (!panel) return;
    // Hidden until a row for the player is known, so the previous one does not linger during the
    // load.
    panel->SetVisible(false);
    panel->Initialize(_scrollView.get());
    if (loadStats) LoadCurrentPlayerStats(_type);
}

void UILeaderboardPage::LoadLeaderboard(ELeaderboardType type) {
    const std::string name = PlayFabController::GetLeaderboardWeeklyName();
    // Without last week's row there is no previous week to show: an empty page.
    if (IsPrevious(type) && !HasPreviousRow()) {
        // Goes through the normal handlers with no data, which empties the list and hides the
        // strip.
        OnLoadLeaderboard(std::nullopt);
        SetResetTime(std::nullopt);
        return;
    }
    const std::optional<int> version = WeekVersion(IsPrevious(type));
    engine::Ref<UILeaderboardPage> self(this);
    // Copied now and compared when the answer comes. If a reload happens in between, say from 4 to
    // 5, the answer for 4 is thrown away.
    const int generation = _generation;
    auto answer = [self, generation](const Rows& rows, std::optional<engine::DateTime> reset, int) {
        auto* page = self.get();
        // The page may be destroyed, reloaded or hidden by the time the service answers.
        if (!page || page->_generation != generation || !page->IsActiveInScene()) return;
        page->OnLoadLeaderboard(rows);
        page->SetResetTime(reset);
    };
    if (IsFriends(type)) PlayFabLeaderboardController::GetFriendLeaderboard(name, _count, version, true, answer);
    else PlayFabLeaderboardController::GetCustomLeaderboard(name, _count, version, answer);
}

// Takes over a finished answer; no rows, from a failure or a missing week, gives an empty list.
void UILeaderboardPage::OnLoadLeaderboard(const Rows& rows) {
    if (!IsActiveInScene()) return;
    _items.clear();
    const std::string me = PlayFabAuthController::PlayFabId();
    bool found = false;
    if (rows) {
        _items.reserve(rows->size());
        for (const auto& entry : *rows) {
            _items.emplace_back(entry);
            // An empty id means the player is not known yet and must not match a row. The first
            // match wins.
            if (!found && !me.empty() && entry.PlayFabId == me) {
                found = true;
                // The player is among the loaded rows, so the pinned panel is filled from here and
                // the second request is saved.
                OnLoadCurrentPlayerStats(_items.back());
            }
        }
    }
    // The player ranks below the loaded rows or is not on the board, so the row is requested
    // separately.
    if (!found) LoadCurrentPlayerStats(_type);
    if (auto* list = _scrollView.get()) list->UpdateData(_items);
}

void UILeaderboardPage::LoadCurrentPlayerStats(ELeaderboardType type) {
    if (IsPrevious(type) && !HasPreviousRow()) {
        OnLoadLeaderboardAroundPlayer(std::nullopt);
        return;
    }
    const std::string name = PlayFabController::GetLeaderboardWeeklyName();
    const std::optional<int> version = WeekVersion(IsPrevious(type));
    engine::Ref<UILeaderboardPage> self(this);
    const int generation = _generation;
    auto answer = [self, generation](const Rows& rows, std::optional<engine::DateTime>, int) {
        auto* page = self.get();
        // Activity is not checked here because the handler called next does it.
        if (!page || page->_generation != generation) return;
        page->OnLoadLeaderboardAroundPlayer(rows);
    };
    // One row is enough, since the pinned panel shows nobody but the player.
    if (IsFriends(type)) PlayFabLeaderboardController::GetFriendLeaderboardAroundPlayer(name, 1, version, true, answer);
    else PlayFabLeaderboardController::GetLeaderboardAroundPlayer(name, 1, version, answer);
}

void UILeaderboardPage::OnLoadLeaderboardAroundPlayer(const Rows& rows) {
    if (!IsActiveInScene()) return;
    // Without an answer there is no rank to pin, so the panel is hidden.
    if (!rows || rows->empty()) {
        if (auto* panel = _userPanel.get()) panel->SetVisible(false);
        return;
    }
    const std::string me = PlayFabAuthController::PlayFabId();
    for (const auto& entry : *rows) {
        // An answer may hold somebody else's row; it is passed over, and if none is the player's
        // the panel stays as it was.
        if (me.empty() || entry.PlayFabId != me) continue;
        OnLoadCurrentPlayerStats(LeaderboardItemData(entry));
        return;
    }
}

void UILeaderboardPage::OnLoadCurrentPlayerStats(const LeaderboardItemData& row) {
    auto* panel = _userPanel.get();
    if (!IsActiveInScene() || !panel) return;
    // Shown before it is filled: hiding a cell wipes its row, so content is set on an active one.
    panel->SetVisible(true);
    const int testPosition = PlayFabController::UseTestPositionAndShowRewardScreen();
    // A negative test position leaves the real row; zero or more shows a substitute made from it.
    panel->UpdateContent(testPosition >= 0 ? LeaderboardItemData(row, testPosition, 400) : row);
}

// Puts the strip in one of three states: nothing for a missing or past time, a days text from one
// full day on, or a running countdown below that.
void UILeaderboardPage::SetResetTime(std::optional<engine::DateTime> reset) {
    _timerActive = false;
    auto* timer = _timerText.get();
    if (!timer) return;
    const engine::DateTime now = engine::Runtime::Current().Clock().NowUtc();
    auto* days = _leftDaysTextObjects.get();
    auto* countDown = _countDownObject.get();
    // The negated comparison also treats a reset due exactly now as over.
    if (!reset || !(*reset > now)) {
        timer->StopTimer();
        if (days) days->SetActive(false);
        if (countDown) countDown->SetActive(false);
        return;
    }
    _timerActive = true;
    if (days) {
        // The cast drops the fraction: 1.9 days left shows 1, while 23 hours gives 0 and falls
        // through to the countdown.
        const auto left = static_cast<long long>((*reset - now).TotalDays());
        if (left > 0) {
            days->SetActive(true);
            if (auto* params = _leftDaysTextParams.get()) params->SetParameterValue("COUNT", std::to_string(left));
            // A countdown left from an earlier call would otherwise run on behind the days text.
            timer->StopTimer();
            if (countDown) countDown->SetActive(false);
            return;
        }
        days->SetActive(false);
    }
    if (countDown) countDown->SetActive(true);
    engine::Ref<UILeaderboardPage> self(this);
    // At zero the week has changed, so the page subscribes and loads afresh; the Ref covers a page
    // destroyed before then.
    timer->StartTimer(*reset, true, [self] {
        if (auto* page = self.get()) page->InitializeLeaderboard();
    });
}

void UILeaderboardPage::OnPlayFabUpdate() {
    // Login and player-info events reach hidden pages too; those are ignored.
    if (IsActiveInScene()) ReloadLeaderboard();
}

void UILeaderboardPage::StopTimer() {
    if (auto* timer = _timerText.get()) timer->StopTimer();
}

void UILeaderboardPage::Unsubscribe() {
    PlayFabController::onLogin().Remove(this, &UILeaderboardPage::OnPlayFabUpdate);
    PlayFabController::onSetPlayerInfo().Remove(this, &UILeaderboardPage::OnPlayFabUpdate);
    _subscribed = false;
}

void UILeaderboardPage::Hide() {
    // Answers still under way belong to the old generation now and cannot refill the emptied page.
    ++_generation;
    _items.clear();
    // Handing over the empty rows clears the list, so the next opening does not flash old entries.
    if (auto* list = _scrollView.get()) list->UpdateData(_items);
    if (auto* panel = _userPanel.get()) panel->SetVisible(false);
    StopTimer();
    if (_subscribed && PlayFabController::HasInstance()) Unsubscribe();
}

void UILeaderboardPage::OnDisabled() { Hide(); }

void UILeaderboardPage::OnDestroy() {
    if (_subscribed) Unsubscribe();
}

// Builds the optional strip, the list and the pinned row, then stores them on the page. The strip
// and the pinned row hang on the page itself and the list on its given parent, so that parent can
// be hidden by itself. The top argument is the space kept free above the list.
void UILeaderboardPage::BuildContent(UILeaderboardPage* page, engine::GameObject* listParent, float top, bool withTimer,
                                     engine::ScrollRect* pager) {
    engine::GameObject* go = page->gameObject();
    if (withTimer) {
        auto* strip = ScreenBuild::Box("Timer", go, {0.5f, 1}, {0, -TimerHeight * 0.5f - 4}, {kRowWidth, TimerHeight});
        strip->gameObject()->AddComponent<engine::Image>()->sprite = "goals_timer";
        ScreenBuild::Picture("Icon", strip->gameObject(), {0, 0.5f}, {60, 0}, {64, 64}, "timer");
        auto* countDown = ScreenBuild::Stretch("CountDown", strip->gameObject());
        auto* captionBox = ScreenBuild::Box("Label", countDown->gameObject(), {0.5f, 0.5f}, {-90, 0}, {460, 70});
        ScreenBuild::Label(captionBox->gameObject(), LocalizationManager::GetLocalization("Leaderboard_EndsIn"), 38,
                           kStripText);
        auto* timeBox = ScreenBuild::Box("Time", countDown->gameObject(), {1, 0.5f}, {-150, 0}, {260, 70});
        auto* time = ScreenBuild::Label(timeBox->gameObject(), "", 42, kStripText);
        auto* timer = strip->gameObject()->AddComponent<UITimerText>();
        timer->_timerText = time;
        auto* daysBox = ScreenBuild::Box("DaysLeft", strip->gameObject(), {0.5f, 0.5f}, {30, 0}, {720, 70});
        auto* daysText = ScreenBuild::Label(daysBox->gameObject(), "", 40, kStripText);
        auto* params = daysBox->gameObject()->AddComponent<LocalizationParamsManager>();
        params->key = "Leaderboard_DaysLeft";
        params->target = daysText;
        // Days text and countdown share the strip and both start hidden; SetResetTime lights one
        // of them.
        daysBox->gameObject()->SetActive(false);
        countDown->gameObject()->SetActive(false);
        page->_timerText = timer;
        page->_countDownObject = countDown->gameObject();
        page->_leftDaysTextObjects = daysBox->gameObject();
        page->_leftDaysTextParams = params;
    }

    auto* view = ScreenBuild::Stretch("List", listParent);
    view->set_offsetMax({0, -top});
    view->set_offsetMin({0, 10});
    auto* hit = view->gameObject()->AddComponent<engine::Image>();
    // Fully transparent, yet still hit by touches. The rows' own images ignore them, so this is
    // what lets a drag start anywhere in the list.
    hit->color = {1, 1, 1, 0};
    // The mask takes its shape from that image and clips the rows without drawing it.
    view->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = engine::RectTransform::Create("Rows", view->gameObject());
    content->SetLayout({0, 1}, {1, 1}, {0, 0}, {0, 0});
    // Anchored and pivoted at the top edge, so the content grows downwards as rows are added.
    content->set_pivot({0.5f, 1});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->viewport = view;
    scroll->content = content;
    scroll->horizontal = false;
    // The list scrolls vertically inside the pager, so drags have to be shared out between the
    // two.
    if (pager) view->gameObject()->AddComponent<ScrollConflictManager>()->_parentScrollRect = pager;
    auto* cellTemplate = UILeaderboardCellItem::Build(content->gameObject(), "CellTemplate", kRowWidth, kCellHeight, true);
    // The template is there to be copied and is not a row itself, so it stays off.
    cellTemplate->gameObject()->SetActive(false);
    auto* list = view->gameObject()->AddComponent<UILeaderboardScrollView>();
    // Must match the template's height. With the spacing of 12 a row takes up 162 units.
    list->_cellSize = kCellHeight;
    list->_baseCellTemplate = cellTemplate;
    list->_scroller = scroll;
    list->SetPaddingTop(8);
    list->SetPaddingBottom(8);
    list->SetSpacing(kCellSpacing);

    // The pinned row lies over the list, centred on it, outside its mask (the list's parent fills
    // the page).
    auto* area = ScreenBuild::Stretch("Pinned", go);
    // Same offsets as the list, so the area's centre is the viewport's centre. The panel's limits
    // are measured from there and would be off if the two differed.
    area->set_offsetMax(view->offsetMax());
    area->set_offsetMin(view->offsetMin());
    // 920 by 160, so the pinned row covers the 900 by 150 list row beneath it with a small margin
    // on each side.
    auto* panelRect = ScreenBuild::Box("CurrentPlayer", area->gameObject(), {0.5f, 0.5f}, {0, 0}, {kRowWidth + 20, kCellHeight + 10});
    auto* ownCell = UILeaderboardCellItem::Build(panelRect->gameObject(), "Cell", kRowWidth + 20, kCellHeight + 10, true);
    if (auto* bg = ownCell->gameObject()->GetComponent<engine::Image>()) bg->sprite = "lb_row_own";
    // Stays hidden until OnLoadCurrentPlayerStats has a row to show.
    ownCell->gameObject()->SetActive(false);
    auto* panel = panelRect->gameObject()->AddComponent<UILeaderboardCurrentPlayerPanel>();
    panel->_rectTransform = panelRect;
    panel->_cellItem = ownCell;

    page->_scrollView = list;
    page->_userPanel = panel;
}

}  // namespace game

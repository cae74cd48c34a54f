/*
 * Builds the goals popup from code and drives it each time it is shown. The popup is a pager with
 * pages for daily tasks, achievements and leaderboards, and a strip of titles that follows it. A
 * Show call on the resources wrapper is passed on to the loaded popup; there the wanted page and
 * page groups are stored in fields, and the before-show step reads them to switch pages on, fill
 * them, set up the pager and open the start page. That order matters, because filling and opening
 * both ask whether a page is active. BuildTemplate makes the hierarchy and wires the fields the
 * other methods use.
 */
#include "game/rewards/AchievementsScreenUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/LocalizationManager.h"
#include "game/core/ScrollConflictManager.h"
#include "game/core/SoundManager.h"
#include "game/online/PlayFabController.h"
#include "game/online/UILeaderboardAchievementPage.h"
#include "game/online/UILeaderboardFriendsPage.h"
#include "game/online/UILeaderboardPage.h"
#include "game/rewards/AchievementsController.h"
#include "game/rewards/DailyTasksPageUI.h"
#include "game/rewards/TaskRewardsItem.h"
#include "game/rewards/UIAchievementTasksPanel.h"
#include "game/rewards/UIDailyTasksPanel.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"
#include "game/screens/ScrollPaginator.h"
#include "game/screens/UITimerText.h"
#include "game/shop/AdsController.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{1000, 1600};
// With the panel 1600 high and measured from the centre of a 1920 screen, -2000 puts its top edge
// at -1200, which is 240 below the screen's bottom edge at -960. A taller panel needs a lower
// value.
constexpr float kPanelHiddenY = -2000;
// The title strip and the body are placed by sums of this height and kTitlesHeight, so changing
// either one moves everything below it.
constexpr float kHeaderHeight = 160;
constexpr float kTitlesHeight = 96;
constexpr float kDotsHeight = 80;
constexpr float kRowWidth = 900;
constexpr float kTimerHeight = 84;
constexpr engine::Vector2 kCloseSize{110, 110};
constexpr engine::Color kTitleColor{1, 1, 1, 1};
constexpr engine::Color kPageTitleColor{0.36f, 0.27f, 0.18f, 1};

AchievementsController* Goals() { return AchievementsController::Instance(); }

// By the controller's header, the first true answer also loads or draws the task lists, so asking
// this before reading the lists is what fills them. No controller counts as switched off.
bool GoalsEnabled() {
    auto* goals = Goals();
    return goals && goals->IsEnableAchievements();
}

void Activate(ScrollPaginatorPage* page, bool active) {
    if (page) page->SetActive(active);
}

// A vertical list of rows filling `parent` below `top`; the panel on it is returned.
template <class Panel>
Panel* BuildList(engine::GameObject* parent, float top, ScrollRectWithEvents* pager, bool achievement) {
    // The view fills the parent except for `top` units above and 10 below; the daily page passes
    // 84 + 14 = 98 to clear its timer, the achievements page 0.
    auto* view = ScreenBuild::Stretch("List", parent);
    view->set_offsetMax({0, -top});
    view->set_offsetMin({0, 10});
    auto* hit = view->gameObject()->AddComponent<engine::Image>();
    hit->color = {1, 1, 1, 0};
    view->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = engine::RectTransform::Create("Rows", view->gameObject());
    // Anchored to the top edge with its pivot there too, the content grows downwards as rows are
    // added and the first row stays in place.
    content->SetLayout({0, 1}, {1, 1}, {0, 0}, {0, 0});
    content->set_pivot({0.5f, 1});
    // The group and the size fitter together set the scroll length: three rows of height h give 8
    // + 3h + 2 * 16 + 8 = 3h + 48. With force expand off, rows are not stretched to fill spare
    // room.
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 16;
    layout->padding.top = 8;
    layout->padding.bottom = 8;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->viewport = view;
    scroll->content = content;
    scroll->horizontal = false;
    // A sideways drag on the list turns the pages.
    auto* conflict = view->gameObject()->AddComponent<ScrollConflictManager>();
    conflict->_parentScrollRect = pager;
    // One row is built as the pattern and handed to the panel with the container for its rows; the
    // flag tells the achievement look from the daily one.
    auto* row = UIBaseTaskItem::BuildTemplate(content->gameObject(), kRowWidth, achievement);
    auto* panel = parent->AddComponent<Panel>();
    panel->_baseTaskItem = row;
    panel->_scrollRect = scroll;
    panel->_rootTaskItems = content;
    panel->_orderByProgress = true;
    return panel;
}

// A page under the pager's content with its title in the titles view.
template <class Page>
Page* BuildPage(ScrollPaginator* pager, engine::GameObject* titles, const std::string& name, const std::string& term) {
    // The page and its title are created in the same call, under two different parents, so both
    // strips receive their entries in the same order. Keep them paired when adding a page.
    auto* rect = ScreenBuild::Stretch(name, pager->Content()->gameObject());
    auto* page = rect->gameObject()->AddComponent<Page>();
    rect->gameObject()->AddComponent<engine::Canvas>();
    page->_canvas = rect->gameObject()->GetComponent<engine::Canvas>();
    auto* title = ScreenBuild::Stretch(name + "Title", titles);
    ScreenBuild::Label(title->gameObject(), LocalizationManager::GetLocalization(term), 56, kPageTitleColor);
    page->_titleRectTransform = title;
    return page;
}

}  // namespace

// NONE matches no case in OpenStartPage, so the popup opens at page index 0.
void AchievementsScreenUI::Show(bool animated, bool force) { Show(EPage::NONE, animated, force); }

void AchievementsScreenUI::Show(bool tasks, bool leaderboard, bool animated, bool force) {
    Show(EPage::NONE, tasks, leaderboard, animated, force);
}

void AchievementsScreenUI::Show(EPage page, bool animated, bool force) { Show(page, true, true, animated, force); }

// Reached by every overload. A wrapper loads the popup when the registered instance is absent, is
// this object or is itself a wrapper, then forwards the call with the same arguments. The target
// has been checked not to be a wrapper, so forwarding goes one level deep; if loading fails, an
// error is logged and nothing is shown.
void AchievementsScreenUI::Show(EPage page, bool tasks, bool leaderboard, bool animated, bool force) {
    if (IsResourcesWrapper()) {
        AchievementsScreenUI* registered = ScreenSingletonSlot<AchievementsScreenUI>::Registered();
        if (!registered || registered == this || registered->IsResourcesWrapper()) Load();
        AchievementsScreenUI* target = Instance();
        if (!target || target->IsResourcesWrapper()) {
            engine::Log::Error("AchievementsScreenUI -> Show -> the goals popup did not load");
            return;
        }
        target->Show(page, tasks, leaderboard, animated, force);
        return;
    }
    // Pages are switched off first because OnBeforeShow turns on just the requested groups.
    // Without this, a show with `tasks` false could still carry the task pages left on by an
    // earlier show.
    UpdateTasksPages(false);
    UpdateLeaderboardPages(false);
    // These fields must be set before the base Show, since OnBeforeShow takes its choices from
    // them.
    _startPage = page;
    _tasks = tasks;
    _leaderboard = leaderboard;
    IResourcesPopupScreen::Show(animated, force);
}

void AchievementsScreenUI::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    CheckAdsBanner(true);
    // Each group is activated before it is initialised, as the init methods pass over inactive
    // pages. The pager is refreshed after both groups, and the start page is opened last, once the
    // pager has been initialised.
    if (_tasks) {
        UpdateTasksPages(true);
        InitTasksPages();
    }
    if (_leaderboard) {
        UpdateLeaderboardPages(true);
        InitLeaderboardPages();
    }
    UpdateScrollPaginator();
    OpenStartPage();
    ReportShow(EScreenId::Achievements, "", true, true);
}

void AchievementsScreenUI::OnAfterShow() {
    IResourcesPopupScreen::OnAfterShow();
    // Ends the swipe lock that UpdateScrollPaginator sets before the animation.
    if (auto* pager = _scrollPaginator.get()) pager->SetIsActive(true);
}

void AchievementsScreenUI::OnBeforeHide() {
    IResourcesPopupScreen::OnBeforeHide();
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::popup_disappear);
}

void AchievementsScreenUI::OnAfterHide() {
    // The hide report and the banner's return both depend on `_showEvent`, which is read before
    // the base method runs.
    if (_showEvent) {
        ReportHide(EScreenId::Achievements);
        CheckAdsBanner(false);
    }
    IResourcesPopupScreen::OnAfterHide();
    // Forgets the requested page, so it does not outlast this showing.
    _startPage = EPage::NONE;
}

void AchievementsScreenUI::OnCloseClick() {
    // Clicks during the show or hide animation are ignored. The pager object is then turned off
    // ahead of the base handling, and UpdateScrollPaginator turns it on again at the next show.
    if (ScreenState() != EScreenState::OPEN) return;
    if (auto* pager = _scrollPaginator.get()) pager->gameObject()->SetActive(false);
    IResourcesPopupScreen::OnCloseClick();
}

void AchievementsScreenUI::UpdateTasksPages(bool canActive) {
    const bool on = canActive && GoalsEnabled();
    Activate(_dailyTasksPage.get(), on);
    Activate(_achievementTasksPage.get(), on);
}

void AchievementsScreenUI::InitTasksPages() {
    if (!GoalsEnabled()) return;
    // Not null here, because GoalsEnabled has just returned true and it answers false without a
    // controller. The getters return references to the controller's own lists, not copies.
    AchievementsController* goals = Goals();
    if (auto* page = _dailyTasksPage.get(); page && page->IsActive())
        if (auto* panel = _dailyTasksPanel.get()) panel->Initialize(goals->GetDailyTasks());
    if (auto* page = _achievementTasksPage.get(); page && page->IsActive())
        if (auto* panel = _achievementTasksPanel.get()) panel->Initialize(goals->GetAchievementTasks());
}

void AchievementsScreenUI::UpdateLeaderboardPages(bool canActive) {
    Activate(_globalLeaderboard.get(), PlayFabController::isEnable() && canActive);
    Activate(_friendsLeaderboard.get(), false);
}

void AchievementsScreenUI::InitLeaderboardPages() {
    if (!PlayFabController::isEnable()) return;
    const bool friendsActive = _friendsLeaderboard && _friendsLeaderboard->IsActive();
    // The upload may finish after the popup is gone, so the callback holds a Ref and tests it, and
    // both pages, before touching anything. The tables are started from this callback and so wait
    // for the upload to report back.
    engine::Ref<AchievementsScreenUI> self(this);
    PlayFabController::UploadLeaderboardTempScore([self, friendsActive] {
        auto* s = self.get();
        if (!s || !s->_globalLeaderboard || !s->_friendsLeaderboard) return;
        if (s->_globalLeaderboard->IsActive()) s->_globalLeaderboard->InitializeLeaderboard();
        if (friendsActive) s->_friendsLeaderboard->InitializeLeaderboard();
    });
}

void AchievementsScreenUI::UpdateScrollPaginator() {
    auto* pager = _scrollPaginator.get();
    if (!pager) return;
    pager->UpdatePages();
    pager->UpdateAnchors();
    pager->gameObject()->SetActive(true);
    // With a single page there is nothing to switch between, so the togglers are hidden.
    pager->SetShowTogglers(pager->PagesCount() > 1);
    // Swipes wait for the show animation to end.
    pager->SetIsActive(false);
    pager->InitializePages();
}

void AchievementsScreenUI::OpenStartPage() {
    auto* pager = _scrollPaginator.get();
    if (!pager) return;
    ScrollPaginatorPage* page = nullptr;
    switch (_startPage) {
        case EPage::DAILY_TASKS: page = _dailyTasksPage.get(); break;
        case EPage::ACHIEVEMENTS: page = _achievementTasksPage.get(); break;
        case EPage::LEADERBOARD_GLOBAL: page = _globalLeaderboard.get(); break;
        case EPage::LEADERBOARD_FRIENDS: page = _friendsLeaderboard.get(); break;
        default: break;
    }
    // A requested page that is off falls back to index 0. For example, Show with ACHIEVEMENTS but
    // `tasks` false leaves that page inactive, so the first page opens instead.
    if (page && page->IsActive()) pager->OpenPage(page, false, true);
    else pager->OpenPage(0, false, true);
}

void AchievementsScreenUI::CheckAdsBanner(bool forShowScreen) {
    // The wrapper leaves the banner alone, and so does a popup without `_disableAdsBanner`. On
    // closing, the banner comes back just when it is both meant to show and currently hidden.
    if (IsResourcesWrapper() || !_disableAdsBanner) return;
    if (forShowScreen) {
        if (AdsController::IsShowBanner()) AdsController::HideBanner(false);
        return;
    }
    if (AdsController::IsShowBanner() && AdsController::IsHideBanner())
        AdsController::ShowBanner(EAdsPlacement::Banner_bot_test, false);
}

engine::GameObject* AchievementsScreenUI::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Panel("AchievementsScreenUI", parent, kPanelSize, "goals_panel", {0, -30});
    auto* root = frame.root;
    auto* fade = frame.fade;
    auto* panel = frame.panel;
    engine::GameObject* p = panel->gameObject();
    auto* header = ScreenBuild::Picture("Header", p, {0.5f, 1}, {0, -kHeaderHeight * 0.5f}, {kPanelSize.x, kHeaderHeight},
                                        "panel_header");
    ScreenBuild::Label(header->gameObject(), LocalizationManager::GetLocalization("Goals_Title"), 64, kTitleColor);
    // The offsets are half the button plus margins of 12 and 24, giving -67 and -79 from the top
    // right corner.
    auto* close = ScreenBuild::MakeButton("Close", p, {1, 1}, {-kCloseSize.x * 0.5f - 12, -kCloseSize.y * 0.5f - 24},
                                          kCloseSize, "button_close", "", 10);

    // The page titles follow the pages in a view of their own.
    auto* titlesView = ScreenBuild::Box("Titles", p, {0.5f, 1}, {0, -kHeaderHeight - kTitlesHeight * 0.5f - 6},
                                        {kPanelSize.x - 60, kTitlesHeight});
    titlesView->gameObject()->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
    titlesView->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* titlesContent = ScreenBuild::Stretch("Content", titlesView->gameObject());
    auto* titlesScroll = titlesView->gameObject()->AddComponent<engine::ScrollRect>();
    titlesScroll->viewport = titlesView;
    titlesScroll->content = titlesContent;
    titlesScroll->vertical = false;
    titlesScroll->inertia = false;
    titlesScroll->set_enabled(false);  // it follows, it is not dragged
    auto* titles = titlesView->gameObject()->AddComponent<ScrollPaginatorTitles>();
    titles->_scrollRect = titlesScroll;
    titles->_contentRectTransform = titlesContent;

    auto* body = ScreenBuild::Stretch("Body", p);
    // The body starts 160 + 96 + 12 = 268 below the panel's top, 6 under the end of the titles at
    // 262, and is 1600 - 268 - 30 = 1302 high.
    body->set_offsetMax({-30, -kHeaderHeight - kTitlesHeight - 12});
    body->set_offsetMin({30, 30});
    ScrollPaginator* pager = ScrollPaginator::Build(body->gameObject(), kDotsHeight);
    pager->_titles = titles;
    pager->_animatedTime = 0.5f;
    pager->_playSound = true;

    auto* daily = BuildPage<DailyTasksPageUI>(pager, titlesContent->gameObject(), "DailyPage", "Goals_DailyTitle");
    auto* timerPanel = ScreenBuild::Box("Timer", daily->gameObject(), {0.5f, 1}, {0, -kTimerHeight * 0.5f - 4},
                                        {kRowWidth, kTimerHeight});
    timerPanel->gameObject()->AddComponent<engine::Image>()->sprite = "goals_timer";
    // Across the 900 wide bar the icon takes 28 to 92, the label 130 to 590 and the time 620 to
    // 880, so a longer label has little room to grow.
    ScreenBuild::Picture("Icon", timerPanel->gameObject(), {0, 0.5f}, {60, 0}, {64, 64}, "timer");
    auto* timerLabelBox = ScreenBuild::Box("Label", timerPanel->gameObject(), {0.5f, 0.5f}, {-90, 0}, {460, 70});
    ScreenBuild::Label(timerLabelBox->gameObject(), LocalizationManager::GetLocalization("Goals_DailyEndsIn"), 38,
                       engine::Color::white());
    auto* timerTextBox = ScreenBuild::Box("Time", timerPanel->gameObject(), {1, 0.5f}, {-150, 0}, {260, 70});
    auto* timerText = ScreenBuild::Label(timerTextBox->gameObject(), "", 42, engine::Color::white());
    auto* timer = timerPanel->gameObject()->AddComponent<UITimerText>();
    timer->_timerText = timerText;
    daily->_timerText = timer;
    daily->_timerRectTransform = timerPanel;
    // Must equal the position the timer box was built with, -46; the hidden position lifts it to
    // 84 above the page's top edge.
    daily->_timerShowPosition = {0, -kTimerHeight * 0.5f - 4};
    daily->_timerHidePosition = {0, kTimerHeight};
    auto* dailyPanel = BuildList<UIDailyTasksPanel>(daily->gameObject(), kTimerHeight + 14, pager->ScrollRect(), false);

    auto* achievements =
        BuildPage<ScrollPaginatorPage>(pager, titlesContent->gameObject(), "AchievementsPage", "Goals_AchievementsTitle");
    auto* achievementsPanel =
        BuildList<UIAchievementTasksPanel>(achievements->gameObject(), 0, pager->ScrollRect(), true);

    // The leaderboard's pages stay off while its service is.
    auto* global = BuildPage<UILeaderboardAchievementPage>(pager, titlesContent->gameObject(), "LeaderboardPage",
                                                           "Goals_LeaderboardTitle");
    global->_type = UILeaderboardPage::ELeaderboardType::GLOBAL;
    UILeaderboardAchievementPage::BuildPage(global, global->gameObject(), pager->ScrollRect());
    auto* friends = BuildPage<UILeaderboardFriendsPage>(pager, titlesContent->gameObject(), "FriendsPage", "Goals_FriendsTitle");
    friends->_type = UILeaderboardPage::ELeaderboardType::FRIENDS;
    UILeaderboardFriendsPage::BuildPage(friends, pager->ScrollRect());
    // Both start off; UpdateLeaderboardPages switches the global page on at show time if the
    // service is enabled.
    global->SetActive(false);
    friends->SetActive(false);

    auto* burstObject = ScreenBuild::Box("RewardsBurst", p, {0.5f, 1}, {0, -kHeaderHeight}, {10, 10})->gameObject();
    auto* burst = burstObject->AddComponent<TaskRewardsItem>();

    // The last argument repeats the -30 vertical offset given to PopupFrame::Panel above, so the
    // two should change together.
    auto* tweener = ScreenTweener::AddPopIn(root, panel, kPanelHiddenY, 0.6f, 1.03f, 0.3f, -30);

    auto* screen = root->AddComponent<AchievementsScreenUI>();
    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_closeButtons = {close};
    screen->_scrollPaginator = pager;
    screen->_dailyTasksPage = daily;
    screen->_dailyTasksPanel = dailyPanel;
    screen->_achievementTasksPage = achievements;
    screen->_achievementTasksPanel = achievementsPanel;
    screen->_globalLeaderboard = global;
    screen->_friendsLeaderboard = friends;
    screen->_taskRewardsItem = burst;
    // Activation comes after all the fields are wired, so whatever runs on it finds them set.
    root->SetActive(true);
    return root;
}

}  // namespace game

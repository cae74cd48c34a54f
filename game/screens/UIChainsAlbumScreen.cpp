/*
 * Shows the chain album as two panels under one sliding parent: a list of themes, and the chains
 * of the theme that was clicked. OnBeforeShow totals each theme's progress, fills the theme items
 * and starts on the themes. OnThemeClick fills the chain list from a pool and slides over; the
 * back button slides back and sorts the themes again, since rewards may have been claimed
 * meanwhile. SetView is the one way to switch panels, and _activeAnim makes it drop requests while
 * a slide runs. Chain items are lent by the pool and go back on the next theme click or after the
 * hide.
 */
#include "game/screens/UIChainsAlbumScreen.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Mask.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ObjectsConfig.h"
#include "game/core/PoolManager.h"
#include "game/core/RoutineExecutor.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIChainsAlbumChainItem.h"
#include "game/screens/UIChainsAlbumThemeItem.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{960, 1500};
// Also sets the slide distance: the panels stand 900 + 60 = 960 units apart.
constexpr float kViewWidth = 900;
constexpr engine::Vector2 kThemeSize{880, 230};
constexpr engine::Vector2 kChainSize{880, 480};
constexpr float kListTop = -260;
constexpr engine::Vector2 kBarSize{700, 56};
constexpr engine::Color kTextColor{0.36f, 0.27f, 0.18f, 1};
// Wait between filling the chain list and switching its layout back on.
constexpr float kLayoutDelay = 0.05f;

std::string CountText(int found, int all) { return std::to_string(found) + "/" + std::to_string(all); }

void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

// Either part may be missing. With 3 found of 12 the text reads 3/12, and the bar gets the fill
// computed from the same two numbers.
void SetBar(engine::Image* bar, engine::Text* text, int found, int all) {
    if (bar) bar->fillAmount = UIChainsAlbumThemeItem::Fill(found, all);
    if (text) text->text = CountText(found, all);
}

// A scrolled vertical list under `parent`; answers its content.
engine::RectTransform* ScrolledList(engine::GameObject* parent, const std::string& name, float height,
                                    engine::ScrollRect** scroll) {
    // The box is placed by its centre, so half the height is taken off to keep the top edge at
    // kListTop: a height of 1040 gives -260 - 520 = -780.
    auto* view = ScreenBuild::Box(name, parent, {0.5f, 1}, {0, kListTop - height * 0.5f}, {kViewWidth, height});
    // The mask takes its shape from a graphic on the same object, so a fully transparent image
    // supplies one without being seen.
    view->gameObject()->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
    view->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* content = ScreenBuild::Box("Content", view->gameObject(), {0.5f, 1}, {0, 0}, {kViewWidth, height});
    // With the pivot at the top the content grows downwards, and an anchored position of 0 means
    // scrolled to the start, which OnBeforeShow and OnThemeClick rely on.
    content->set_pivot({0.5f, 1});
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 20;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    *scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    (*scroll)->content = content;
    (*scroll)->horizontal = false;
    return content;
}

}  // namespace

UIChainsAlbumScreen::UIChainsAlbumScreen() = default;
UIChainsAlbumScreen::~UIChainsAlbumScreen() = default;

// The request is announced before the instance is looked up, so listeners hear of it even when no
// screen exists.
void UIChainsAlbumScreen::Open(bool animated, bool force) {
    engine::Log::Info("UIChainsAlbumScreen -> Show -> animated = '{0}' force = '{1}'", animated, force);
    Statics().OnShowRequested.Invoke(animated, force);
    if (auto* screen = Instance()) screen->Show(animated, force);
}

void UIChainsAlbumScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    if (IsResourcesWrapper()) return;
    if (auto* back = _goToThemesButton.get()) back->onClick.AddListener(this, [this] { OnClickBackToThemes(); });
}

// Adds up the levels found and the levels that exist over the theme's chains. For chains of 8 and
// 5 levels with 10 and 3 recorded, that is 8 + 3 = 11 of 13, and the first chain makes the theme
// claimable unless its reward was taken. Without config or game state the result stays at its
// defaults.
UIChainsAlbumScreen::Progress UIChainsAlbumScreen::ThemeProgress(const ChainCollectionModel& row) {
    Progress p;
    const GameConfigModel* config = GameDataController::GameConfigModel();
    const GameFieldDataController* field = GameDataController::GameFieldDataController();
    if (!config || !field) return p;
    const ObjectsConfig& objects = config->ObjectsConfig();
    for (const std::string& type : row.ChainsArray) {
        const auto& items = objects.GetObjectGroup(type).ObjectItems();
        // An unknown chain adds to neither sum, so the theme can still reach its full total.
        if (items.empty()) {
            engine::Log::Warning("UIChainsAlbumScreen -> theme '{0}' names unknown chain '{1}', left out", row.Id, type);
            continue;
        }
        const int all = objects.GetObjectGroup(type).LastItemLevel();
        // A recorded level past the chain's last one counts as the whole chain.
        const int found = std::min(field->GetMaxOpenedObject(type), all);
        p.found += found;
        p.all += all;
        // One finished chain with an untaken reward is enough; later chains never reset the flag.
        if (found >= all && !field->GotRewardForChain(type)) p.claimable = true;
    }
    return p;
}

// Claimable themes go to the front, untouched and fully finished ones to the back, and the others
// are not moved. Called item by item, it puts a later claimable theme before an earlier one: if A
// and then B are claimable, B ends up first.
void UIChainsAlbumScreen::ApplyThemeOrder(UIChainsAlbumThemeItem& item, const Progress& progress) {
    if (progress.found == 0 || (!progress.claimable && progress.found >= progress.all))
        item.transform()->SetAsLastSibling();
    if (progress.claimable) item.transform()->SetAsFirstSibling();
}

void UIChainsAlbumScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    ReportShow(EScreenId::ChainsAlbum, "", true, true);
    const GameConfigModel* config = GameDataController::GameConfigModel();
    // Read again at each show, so the items are refilled from the current config.
    _chainAlbumConfig = config ? config->ChainAlbumConfig() : ChainAlbumConfig();
    const auto& rows = _chainAlbumConfig.ChainCollectionModels();
    // Items are created on the first show that has rows and reused later. The fill loop stops at
    // the shorter of items and rows, so neither index can run past its end.
    if (_themeItems.empty() && _chainsAlbumThemeTemplate) {
        engine::GameObject* parent = _themeItemsParent ? _themeItemsParent->gameObject() : gameObject();
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* copy = engine::GameObject::Instantiate(*_chainsAlbumThemeTemplate->gameObject(), parent);
            if (!copy) break;
            copy->SetActive(true);
            _themeItems.emplace_back(copy->GetComponent<UIChainsAlbumThemeItem>());
        }
    }
    int found = 0, all = 0;
    // The click callback holds a handle and tests it, because an item could call it after the
    // screen is gone.
    engine::Ref<UIChainsAlbumScreen> self(this);
    for (size_t i = 0; i < _themeItems.size() && i < rows.size(); ++i) {
        UIChainsAlbumThemeItem* item = _themeItems[i].get();
        if (!item) continue;
        const Progress p = ThemeProgress(rows[i]);
        item->Init(rows[i], p.all, p.found,
                   [self](const ChainCollectionModel& m) {
                       if (auto* s = self.get()) s->OnThemeClick(m);
                   },
                   p.claimable);
        ApplyThemeOrder(*item, p);
        found += p.found;
        all += p.all;
    }
    SetBar(_themeProgressBarFg.get(), _themeProgressBarText.get(), found, all);
    // Starts each show at the top of the list, not where the last visit was scrolled to.
    if (auto* scroll = _themesScroll.get(); scroll && scroll->content) scroll->content->set_anchoredPosition({0, 0});
    if (!_chainItemsPool && _chainItemTemplate)
        _chainItemsPool = std::make_unique<PoolManager<UIChainsAlbumChainItem>>(
            _chainItemTemplate.get(), _chainItemParent ? _chainItemParent.get() : nullptr);
    SetView(true, true);
    _activeAnim = false;
}

// Rebuilds the chain list for one theme, then slides to it. The previous items must go back to the
// pool first, or they would stay in the list and in the sorting lists below.
void UIChainsAlbumScreen::OnThemeClick(const ChainCollectionModel& model) {
    if (auto* scroll = _chainScroll.get(); scroll && scroll->content) scroll->content->set_anchoredPosition({0, 0});
    ReturnChainItems();
    // Layout and fitter stay off while items are added and moved; TurnOffLayout switches them on
    // again after kLayoutDelay.
    if (auto* layout = _chainsVerticalLayoutGroup.get()) layout->set_enabled(false);
    if (auto* fitter = _chainContentSizeFitter.get()) fitter->set_enabled(false);
    const GameConfigModel* config = GameDataController::GameConfigModel();
    const GameFieldDataController* field = GameDataController::GameFieldDataController();
    int found = 0, all = 0;
    if (model.RewardsArray.size() < model.ChainsArray.size())
        engine::Log::Warning("UIChainsAlbumScreen -> theme '{0}' has {1} rewards for {2} chains; the rest are left out",
                             model.Id, model.RewardsArray.size(), model.ChainsArray.size());
    // Chains and rewards are paired by index, so the loop ends with the shorter array. Without
    // config or game state it does not run, and the list stays empty at 0/0.
    for (size_t i = 0; i < model.ChainsArray.size() && i < model.RewardsArray.size() && config && field; ++i) {
        const std::string& type = model.ChainsArray[i];
        const ObjectGroup& group = config->ObjectsConfig().GetObjectGroup(type);
        if (group.ObjectItems().empty()) continue;  // logged with the theme's progress
        UIChainsAlbumChainItem* item = _chainItemsPool ? _chainItemsPool->GetObject(true) : nullptr;
        if (!item) continue;
        const int last = group.LastItemLevel();
        const int chainFound = std::min(field->GetMaxOpenedObject(type), last);
        const bool complete = chainFound >= last;
        // A claimed reward counts only while the chain is complete. If a chain claimed at 8 levels
        // now has 10, it shows as unfinished at 8 of 10, and as rewarded again once level 10 is
        // found.
        const bool rewarded = complete && field->GotRewardForChain(type);
        const bool claimable = complete && !rewarded;
        if (claimable) _canRewardItems.emplace_back(item);
        if (rewarded) _rewardedItems.emplace_back(item);
        item->Initialize(type, model.RewardsArray[i], claimable, rewarded);
        _chainItems.emplace_back(item);
        found += chainFound;
        all += last;
    }
    SetBar(_chainsProgressBarFg.get(), _chainsProgressBarText.get(), found, all);
    // Sorting waits until the list is full, as a move to either end holds only until the next one.
    // Rewarded chains go last; claimable ones go first, the later ahead of the earlier.
    for (auto& ref : _rewardedItems)
        if (auto* item = ref.get()) item->transform()->SetAsLastSibling();
    for (auto& ref : _canRewardItems)
        if (auto* item = ref.get()) item->transform()->SetAsFirstSibling();
    SetView(false, false);
    engine::Ref<UIChainsAlbumScreen> self(this);
    // The handle guards against the screen being destroyed during the wait.
    RoutineExecutor::Perform(
        [self] {
            if (auto* s = self.get()) s->TurnOffLayout();
        },
        kLayoutDelay, gameObject());
}

// Ends what OnThemeClick began: switches layout and fitter on, then lays out at once, so the new
// rows get their places in this call.
void UIChainsAlbumScreen::TurnOffLayout() {
    if (auto* layout = _chainsVerticalLayoutGroup.get()) layout->set_enabled(true);
    if (auto* fitter = _chainContentSizeFitter.get()) fitter->set_enabled(true);
    engine::CanvasUpdateRegistry::Instance().PerformLayout();
}

// A click during a slide is dropped whole, so the themes are not sorted while the view stays where
// it is.
void UIChainsAlbumScreen::OnClickBackToThemes() {
    if (_activeAnim) return;
    SetView(true, false);
    ReorderThemes();
}

// Claiming changes neither found nor total, so only the mark and the place of each theme are
// brought up to date.
void UIChainsAlbumScreen::ReorderThemes() {
    for (auto& ref : _themeItems) {
        UIChainsAlbumThemeItem* item = ref.get();
        if (!item) continue;
        const Progress p = ThemeProgress(item->GetChainCollectionModel());
        item->UpdateNotification(p.claimable);
        ApplyThemeOrder(*item, p);
    }
}

// False during a slide, when both panels are active; WriteDumpEntry then reports the chains view.
bool UIChainsAlbumScreen::ShowsThemes() const {
    auto* panel = _themesPanel.get();
    return panel && panel->activeSelf() && !(_chainsPanel && _chainsPanel->activeSelf());
}

// Jumps at once when forced or when there is no sliding parent, and slides otherwise.
void UIChainsAlbumScreen::SetView(bool openThemes, bool force) {
    if (_activeAnim) return;
    if (force) {
        SetAtiveObjects(openThemes);
        return;
    }
    auto* parent = _panelsParent.get();
    if (!parent) {
        SetAtiveObjects(openThemes);
        return;
    }
    _activeAnim = true;
    _panelsParentMovingTween.Kill(true);
    // Both panels must be visible while they move, since one leaves the view as the other enters.
    SetShown(_themesPanel, true);
    SetShown(_chainsPanel, true);
    // Going to the themes, the back button disappears as the slide starts; going to the chains, it
    // appears only when the slide is over.
    if (openThemes)
        if (auto* back = _goToThemesButton.get()) back->gameObject()->SetActive(false);
    // Themes rest at x = 0. The chains panel was built 960 to the right, so moving the parent to
    // -960 brings it into view.
    _newAnchorPosForMove = {openThemes ? 0.f : _themePanelsParentPoint, 0};
    engine::Ref<engine::RectTransform> ref(parent);
    engine::Ref<UIChainsAlbumScreen> self(this);
    _panelsParentMovingTween =
        engine::Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                  [ref](engine::Vector2 v) {
                                      if (ref) ref->set_anchoredPosition(v);
                                  },
                                  _newAnchorPosForMove, _movingTimePanelsParent, parent)
            .OnComplete([self, openThemes] {
                UIChainsAlbumScreen* s = self.get();
                if (!s) return;
                // Hides the panel that slid out and sets the exact end position; only then does
                // the flag let the next switch in.
                s->SetAtiveObjects(openThemes);
                s->_activeAnim = false;
            });
}

// Sets the position as well as the visibility, so a forced switch ends in the same state as a
// finished slide.
void UIChainsAlbumScreen::SetAtiveObjects(bool openThemes) {
    SetShown(_themesPanel, openThemes);
    SetShown(_chainsPanel, !openThemes);
    if (auto* back = _goToThemesButton.get()) back->gameObject()->SetActive(!openThemes);
    if (auto* parent = _panelsParent.get()) parent->set_anchoredPosition({openThemes ? 0.f : _themePanelsParentPoint, 0});
}

// The three lists only refer to items the pool lends out, so they are cleared together with it and
// never name an item that may be reused for another chain.
void UIChainsAlbumScreen::ReturnChainItems() {
    if (_chainItemsPool) _chainItemsPool->ClearUsedObjects(true, false);
    _chainItems.clear();
    _rewardedItems.clear();
    _canRewardItems.clear();
}

void UIChainsAlbumScreen::OnBeforeHide() {
    if (_showEvent) ReportHide(EScreenId::ChainsAlbum);
    IResourcesPopupScreen::OnBeforeHide();
}

// Waits until the popup is hidden, so the rows do not vanish from it while it closes.
void UIChainsAlbumScreen::OnAfterHide() {
    ReturnChainItems();
    IResourcesPopupScreen::OnAfterHide();
}

void UIChainsAlbumScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["view"] = ShowsThemes() ? "themes" : "chains";
    nlohmann::json themes = nlohmann::json::array();
    // Follows the order in which the items were created from the config, not the order
    // ApplyThemeOrder gives them on screen.
    for (auto& ref : _themeItems)
        if (auto* item = ref.get()) themes.push_back(item->GetChainCollectionModel().Id);
    entry["themes"] = themes;
}

engine::GameObject* UIChainsAlbumScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Build("UIChainsAlbumScreen", parent, kPanelSize, 56);
    engine::GameObject* root = frame.root;
    engine::GameObject* p = frame.panel->gameObject();
    LocalizedLabel::Attach(frame.title, "ChainsAlbumTitle");

    // Both panels side by side under one parent that slides.
    auto* clip = ScreenBuild::Box("Panels", p, {0.5f, 0.5f}, {0, -40}, {kViewWidth, kPanelSize.y - 160});
    // Clips the panels to the view, so the one standing 960 units aside is not seen next to the
    // popup.
    clip->gameObject()->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
    clip->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* panels = ScreenBuild::Box("PanelsParent", clip->gameObject(), {0.5f, 0.5f}, {0, 0},
                                    {kViewWidth, kPanelSize.y - 160});
    // 1500 - 160 - 260 - 40 = 1040: the panel's height less the space above the list and a margin
    // of 40 below it.
    const float listHeight = kPanelSize.y - 160 + kListTop - 40;

    auto* themes = ScreenBuild::Stretch("ThemesPanel", panels->gameObject());
    auto* themesBar = ScreenBuild::Picture("AlbumBar", themes->gameObject(), {0.5f, 1}, {0, -90}, kBarSize, "bar_bg");
    // 12 units smaller than the bar in both directions, which leaves a rim of 6 on each side.
    auto* themesFill = ScreenBuild::Picture("Fill", themesBar->gameObject(), {0.5f, 0.5f}, {0, 0},
                                            kBarSize - engine::Vector2{12, 12}, "bar_fill_gold");
    // SetBar changes only fillAmount, which takes effect on a filled image.
    themesFill->type = engine::ImageFill::Filled;
    themesFill->fillMethod = engine::FillMethod::Horizontal;
    auto* themesText = ScreenBuild::Label(themesBar->gameObject(), "0/0", 34, kTextColor);
    engine::ScrollRect* themesScroll = nullptr;
    auto* themesContent = ScrolledList(themes->gameObject(), "ThemesScroll", listHeight, &themesScroll);
    // Placed beside the list and not in its content, so it is not one of the children that the
    // list lays out.
    UIChainsAlbumThemeItem* themeTemplate = UIChainsAlbumThemeItem::BuildTemplate(themes->gameObject(), kThemeSize);

    auto* chains = ScreenBuild::Stretch("ChainsPanel", panels->gameObject());
    chains->set_anchoredPosition({kViewWidth + 60, 0});
    auto* back = ScreenBuild::MakeButton("GoToThemesButton", chains->gameObject(), {0, 1}, {70, -90}, {100, 100},
                                         "button_round", "", 10);
    ScreenBuild::Picture("Icon", back->gameObject(), {0.5f, 0.5f}, {0, 0}, {60, 60}, "arrow_left")->raycastTarget = false;
    // Narrower by 100 and moved 50 to the right to make room for the back button: the bar begins
    // 200 units from the left edge, and the button ends at 120.
    auto* chainsBar = ScreenBuild::Picture("ThemeBar", chains->gameObject(), {0.5f, 1}, {50, -90},
                                           kBarSize - engine::Vector2{100, 0}, "bar_bg");
    // 112 is the 100 taken off this bar plus the same 12 for the rim.
    auto* chainsFill = ScreenBuild::Picture("Fill", chainsBar->gameObject(), {0.5f, 0.5f}, {0, 0},
                                            kBarSize - engine::Vector2{112, 12}, "bar_fill_gold");
    chainsFill->type = engine::ImageFill::Filled;
    chainsFill->fillMethod = engine::FillMethod::Horizontal;
    auto* chainsText = ScreenBuild::Label(chainsBar->gameObject(), "0/0", 34, kTextColor);
    engine::ScrollRect* chainsScroll = nullptr;
    auto* chainsContent = ScrolledList(chains->gameObject(), "ChainsScroll", listHeight, &chainsScroll);
    UIChainsAlbumChainItem* chainTemplate = UIChainsAlbumChainItem::BuildTemplate(chains->gameObject(), kChainSize);
    chains->gameObject()->SetActive(false);

    auto* screen = root->AddComponent<UIChainsAlbumScreen>();
    frame.Bind(*screen);
    screen->_themeProgressBarFg = themesFill;
    screen->_themeProgressBarText = themesText;
    screen->_chainsAlbumThemeTemplate = themeTemplate;
    screen->_themeItemsParent = themesContent;
    screen->_themesPanel = themes->gameObject();
    screen->_themesScroll = themesScroll;
    screen->_chainsProgressBarFg = chainsFill;
    screen->_chainsProgressBarText = chainsText;
    screen->_chainItemTemplate = chainTemplate;
    screen->_chainItemParent = chainsContent;
    screen->_chainsPanel = chains->gameObject();
    screen->_goToThemesButton = back;
    screen->_chainScroll = chainsScroll;
    // ScrolledList answers only the content, so the two layout parts that OnThemeClick switches
    // are looked up on it.
    screen->_chainsVerticalLayoutGroup = chainsContent->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
    screen->_chainContentSizeFitter = chainsContent->gameObject()->GetComponent<engine::ContentSizeFitter>();
    screen->_panelsParent = panels;
    // Exactly cancels the chains panel's offset set above; the two must change together, or the
    // slide would stop beside the panel.
    screen->_themePanelsParentPoint = -(kViewWidth + 60);
    root->SetActive(true);
    return root;
}

}  // namespace game

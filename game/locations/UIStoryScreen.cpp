/*
 * Builds the story popup and keeps its chapter rows up to date. BuildTemplate makes the frame, the
 * list parent and a hidden sample row, and hands them to the screen component. OnBeforeShow
 * creates the real rows when there are none, sets each up from the current progress and then
 * stacks them. The shown flag pairs the enable and disable events across shows and hides. Clear
 * drops the rows, and the next show makes them anew.
 */
#include "game/locations/UIStoryScreen.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Easing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AppEventsController.h"
#include "game/core/EAppEvent.h"
#include "game/core/LocalizationManager.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/UIStoryChapterItem.h"
#include "game/screens/EScreenId.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{980, 1640};
constexpr float kPanelHiddenY = -1900;
constexpr engine::Vector2 kRowSize{900, 140};
constexpr float kRowGap = 10;
// The top of the first row, measured down from the top edge of the list, which leaves room for the
// header.
constexpr float kRowsTop = -170;
constexpr engine::Color kDark{0.30f, 0.22f, 0.15f, 1};
constexpr engine::Color kUnreached{0.45f, 0.45f, 0.45f, 1};

// Builds a row with its alternative looks all in place and links them to the item;
// UIStoryChapterItem::Init then picks which ones show. Until Init runs the row has no title or
// chapter picture.
UIStoryChapterItem* BuildRow(engine::GameObject* parent) {
    auto* row = ScreenBuild::Box("Chapter", parent, {0.5f, 1}, {0, 0}, kRowSize);
    // With the pivot on the top edge, the taller first row grows downwards and its top stays where
    // Relayout puts it.
    row->set_pivot({0.5f, 1});
    engine::GameObject* r = row->gameObject();
    // A full-size background for one state of the row. It ignores taps, so it can't catch those
    // meant for the button.
    auto look = [&](const char* name, const char* sprite) {
        auto* image = ScreenBuild::Stretch(name, r)->gameObject()->AddComponent<engine::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        return image->gameObject();
    };
    engine::GameObject* done = look("Done", "story_row_done");
    engine::GameObject* current = look("Current", "story_row_current");
    engine::GameObject* closed = look("Closed", "story_row_closed");
    // Both pictures and the "?" placeholder share one spot and size, because Init shows just one
    // of them for a chapter.
    auto* active = ScreenBuild::Picture("Picture", r, {0, 0.5f}, {90, 0}, {130, 110}, "");
    auto* inactive = ScreenBuild::Picture("PictureLocked", r, {0, 0.5f}, {90, 0}, {130, 110}, "", kUnreached);
    auto* placeholder = ScreenBuild::Box("Coming", r, {0, 0.5f}, {90, 0}, {130, 110});
    ScreenBuild::Label(placeholder->gameObject(), "?", 64, kDark);
    auto* titleBox = ScreenBuild::Box("Title", r, {0, 0.5f}, {420, 0}, {520, 110});
    auto* title = ScreenBuild::Label(titleBox->gameObject(), "", 34, kDark, true);
    title->alignment = engine::TextAnchor::MiddleLeft;
    auto* reward = ScreenBuild::Box("Reward", r, {1, 0.5f}, {-130, 0}, {200, 110});
    auto* rewardPanel = ScreenBuild::Box("Gems", reward->gameObject(), {0.5f, 0.5f}, {0, 0}, {200, 110});
    // The button sits on the panel that holds both looks, the amount and the gem, so hiding the
    // panel removes them all together.
    auto* button = rewardPanel->gameObject()->AddComponent<engine::Button>();
    auto* activeLook = ScreenBuild::Picture("Claim", rewardPanel->gameObject(), {0.5f, 0.5f}, {0, 0}, {200, 110}, "button_green");
    // This look is set to receive the tap for the button on its parent.
    activeLook->raycastTarget = true;
    auto* inactiveLook = ScreenBuild::Picture("Disabled", rewardPanel->gameObject(), {0.5f, 0.5f}, {0, 0}, {200, 110},
                                              "button_disabled");
    auto* amount = ScreenBuild::Box("Amount", rewardPanel->gameObject(), {0.5f, 0.5f}, {-25, 0}, {100, 90});
    ScreenBuild::Label(amount->gameObject(), std::to_string(UIStoryChapterItem::RewardGems), 46, engine::Color::white());
    ScreenBuild::Picture("Gem", rewardPanel->gameObject(), {0.5f, 0.5f}, {50, 0}, {70, 70}, "icon_gem");
    // A child of the outer reward box, not of the panel, so the tick stays visible when a taken
    // reward hides the panel.
    auto* tick = ScreenBuild::Picture("Tick", reward->gameObject(), {0.5f, 0.5f}, {0, 0}, {100, 100}, "check");

    auto* item = r->AddComponent<UIStoryChapterItem>();
    item->_backRectTransform = engine::Ref<engine::RectTransform>(row);
    item->_statusDoneBackObject = engine::Ref<engine::GameObject>(done);
    item->_statusInprocessBackObject = engine::Ref<engine::GameObject>(current);
    item->_statusClosedBackObject = engine::Ref<engine::GameObject>(closed);
    item->_signCheckObject = engine::Ref<engine::GameObject>(tick->gameObject());
    item->_rewardPanel = engine::Ref<engine::GameObject>(rewardPanel->gameObject());
    item->_inactiveButton = engine::Ref<engine::GameObject>(inactiveLook->gameObject());
    item->_activeButton = engine::Ref<engine::GameObject>(activeLook->gameObject());
    item->_activeLocImage = engine::Ref<engine::Image>(active);
    item->_inactiveLocImage = engine::Ref<engine::Image>(inactive);
    item->_closedLocationGO = engine::Ref<engine::GameObject>(placeholder->gameObject());
    // Names go in from 1, so chapter n finds its picture at entry n - 1. The extra last row has
    // none and shows the placeholder.
    for (int n = 1; n <= LocationDataController::LastLocation; ++n) item->_locSprites.push_back("loc_end_" + std::to_string(n));
    item->_chapterlLocalizationParams = engine::Ref<engine::Text>(title);
    item->_takeRewardButton = engine::Ref<engine::Button>(button);
    return item;
}

}  // namespace

// One row more than there are locations: the last stands for a chapter still to come.
int UIStoryScreen::LocationShowCount() { return LocationDataController::LastLocation + 1; }

void UIStoryScreen::Open(bool animated, bool force) {
    UIStoryScreen* screen = Instance();
    if (!screen) {
        engine::Log::Warning("UIStoryScreen -> Show -> no story popup in the scene");
        return;
    }
    screen->Show(animated, force);
}

void UIStoryScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    // A wrapper builds no rows and reports no event; only the screen with the real content goes
    // on.
    if (IsResourcesWrapper()) return;
    // Reported once until a hide resets the flag, so a repeated show without a hide between sends
    // no second event.
    if (!_storyShowReported) {
        _storyShowReported = true;
        AppEventsController::LogAction(EAppEvent::Popup_Enable, EScreenId::Story);
    }
    engine::GameObject* parent = _chaptersParent.get();
    // Rows are made only while the list is empty, so later shows reuse them and just run Init
    // again.
    if (_chapterItems.empty() && parent) {
        // The rows are made like the template, once, and kept for later shows.
        for (int i = 0; i < LocationShowCount(); ++i) {
            UIStoryChapterItem* row = BuildRow(parent);
            // Numbered from 1 like the chapters, so each row and its button can be told apart by
            // name.
            row->gameObject()->set_name("Chapter_" + std::to_string(i + 1));
            if (auto* button = row->_takeRewardButton.get()) button->gameObject()->set_name("RewardButton_" + std::to_string(i + 1));
            _chapterItems.emplace_back(row);
        }
    }
    // Without a game data instance the rows get a null controller, and Init then shows them all as
    // closed.
    LocationDataController* locations = GameDataController::HasInstance() ? GameDataController::LocationDataController() : nullptr;
    // Run at every show, so a location finished or a reward taken since the last one is seen.
    for (size_t i = 0; i < _chapterItems.size(); ++i)
        if (auto* row = _chapterItems[i].get()) row->Init(static_cast<int>(i) + 1, locations);
    // Must follow Init, which changes the height of the first row.
    Relayout();
}

void UIStoryScreen::Relayout() {
    float y = kRowsTop;
    for (const auto& ref : _chapterItems) {
        UIStoryChapterItem* row = ref.get();
        // A row that is gone is skipped without leaving a gap.
        if (!row || !row->_backRectTransform) continue;
        engine::RectTransform* rect = row->_backRectTransform.get();
        rect->set_anchoredPosition({0, y});
        // Each row moves the next down by its own height plus the gap. With a first row of 168 and
        // others of 140, the tops lie at -170, -348 and -498.
        y -= rect->sizeDelta().y + kRowGap;
    }
}

void UIStoryScreen::OnBeforeHide() {
    // The disable event goes out only after a reported enable. When _showEvent is off the flag
    // stays set as well, so the next show doesn't report again.
    if (_showEvent && _storyShowReported) {
        _storyShowReported = false;
        AppEventsController::LogAction(EAppEvent::Popup_Disable, EScreenId::Story);
    }
    IResourcesPopupScreen::OnBeforeHide();
}

void UIStoryScreen::Clear() {
    for (const auto& row : _chapterItems)
        if (auto* r = row.get()) engine::GameObject::Destroy(r->gameObject());
    // The emptied list is what makes OnBeforeShow build new rows.
    _chapterItems.clear();
}

void UIStoryScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    nlohmann::json chapters = nlohmann::json::array();
    // Look and CanTake are worked out at the moment of the dump, not stored by Init. A finished
    // chapter 2 with its reward waiting gives "done" and true.
    for (const auto& ref : _chapterItems)
        if (auto* row = ref.get()) chapters.push_back({{"chapter", row->ChapterIndex()}, {"look", row->Look()}, {"canTake", row->CanTake()}});
    entry["chapters"] = std::move(chapters);
}

// Returns the root of the finished popup. The component's references are filled in by hand here,
// so a new part must be both built and assigned in this method.
engine::GameObject* UIStoryScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Panel("UIStoryScreen", parent, kPanelSize, "panel");
    auto* root = frame.root;
    auto* fade = frame.fade;
    auto* panel = frame.panel;
    engine::GameObject* p = panel->gameObject();
    auto* header = ScreenBuild::Picture("Header", p, {0.5f, 1}, {0, -70}, {860, 130}, "panel_header");
    ScreenBuild::Label(header->gameObject(), LocalizationManager::GetLocalization("STORY_TITLE"), 60, engine::Color::white());
    auto* close = ScreenBuild::MakeButton("CloseButton", p, {1, 1}, {-60, -60}, {110, 110}, "button_close", "", 40);
    auto* chapters = ScreenBuild::Stretch("Chapters", p);
    // The sample row stays inactive and outside _chapterItems, so Relayout and the dump pass over
    // it. The visible rows come from BuildRow too and so have the same structure.
    UIStoryChapterItem* rowTemplate = BuildRow(chapters->gameObject());
    rowTemplate->gameObject()->set_name("ChapterTemplate");
    rowTemplate->gameObject()->SetActive(false);

    auto* tweener = ScreenTweener::AddPopIn(root, panel, kPanelHiddenY, 0.7f, 1.02f);

    auto* screen = root->AddComponent<UIStoryScreen>();
    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_closeButtons = {engine::Ref<engine::Button>(close)};
    screen->_template = engine::Ref<UIStoryChapterItem>(rowTemplate);
    screen->_chaptersParent = engine::Ref<engine::GameObject>(chapters->gameObject());
    // Activated last, when the screen already has all its references.
    root->SetActive(true);
    return root;
}

}  // namespace game

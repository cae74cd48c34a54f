/*
 * Fills, builds and wires one quest row. BuildRow creates the hierarchy once with the changing
 * parts hidden, and a Set call then picks the quest, switches those parts on or off and ends in
 * SetReady, which chooses the button's look. Quest data comes from the controllers behind
 * GameDataController, and each of them may be null, in which case the row falls back to an unready
 * look. Start connects the button, so clicks reach onBuyButtonClicked only after it has run.
 */
#include "game/locations/LocationUpgradeCell.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigModel.h"
#include "game/config/QuestsConfig.h"
#include "game/config/SideQuestModel.h"
#include "game/core/AnimatorEventReceiver.h"
#include "game/core/ELocalizationItem.h"
#include "game/core/LocalizationManager.h"
#include "game/field/GameDataController.h"
#include "game/field/QuestDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/UIUpgradesObjectCell.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/SpriteDataConfigs.h"

namespace game {

namespace {

// The row's layout, in 1080x1920 reference units.
constexpr engine::Vector2 kRowSize = LocationUpgradeCell::RowSize;
constexpr engine::Vector2 kRowIconSize{170, 170};
constexpr engine::Vector2 kRowButtonSize = LocationUpgradeCell::RowButtonSize;
constexpr int kRowTitleTextSize = 36;
constexpr int kRowButtonTextSize = 36;
// The step is wider than the star, which leaves a gap of 42 - 38 = 4 units between neighbours.
constexpr float kStarSize = 38;
constexpr float kStarStep = 42;
constexpr float kObjectCellSize = 104;
constexpr float kObjectCellStep = 118;
constexpr engine::Color kRowTextColor{0.36f, 0.27f, 0.18f, 1};

// Ignores empty handles, so a row may lack parts, and calls SetActive only when the flag really
// changes.
void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

// Members not named here start at their defaults, so the quest pointer is null while Id and
// UpgradeItem carry over until the next Set call. A new handle must be added to CloneRefs, or it
// stays empty in copies.
LocationUpgradeCell::LocationUpgradeCell(const LocationUpgradeCell& o)
    : ClonableComponent(o), UpgradeItem(o.UpgradeItem), Id(o.Id), _backDefaultHigh(o._backDefaultHigh) {
    engine::CopyCloneRefs(*this, o);
}

// Hides every cell first, so a reused row keeps nothing from its previous quest, then shows one
// cell per needed object. Objects beyond the number of cells are left out: with 3 cells, a quest
// of 4 objects shows the first 3.
void LocationUpgradeCell::ShowObjects(const BaseQuestItem* quest, bool withActive, bool active) {
    for (auto& ref : _objectCells)
        if (auto* cell = ref.get()) cell->gameObject()->SetActive(false);
    if (!quest) return;
    QuestDataController* quests = GameDataController::QuestDataController();
    const std::vector<bool> found = quests ? quests->GetObjectsStatesForQuest(quest->Id) : std::vector<bool>{};
    for (size_t i = 0; i < quest->Objects.size() && i < _objectCells.size(); ++i) {
        auto* cell = _objectCells[i].get();
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        // The found list may be shorter than the object list, or empty without a quest controller;
        // a missing entry counts as not owned.
        const bool has = i < found.size() && found[i];
        if (withActive)
            cell->Initialize(quest->Objects[i], has, active);
        else
            cell->Initialize(quest->Objects[i], has);
    }
}

// Looks up the quest by location, slot and level, then derives the whole row from the state and
// that quest. The state decides the stars and the done look, while the quest decides the objects,
// the availability and the readiness.
void LocationUpgradeCell::SetLocationQuestState(const std::string& icon, EUpgradeState state, EUpgradeItem slot) {
    UpgradeItem = slot;
    if (auto* image = _upgradeIcon.get()) {
        image->sprite = icon;
        image->SetNativeSize();
    }
    LocationDataController* locations = GameDataController::LocationDataController();
    // -1 stands for no current location and goes on into the quest lookup, the warning and the
    // title key.
    const int locationId = locations && locations->CurrentLocationItem() ? locations->CurrentLocationId() : -1;
    const GameConfigModel* config = GameDataController::GameConfigModel();
    // The level is the number of the quest to do next, so state 2 asks for level 2. The clamp
    // turns -1 into 0 and keeps a finished slot on its last quest, level 3.
    const int level = std::clamp(static_cast<int>(state), 0, 3);
    // The row keeps a raw pointer to the quest and does not own it, so the quest must outlive the
    // row's use of it.
    _questItemModel = config ? config->QuestsConfig().GetQuest(locationId, static_cast<int>(slot), level) : nullptr;
    Id = _questItemModel ? _questItemModel->Id : std::string();
    if (!_questItemModel)
        engine::Log::Warning("LocationUpgradeCell -> SetLocationQuestState -> no quest for location '{0}' slot '{1}' "
                             "level '{2}'",
                             locationId, engine::EnumToString(slot), level);

    QuestDataController* quests = GameDataController::QuestDataController();
    // A slot without a quest (no location, or past the quest table) shows the greyed button.
    const bool available = quests && _questItemModel && quests->IsQuestAvailable(_questItemModel);
    // A finished slot shows neither button: both conditions below include this flag, and the done
    // panel takes their place.
    const bool notDone = state != EUpgradeState::Fourth;
    if (auto* button = _buyButton.get()) SetShown(engine::Ref<engine::GameObject>(button->gameObject()), available && notDone);
    SetShown(_unavailableButton, !available && notDone);
    const int stars = static_cast<int>(state);
    // State 2 lights stars 0 and 1 and leaves 2 and 3 unlit; state -1 lights none. The lit and
    // unlit pictures share a position, so exactly one of each pair is on.
    for (size_t b = 0; b < _activeStars.size(); ++b) {
        const bool lit = static_cast<int>(b) < stars;
        SetShown(_activeStars[b], lit);
        if (b < _inactiveStars.size()) SetShown(_inactiveStars[b], !lit);
    }
    SetShown(_objectsPanel, notDone);
    SetShown(_doneTextPanel, !notDone);
    ShowObjects(_questItemModel, true, available);
    // Location 2 and slot 1 give the key "Locations/Location_Upgrade_2_1". The level is not part
    // of it, so the title stays the same as the slot progresses.
    if (auto* title = _titleText.get())
        title->text = LocalizationManager::GetLocalization(
            fmt::format("Locations/Location_Upgrade_{0}_{1}", locationId, static_cast<int>(slot)));
    SetReady(quests && _questItemModel && quests->GetQuestState(_questItemModel->Id));
}

// Accepts a null quest, which clears the icon, title and id and leaves the row unready. Side
// quests have no availability check here, so the buy button is shown in every case.
void LocationUpgradeCell::SetSideQuestState(const SideQuestModel* quest, bool increaseBack) {
    _questItemModel = quest;
    Id = quest ? quest->Id : std::string();
    // None tells listeners that the row does not stand for an upgrade slot.
    UpgradeItem = EUpgradeItem::None;
    if (auto* image = _upgradeIcon.get()) {
        SpriteDataConfigs* sprites = SpriteDataConfigs::Instance();
        // Without the sprite configuration, the quest's raw icon path is used as the sprite name.
        image->sprite = quest ? (sprites ? sprites->GetSideQuestIcon(quest->IconPath) : quest->IconPath) : std::string();
        image->SetNativeSize();
    }
    if (auto* title = _titleText.get())
        title->text = quest ? LocalizationManager::GetLocalization(quest->LocKey) : std::string();
    SetShown(_objectsPanel, true);
    if (auto* button = _buyButton.get()) SetShown(engine::Ref<engine::GameObject>(button->gameObject()), true);
    ShowObjects(quest, false, true);
    SetShown(_doneTextPanel, false);
    // Always computed from the default height, never from the current one, so repeated calls do
    // not keep growing the back. Increased, it is 256.4 * 1.2 = 307.68.
    if (auto* back = _backRectTransform.get())
        back->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        increaseBack ? _backDefaultHigh * IncreasedBackFactor : _backDefaultHigh);
    QuestDataController* quests = GameDataController::QuestDataController();
    SetReady(quests && quest && quests->GetQuestState(quest->Id));
}

// The row's refresh when it is enabled changes nothing, so neither does this.
void LocationUpgradeCell::UpdateButtonState() {}

engine::Button* LocationUpgradeCell::BuyButton() const { return _buyButton.get(); }

// Counts by each star's own active flag, so the result holds even while the row or its parent is
// hidden.
int LocationUpgradeCell::LitStars() const {
    int lit = 0;
    for (const auto& star : _activeStars)
        if (star && star->activeSelf()) ++lit;
    return lit;
}

std::vector<UIUpgradesObjectCell*> LocationUpgradeCell::ShownObjectCells() const {
    std::vector<UIUpgradesObjectCell*> shown;
    for (const auto& ref : _objectCells)
        if (auto* cell = ref.get(); cell && cell->gameObject()->activeSelf()) shown.push_back(cell);
    return shown;
}

// Both handlers capture a Ref to the row and test it before use, because the button or the
// receiver may call them after the row is gone.
void LocationUpgradeCell::Start() {
    engine::Ref<LocationUpgradeCell> self(this);
    if (auto* button = _buyButton.get())
        button->onClick.AddListener(this, [self] {
            if (auto* row = self.get()) row->onBuyButtonClicked(row);
        });
    if (auto* receiver = _buttonAnimatorEventReceiver.get())
        receiver->onEvent.Add(this, [self](const std::string& text) {
            // Other animation events are ignored. Disabling the animator on "finish" keeps the
            // pulse from playing on.
            if (text != "finish") return;
            if (auto* row = self.get())
                if (auto* animator = row->_buttonAnimator.get()) animator->set_enabled(false);
        });
}

// Swaps the button's two pictures, the glow and the label together. The term is kept next to the
// translated text so that ButtonTerm can report which label is in use, whatever the language.
void LocationUpgradeCell::SetReady(bool ready) {
    SetShown(_activeButtonImage, ready);
    SetShown(_glowObject, ready);
    SetShown(_inActiveButtonImage, !ready);
    _buttonTerm = engine::EnumToString(ready ? ELocalizationItem::QUESTS_SCREEN_BUTTON_Complete
                                             : ELocalizationItem::QUESTS_SCREEN_BUTTON_TEXT);
    if (auto* label = _locButton.get()) label->text = LocalizationManager::GetLocalization(_buttonTerm);
    _previousCompleteState = ready;
}

// Creates the row's parts, then adds the component and hands it their handles. Parts that depend
// on the quest start hidden, apart from the panels and the inactive button; a Set call must follow
// to give the row its content.
LocationUpgradeCell* LocationUpgradeCell::BuildRow(const std::string& name, engine::GameObject* parent,
                                                   engine::Vector2 anchor, engine::Vector2 pos) {
    auto* rect = ScreenBuild::Box(name, parent, anchor, pos, kRowSize);
    engine::GameObject* root = rect->gameObject();
    auto* back = ScreenBuild::Picture("Back", root, {0.5f, 0.5f}, {0, 0}, kRowSize, "quest_row_back");
    auto* icon = ScreenBuild::Picture("Icon", root, {0, 0.5f}, {kRowIconSize.x * 0.5f + 24, 0}, kRowIconSize, "");
    auto* titleBox = ScreenBuild::Box("Title", root, {0.5f, 1}, {-10, -44}, {440, 56});
    auto* title = ScreenBuild::Label(titleBox->gameObject(), "", kRowTitleTextSize, kRowTextColor);
    auto* stars = ScreenBuild::Box("Stars", root, {0.5f, 1}, {-10, -92}, {kStarStep * Stars, kStarSize});
    std::vector<engine::Ref<engine::GameObject>> lit, unlit;
    for (int b = 0; b < Stars; ++b) {
        // Centres the stars on their box: (0 - 1.5) * 42 = -63, then -21, 21 and 63. The float
        // divisor matters, as integer division would turn 1.5 into 1 and shift them all.
        const engine::Vector2 at{(static_cast<float>(b) - (Stars - 1) / 2.f) * kStarStep, 0};
        auto* off = ScreenBuild::Picture("Star" + std::to_string(b) + "Off", stars->gameObject(), {0.5f, 0.5f}, at,
                                         {kStarSize, kStarSize}, "quest_star_off");
        auto* on = ScreenBuild::Picture("Star" + std::to_string(b), stars->gameObject(), {0.5f, 0.5f}, at,
                                        {kStarSize, kStarSize}, "quest_star");
        on->gameObject()->SetActive(false);
        unlit.emplace_back(off->gameObject());
        lit.emplace_back(on->gameObject());
    }
    auto* objects = ScreenBuild::Box("Objects", root, {0.5f, 0.5f}, {-10, -44}, {440, 120});
    std::vector<engine::Ref<UIUpgradesObjectCell>> cells;
    for (int i = 0; i < ObjectCells; ++i) {
        auto* cell = UIUpgradesObjectCell::Build("Object" + std::to_string(i), objects->gameObject(), kObjectCellSize);
        // The same centring with three cells gives -118, 0 and 118.
        if (auto* r = engine::RectTransform::Of(cell->gameObject()))
            r->set_anchoredPosition({(static_cast<float>(i) - (ObjectCells - 1) / 2.f) * kObjectCellStep, 0});
        cell->gameObject()->SetActive(false);
        cells.emplace_back(cell);
    }
    auto* done = ScreenBuild::Box("Done", root, {1, 0.5f}, {-kRowButtonSize.x * 0.5f - 30, 0}, kRowButtonSize);
    ScreenBuild::Picture("Check", done->gameObject(), {0.5f, 0.5f}, {0, 0}, {90, 90}, "check");
    done->gameObject()->SetActive(false);

    // The button, its glow and the greyed button share this spot, and the done panel uses the same
    // numbers, so they can replace each other in place. x is -230 * 0.5 - 30 = -145 from the right
    // edge.
    const engine::Vector2 buttonPos{-kRowButtonSize.x * 0.5f - 30, 0};
    auto* glow = ScreenBuild::Picture("Glow", root, {1, 0.5f}, buttonPos, {kRowButtonSize.x + 30, kRowButtonSize.y + 30},
                                      "quest_button_glow");
    glow->gameObject()->SetActive(false);
    auto* buttonRect = ScreenBuild::Box("BuyButton", root, {1, 0.5f}, buttonPos, kRowButtonSize);
    auto* hit = buttonRect->gameObject()->AddComponent<engine::Image>();
    // Fully transparent: this image gives the button its area, while the child pictures supply the
    // look.
    hit->color = {1, 1, 1, 0};
    auto* button = buttonRect->gameObject()->AddComponent<engine::Button>();
    auto* inactive = ScreenBuild::Picture("Inactive", buttonRect->gameObject(), {0.5f, 0.5f}, {0, 0}, kRowButtonSize,
                                          "button_blue");
    auto* active = ScreenBuild::Picture("Active", buttonRect->gameObject(), {0.5f, 0.5f}, {0, 0}, kRowButtonSize,
                                        "button_green");
    active->gameObject()->SetActive(false);
    auto* label = ScreenBuild::Label(buttonRect->gameObject(), "", kRowButtonTextSize, engine::Color::white());
    auto* unavailable = ScreenBuild::Picture("Unavailable", root, {1, 0.5f}, buttonPos, kRowButtonSize, "button_disabled");
    ScreenBuild::Picture("Lock", unavailable->gameObject(), {0.5f, 0.5f}, {0, 0}, {64, 64}, "lock");
    unavailable->gameObject()->SetActive(false);

    // The button pulses once when its quest becomes ready; "finish" stops it.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "QuestRowButton";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorState pulse;
    pulse.name = "Pulse";
    pulse.length = 0.6f;
    // The curve starts and ends at scale 1, so stopping on the event at its end leaves the button
    // at its normal size.
    pulse.curves.push_back({"scale", engine::AnimationCurve::Linear({{0, 1}, {0.4f, 1.12f}, {1, 1}})});
    pulse.events.push_back({1.f, "Invoke", "finish"});
    controller->states = {idle, pulse};
    controller->defaultState = idle.name;
    auto* animator = buttonRect->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(controller);
    // The binding holds a Ref and tests it, so a scale arriving after the rect is destroyed does
    // nothing.
    engine::Ref<engine::RectTransform> buttonRef(buttonRect);
    animator->BindProperty("scale", [buttonRef](float s) {
        if (buttonRef) buttonRef->set_localScale({s, s, 1});
    });
    animator->set_enabled(false);
    auto* receiver = buttonRect->gameObject()->AddComponent<AnimatorEventReceiver>();

    auto* row = root->AddComponent<LocationUpgradeCell>();
    row->_activeStars = std::move(lit);
    row->_inactiveStars = std::move(unlit);
    row->_backRectTransform = back->rectTransform();
    row->_upgradeIcon = icon;
    row->_titleText = title;
    row->_objectsPanel = objects->gameObject();
    row->_doneTextPanel = done->gameObject();
    row->_buyButton = button;
    row->_activeButtonImage = active->gameObject();
    row->_inActiveButtonImage = inactive->gameObject();
    row->_locButton = label;
    row->_glowObject = glow->gameObject();
    row->_unavailableButton = unavailable->gameObject();
    row->_buttonAnimator = engine::Ref<engine::Animator>(animator);
    row->_buttonAnimatorEventReceiver = engine::Ref<AnimatorEventReceiver>(receiver);
    // The vectors are moved, so lit, unlit and cells must not be read after this point.
    row->_objectCells = std::move(cells);
    return row;
}

}  // namespace game

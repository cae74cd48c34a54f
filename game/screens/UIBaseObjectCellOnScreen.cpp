/*
 * Displays one ObjectItemModel in a cell and reports clicks with that model. The static builders
 * create the pictures, labels and button under a root object and store references to them in the
 * component; Initialize then writes a model into those parts and binds the button. The model stays
 * in the cell because the click listener reads it when the click comes. Parts are tested before
 * they are written, so a cell may lack some of them.
 */
#include "game/screens/UIBaseObjectCellOnScreen.h"

#include <string>

#include "game/core/ELocalizationGroup.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/SpriteDataConfigs.h"

namespace game {

namespace {
// Share of the cell's width and height given to the icon: a 180 by 180 cell gets an icon area of
// 129.6 by 129.6.
constexpr float kIconPart = 0.72f;
constexpr float kMarkSize = 48;
constexpr int kLevelTextSize = 34;
constexpr int kCountTextSize = 38;
constexpr int kNameTextSize = 30;
constexpr float kNameHeight = 44;
constexpr float kInfoButtonSize = 56;
const engine::Color kLabelColor{0.2f, 0.2f, 0.2f, 1};
}  // namespace

void UIBaseObjectCellOnScreen::Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked) {
    FillCell(model);
    BindButton(std::move(onButtonClicked));
}

void UIBaseObjectCellOnScreen::FillCell(const ObjectItemModel& model) {
    _objectItemModel = model;
    if (_objectIcon) {
        SpriteDataConfigs* sprites = SpriteDataConfigs::Instance();
        // Without a SpriteDataConfigs instance the sprite name is emptied, so a refilled cell does
        // not keep the previous object's icon.
        _objectIcon->sprite = sprites ? sprites->GetObjectSprite(model.IconPath()) : std::string();
    }
    if (_chainLevel) _chainLevel->text = std::to_string(model.ChainLevel);
    if (_nameLocalize) {
        // Key and group are set before OnLocalize so that the refresh works with the new model;
        // the label's text is not written here directly.
        _nameLocalize->key = model.ItemLocName();
        _nameLocalize->group = ELocalizationGroup::Objects;
        _nameLocalize->OnLocalize();
    }
    if (_count) _count->text = std::to_string(model.Count);
}

void UIBaseObjectCellOnScreen::BindButton(OnButtonClicked onButtonClicked) {
    _onButtonClicked = std::move(onButtonClicked);
    if (!_button) return;
    // A cell can be bound repeatedly. Without this, earlier listeners would stay and one click
    // would call back several times. It also drops listeners that other code put on the button.
    _button->onClick.RemoveAllListeners();
    if (!_onButtonClicked) return;
    // The listener reads the members at click time, so a later FillCell alone is enough to change
    // the model that a click reports.
    _button->onClick.AddListener(this, [this] {
        if (_onButtonClicked) _onButtonClicked(_objectItemModel);
    });
}

void UIBaseObjectCellOnScreen::SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

void UIBaseObjectCellOnScreen::ShowGenMark(bool show) { SetShown(_genMark, show); }

// The click callback is deliberately not carried over: the copy's _onButtonClicked stays empty
// until BindButton is called on it.
UIBaseObjectCellOnScreen::UIBaseObjectCellOnScreen(const UIBaseObjectCellOnScreen& o)
    : ClonableComponent(o), _objectItemModel(o._objectItemModel) {
    engine::CopyCloneRefs(*this, o);
}

engine::RectTransform* UIBaseObjectCellOnScreen::ObjectRectTransform() const {
    return _objectIcon ? _objectIcon->rectTransform() : nullptr;
}

engine::GameObject* UIBaseObjectCellOnScreen::MakeRoot(const char* name, engine::GameObject* parent,
                                                       engine::Vector2 cellSize) {
    return ScreenBuild::Box(name, parent, {0.5f, 0.5f}, {0, 0}, cellSize)->gameObject();
}

// Creates the parts shared by all cells. Positions and sizes are mostly fractions of `size`, while
// the mark, the info button, the text sizes and the name's height are fixed and do not scale with
// the cell.
void UIBaseObjectCellOnScreen::BuildParts(UIBaseObjectCellOnScreen* cell, engine::GameObject* root,
                                          engine::Vector2 size, bool infoButton) {
    const engine::Vector2 mid{0.5f, 0.5f};
    ScreenBuild::Picture("Back", root, mid, {0, 0}, size, "cell");
    // The three backs share one place and size; the inactive and selected ones start off, so a new
    // cell shows just the plain one.
    auto* inactive = ScreenBuild::Picture("InactiveBack", root, mid, {0, 0}, size, "widget_cell_inactive");
    inactive->gameObject()->SetActive(false);
    auto* selected = ScreenBuild::Picture("SelectedBack", root, mid, {0, 0}, size, "cell_selected");
    selected->gameObject()->SetActive(false);
    auto* icon = ScreenBuild::Picture("Icon", root, mid, {0, 0}, {size.x * kIconPart, size.y * kIconPart}, "");
    icon->preserveAspect = true;
    // The offset from the (0, 1) anchor is 0.6 of the mark size, so 28.8 and -28.8 for 48.
    auto* gen = ScreenBuild::Picture("GenMark", root, {0, 1}, {kMarkSize * 0.6f, -kMarkSize * 0.6f},
                                     {kMarkSize, kMarkSize}, "widget_gen_mark");
    gen->gameObject()->SetActive(false);

    // For a 180 by 180 cell the level box is 64.8 by 46.8 at (36, 25.2), and the count box mirrors
    // it from the other side with 72 by 46.8 at (-39.6, 25.2).
    auto* levelBox = ScreenBuild::Box("ChainLevel", root, {0, 0}, {size.x * 0.2f, size.y * 0.14f},
                                      {size.x * 0.36f, size.y * 0.26f});
    auto* level = ScreenBuild::Label(levelBox->gameObject(), "", kLevelTextSize, kLabelColor);
    auto* countBox = ScreenBuild::Box("Count", root, {1, 0}, {-size.x * 0.22f, size.y * 0.14f},
                                      {size.x * 0.4f, size.y * 0.26f});
    auto* count = ScreenBuild::Label(countBox->gameObject(), "", kCountTextSize, kLabelColor);
    // Moved down from the bottom anchor by half its height, 22, and made wider than the cell: 216
    // for a cell of 180.
    auto* nameBox = ScreenBuild::Box("Name", root, {0.5f, 0}, {0, -kNameHeight * 0.5f}, {size.x * 1.2f, kNameHeight});
    auto* name = ScreenBuild::Label(nameBox->gameObject(), "", kNameTextSize, kLabelColor, false);
    auto* localize = name->gameObject()->AddComponent<LocalizationParamsManager>();
    localize->target = engine::Ref<engine::Text>(name);
    localize->group = ELocalizationGroup::Objects;

    engine::Button* button = nullptr;
    if (infoButton) {
        auto* rect = ScreenBuild::Box("InfoButton", root, {1, 1}, {-kInfoButtonSize * 0.5f, -kInfoButtonSize * 0.5f},
                                      {kInfoButtonSize, kInfoButtonSize});
        rect->gameObject()->AddComponent<engine::Image>()->sprite = "button_info";
        button = rect->gameObject()->AddComponent<engine::Button>();
    } else {
        // An invisible hit area over the whole cell.
        auto* rect = ScreenBuild::Stretch("Button", root);
        rect->gameObject()->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);
        button = rect->gameObject()->AddComponent<engine::Button>();
        // No transition, so button states do not try to change the look of the transparent image.
        button->transition = engine::Selectable::Transition::None;
    }

    // FillCell, BindButton and the clone's remapping work through these references, so a part left
    // unset here is simply skipped later.
    cell->_objectIcon = engine::Ref<engine::Image>(icon);
    cell->_chainLevel = engine::Ref<engine::Text>(level);
    cell->_inactiveBack = engine::Ref<engine::GameObject>(inactive->gameObject());
    cell->_genMark = engine::Ref<engine::GameObject>(gen->gameObject());
    cell->_selectedObjectBack = engine::Ref<engine::GameObject>(selected->gameObject());
    cell->_button = engine::Ref<engine::Button>(button);
    cell->_name = engine::Ref<engine::Text>(name);
    cell->_nameLocalize = engine::Ref<LocalizationParamsManager>(localize);
    cell->_count = engine::Ref<engine::Text>(count);
}

UIBaseObjectCellOnScreen* UIBaseObjectCellOnScreen::Build(engine::GameObject* parent, engine::Vector2 cellSize) {
    engine::GameObject* root = MakeRoot("ObjectCell", parent, cellSize);
    // The component is added before BuildParts, which needs it to store the references.
    auto* cell = root->AddComponent<UIBaseObjectCellOnScreen>();
    BuildParts(cell, root, cellSize, false);
    return cell;
}

}  // namespace game

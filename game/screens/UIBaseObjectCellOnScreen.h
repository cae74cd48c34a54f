#pragma once
// The small cell that shows one object (icon, chain level, name, count) inside popups: reward
// previews, chain steps, quest wishes and reward lists.
#include <functional>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/ObjectItemModel.h"
#include "game/screens/LocalizationParamsManager.h"

namespace game {

class UIBaseObjectCellOnScreen : public engine::ClonableComponent<UIBaseObjectCellOnScreen> {
public:
    using OnButtonClicked = std::function<void(const ObjectItemModel&)>;

    UIBaseObjectCellOnScreen() = default;
    // A copy takes the scene references and the model; it is bound by whoever fills it.
    UIBaseObjectCellOnScreen(const UIBaseObjectCellOnScreen& o);

    engine::Ref<engine::Image> _objectIcon;
    engine::Ref<engine::Text> _chainLevel;              // optional
    engine::Ref<engine::GameObject> _inactiveBack;      // optional: an undiscovered step
    engine::Ref<engine::GameObject> _genMark;           // optional
    engine::Ref<engine::GameObject> _selectedObjectBack;  // optional
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _name;  // written by the localised label only
    engine::Ref<LocalizationParamsManager> _nameLocalize;  // optional
    engine::Ref<engine::Text> _count;                       // optional
    ObjectItemModel _objectItemModel;

    // Fills the cell and rebinds its button: the click calls back with the model; none, nothing.
    void Initialize(const ObjectItemModel& model, OnButtonClicked onButtonClicked);
    // The icon's rectangle: where reward flights start.
    engine::RectTransform* ObjectRectTransform() const;
    const ObjectItemModel& Model() const { return _objectItemModel; }

    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIBaseObjectCellOnScreen;
        return std::tuple{&T::_objectIcon, &T::_chainLevel, &T::_inactiveBack, &T::_genMark, &T::_selectedObjectBack,
                          &T::_button, &T::_name, &T::_nameLocalize, &T::_count};
    }

    // Layout of the cell templates, in reference units.
    static constexpr engine::Vector2 kCellSize{180, 180};

    // A cell with every part (a whole-cell button); undiscovered back, generator mark and highlight
    // start hidden.
    static UIBaseObjectCellOnScreen* Build(engine::GameObject* parent, engine::Vector2 cellSize = kCellSize);

protected:
    // The plain filling without the button.
    void FillCell(const ObjectItemModel& model);
    void BindButton(OnButtonClicked onButtonClicked);
    void ShowGenMark(bool show);
    // Builds the common parts on `root` into `cell`; `infoButton`: a small corner button instead of
    // a whole-cell one.
    static void BuildParts(UIBaseObjectCellOnScreen* cell, engine::GameObject* root, engine::Vector2 cellSize,
                           bool infoButton);
    static engine::GameObject* MakeRoot(const char* name, engine::GameObject* parent, engine::Vector2 cellSize);
    static void SetShown(const engine::Ref<engine::GameObject>& part, bool shown);

    OnButtonClicked _onButtonClicked;
};

}  // namespace game

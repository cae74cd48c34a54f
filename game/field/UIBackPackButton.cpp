/*
 * Shows the backpack's objects as a strip of pooled views and lets the player move them to the
 * field. Init creates the pool and the views for objects already stored, while Start subscribes to
 * later additions; both kinds go through the same handler. Each view reports drags, clicks and its
 * release back to the strip through callbacks. A drag lifts the view onto a separate layer, and
 * its end either moves the object to the field or puts the view back in the row. Build assembles
 * the hierarchy and wires the references but leaves Init to its caller.
 */
#include "game/field/UIBackPackButton.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/config/FieldSize.h"
#include "game/config/GameConfigModel.h"
#include "game/field/BackpackDataController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/UIBackPackButtonObjectCell.h"
#include "game/field/UIFieldController.h"
#include "game/screens/CamerasController.h"
#include "game/screens/SpriteDataConfigs.h"
#include "game/screens/UIBackpackScreen.h"

namespace game {

namespace {

// Layout units that depend on each other: a strip of 170 leaves 10 above and below the bag of 150,
// and 20 above and below a cell of 130.
constexpr float StripHeight = 170;
constexpr float BagSize = 150;
constexpr float CellSize = 130;
constexpr float Gap = 10;

std::string ObjectSprite(const std::string& iconPath) {
    SpriteDataConfigs* sprites = SpriteDataConfigs::Instance();
    return sprites ? sprites->GetObjectSprite(iconPath) : std::string();
}

// Where the pointer that let `view` go is, in screen pixels; the view's own place when no pointer
// drags it (a drop not made by the event system).
engine::Vector2 DropScreenPoint(UIBaseObjectCell* view) {
    // Several pointers can be down at once, so the one whose dragged object is this view is looked
    // up among ids 0 to 9.
    if (auto* events = engine::EventSystem::Find()) {
        for (int id = 0; id < 10; ++id) {
            const engine::PointerEventData* data = events->GetPointerEventData(id);
            if (data && data->pointerDrag.get() == view->gameObject()) return data->position;
        }
        // Without a match, pointer 0 is preferred if it has data; the view's own position is used
        // only after that.
        if (const engine::PointerEventData* first = events->GetPointerEventData(0)) return first->position;
    }
    CamerasController* cameras = CamerasController::Instance();
    engine::Camera* camera = cameras ? cameras->GetCamera(CamerasController::ECameraType::UI) : nullptr;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, view->transform()->position());
}

}  // namespace

UIBackPackButton::UIBackPackButton() = default;
UIBackPackButton::~UIBackPackButton() = default;

// Init may already have found the backpack, in which case that pointer is kept. Without a backpack
// the button still works, but no additions are followed.
void UIBackPackButton::Start() {
    if (_button) _button->onClick.AddListener(this, [] { UIBackpackScreen::Open(true, false); });
    if (!_backpack) _backpack = GameDataController::BackpackDataController();
    if (!_backpack) {
        engine::Log::Warning("UIBackPackButton -> Start -> no backpack");
        return;
    }
    // Removing first keeps a single subscription if Start runs again; two would produce two views
    // for one added object.
    _backpack->OnAddObject.Remove(this, &UIBackPackButton::BackpackDataControllerOnAddObject);
    _backpack->OnAddObject.Add(this, &UIBackPackButton::BackpackDataControllerOnAddObject);
}

void UIBackPackButton::OnDestroy() {
    if (_button) _button->onClick.RemoveListener(this);
    if (!_backpack) return;
    // The backpack may be gone with its game data; only a loaded one is touched.
    for (GameDataController* root : GameDataController::LoadedControllers())
        if (root && root->InstanceBackpackDataController() == _backpack) {
            _backpack->OnAddObject.Remove(this, &UIBackPackButton::BackpackDataControllerOnAddObject);
            break;
        }
    // Cleared whether or not a loaded owner was found, so the handlers that test this pointer do
    // nothing afterwards.
    _backpack = nullptr;
}

// Makes the pool once; a second one would show the stored objects twice. It also looks up the
// backpack itself, so it does not depend on Start having run.
void UIBackPackButton::Init() {
    if (_objectCellsPool) {
        engine::Log::Warning("UIBackPackButton -> Init -> already made");
        return;
    }
    if (!_templateCell) {
        engine::Log::Error("UIBackPackButton -> Init -> no template cell");
        return;
    }
    if (!_backpack) _backpack = GameDataController::BackpackDataController();
    engine::Transform* poolParent = _objectCellsParent ? static_cast<engine::Transform*>(_objectCellsParent.get())
                                                       : transform();
    _objectCellsPool = std::make_unique<PoolManager<UIBackPackButtonObjectCell>>(_templateCell.get(), poolParent);
    const GameConfigModel* config = GameDataController::GameConfigModel();
    // The pool is sized for the largest capacity in the configuration, not the current one, with
    // the initial capacity as a fallback when there is no configuration.
    const int capacity = config ? config->BackpackConfig().MaxCapacity() : BackpackDataController::InitialCapacity;
    _objectCellsPool->CreateObjects(capacity);
    if (!_backpack) return;
    for (const auto& obj : _backpack->Objects())
        if (obj) BackpackDataControllerOnAddObject(obj.get());
}

// Before Init there is no pool and the object is skipped here; Init later picks it up from the
// backpack's list.
void UIBackPackButton::BackpackDataControllerOnAddObject(FieldObjectCell* obj) {
    if (!obj || !_objectCellsPool) return;
    UIBackPackButtonObjectCell* view = _objectCellsPool->GetObject(_contentRectTransform.get(), true);
    if (!view) {
        engine::Log::Error("UIBackPackButton -> BackpackDataControllerOnAddObject -> no view for '{0}'", obj->Id);
        return;
    }
    UIFieldController* field = UIFieldController::Instance();
    // The callbacks capture this strip by raw pointer, so they may only run while it exists. The
    // release callback is what brings a view back to the pool once its object leaves.
    view->Initialize(
        field ? field->CanvasRect() : nullptr, ObjectSprite, obj, [this](UIBaseObjectCell* v) { PutUICellToPool(v); },
        [this](UIBaseObjectCell* v) { OnBeginDrag(v); }, [this](UIBaseObjectCell* v) { OnCellDragEnd(v); },
        [this](UIBaseObjectCell* v) { OnObjectClicked(v); });
}

void UIBackPackButton::OnBeginDrag(UIBaseObjectCell* view) {
    if (!view || !_parentForDragCell) return;
    // Takes the view out of the row, whose viewport would clip it. OnCellDragEnd must bring it
    // back or let the object's release do so.
    view->transform()->SetParent(_parentForDragCell.get(), true);
}

// The strip is tested first, so a drop on it cancels the drag even where it overlaps the field. A
// drop on the field tries the nearest slot, and a refusal or a drop elsewhere returns the view to
// the row. The screen point serves the hit tests, while the view's world position selects the
// slot.
void UIBackPackButton::OnCellDragEnd(UIBaseObjectCell* view) {
    if (!view) return;
    const engine::Vector3 dropPosition = view->transform()->position();
    const engine::Vector2 screen = DropScreenPoint(view);
    if (_buttonRect && engine::RectTransformUtility::RectangleContainsScreenPoint(_buttonRect.get(), screen)) {
        ReturnToRow(view);
        return;
    }
    UIFieldController* field = UIFieldController::Instance();
    FieldObjectCell* obj = view->GetFieldObjectCell();
    if (field && obj && _backpack && _fieldRect &&
        engine::RectTransformUtility::RectangleContainsScreenPoint(_fieldRect.get(), screen)) {
        const std::pair<int, int> anchor = field->FindNearestCells(dropPosition);
        // On success the object's release has already put the view back in the pool.
        if (_backpack->MoveObjectOnField(obj, anchor)) return;
        engine::Log::Info("UIBackPackButton -> OnCellDragEnd -> slot '({0}, {1})' is taken, '{2}' stays", anchor.first,
                          anchor.second, obj->Id);
    }
    ReturnToRow(view);
}

// Undoes the reparenting of OnBeginDrag. If the object is no longer in the backpack, the view
// keeps the place that SetParent gave it.
void UIBackPackButton::ReturnToRow(UIBaseObjectCell* view) {
    if (!_contentRectTransform) return;
    view->transform()->SetParent(_contentRectTransform.get(), false);
    // Back to its place in the backpack's order.
    if (!_backpack) return;
    const auto& objects = _backpack->Objects();
    auto it = std::find_if(objects.begin(), objects.end(),
                           [obj = view->GetFieldObjectCell()](const auto& c) { return c.get() == obj; });
    if (it != objects.end())
        view->transform()->SetSiblingIndex(
            std::min(static_cast<int>(it - objects.begin()), _contentRectTransform->childCount() - 1));
}

// The result of the move is not needed: this handler has not moved the view, so a refusal leaves
// nothing to undo.
void UIBackPackButton::OnObjectClicked(UIBaseObjectCell* view) {
    if (!view || !_backpack) return;
    if (FieldObjectCell* obj = view->GetFieldObjectCell()) _backpack->MoveObjectOnField(obj);
}

void UIBackPackButton::PutUICellToPool(UIBaseObjectCell* view) {
    auto* cell = dynamic_cast<UIBackPackButtonObjectCell*>(view);
    if (!cell || !_objectCellsPool) return;
    // Must come before the view is given back, or a view reused for another object could still be
    // in the middle of a drag.
    cell->CancelDrag();
    _objectCellsPool->EnqueueCreatedObject(cell, true, true);
}

std::vector<UIBackPackButtonObjectCell*> UIBackPackButton::ActiveCells() const {
    std::vector<UIBackPackButtonObjectCell*> out;
    if (!_objectCellsPool) return out;
    for (const auto& ref : _objectCellsPool->UsedItems())
        if (auto* cell = ref.get()) out.push_back(cell);
    return out;
}

UIBackPackButton* UIBackPackButton::Build(engine::GameObject* parent, engine::RectTransform* fieldRect) {
    auto* root = engine::RectTransform::Create("BackpackStrip", parent);
    // The pivot is the middle of the top edge, so the strip hangs down from the point where it is
    // placed. The branch that sets a world position relies on this.
    root->set_pivot({0.5f, 1});
    if (fieldRect && fieldRect->parent() == root->parent()) {
        // Tied to the field's own anchors, so it stays under the field whatever the screen size.
        const engine::Vector2 amin = fieldRect->anchorMin(), amax = fieldRect->anchorMax();
        // Both vertical anchors sit on the field's lower anchor, so the offsets below count from
        // the same line as the field's bottom edge. With that edge at 400, the strip's top is at
        // 390 and its bottom at 220.
        root->SetAnchors({amin.x, amin.y}, {amax.x, amin.y});
        const float top = fieldRect->offsetMin().y - Gap;
        root->set_offsetMin({fieldRect->offsetMin().x, top - StripHeight});
        root->set_offsetMax({fieldRect->offsetMax().x, top});
    } else if (fieldRect) {
        // Elsewhere in the hierarchy: placed once, right under the field and as wide as it.
        std::array<engine::Vector3, 4> corners;
        fieldRect->GetWorldCorners(corners);
        root->set_sizeDelta({fieldRect->rect().width, StripHeight});
        // Corners 0 and 3 are the bottom left and bottom right, so their middle is the centre of
        // the field's lower edge. The gap is applied afterwards through the anchored position,
        // because it is in layout units, not world units.
        root->set_position({(corners[0].x + corners[3].x) / 2, corners[0].y, corners[0].z});
        root->set_anchoredPosition(root->anchoredPosition() + engine::Vector2{0, -Gap});
    } else {
        root->set_sizeDelta({FieldSize::Columns * CellSize, StripHeight});
    }
    auto* backing = root->gameObject()->AddComponent<engine::Image>();
    backing->sprite = "strip_backing";

    auto* bag = engine::RectTransform::Create("BagButton", root->gameObject());
    // The centre lies at 10 + 75 = 85 from the strip's left edge, so the bag covers 10 to 160.
    bag->SetLayout({0, 0.5f}, {0, 0.5f}, {Gap + BagSize / 2, 0}, {BagSize, BagSize});
    auto* bagImage = bag->gameObject()->AddComponent<engine::Image>();
    bagImage->sprite = "backpack_button";
    auto* button = bag->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = bagImage;

    // The row is clipped to the strip right of the bag.
    auto* viewport = engine::RectTransform::Create("Viewport", root->gameObject());
    const float left = 2 * Gap + BagSize;
    // Left is 170, so the viewport is 180 narrower than the strip and shifted right by 80. It then
    // runs from 170 to 10 short of the strip's right edge.
    viewport->SetLayout({0, 0}, {1, 1}, {(left - Gap) / 2, 0}, {-(left + Gap), 0});
    // The mask takes its shape from this image, which showMaskGraphic then keeps from being drawn.
    viewport->gameObject()->AddComponent<engine::Image>();
    viewport->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* row = engine::RectTransform::Create("Row", viewport->gameObject());
    // The left pivot makes the row grow to the right as the fitter widens it from its starting
    // width of 0.
    row->set_pivot({0, 0.5f});
    row->SetLayout({0, 0.5f}, {0, 0.5f}, {0, 0}, {0, CellSize});
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = Gap;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    auto* fitter = row->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

    auto* pool = engine::RectTransform::Create("CellsPool", root->gameObject());
    pool->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});

    // A dragged view hangs on a layer over the whole screen part, so it draws above the field.
    auto* dragLayer = engine::RectTransform::Create("BackpackDragLayer", parent);
    dragLayer->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});

    auto* strip = root->gameObject()->AddComponent<UIBackPackButton>();
    strip->_button = button;
    // This is the whole strip, not just the bag, so a view dropped anywhere on the strip returns
    // to the row.
    strip->_buttonRect = root;
    strip->_fieldRect = fieldRect;
    strip->_contentRectTransform = row;
    strip->_contetFitter = fitter;
    strip->_contetLayout = layout;
    strip->_parentForDragCell = dragLayer;
    strip->_objectCellsParent = pool;
    // The template sits under the pool's parent and is what Init hands to the pool to copy;
    // without it Init makes no pool.
    strip->_templateCell = UIBackPackButtonObjectCell::BuildTemplate(pool->gameObject(), {CellSize, CellSize});
    return strip;
}

}  // namespace game

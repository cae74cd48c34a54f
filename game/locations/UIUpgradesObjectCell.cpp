/*
 * Fills a quest object's cell in two passes: the id is looked up in the objects config for its
 * icon, then the two markers and the back sprites are switched to match what the player has. Build
 * wires up the handles and sprite names that both Initialize overloads rely on. The overload with
 * the active flag runs the shorter one first and then overrides its markers, so it has the last
 * word on them. A cell can be initialized again at any time, since each call sets the icon and
 * both markers anew.
 */
#include "game/locations/UIUpgradesObjectCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ObjectItemModel.h"
#include "game/config/ObjectsConfig.h"
#include "game/field/GameDataController.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/SpriteDataConfigs.h"

namespace game {

// The object id is not carried over: a copy starts with an empty one and needs its own Initialize.
UIUpgradesObjectCell::UIUpgradesObjectCell(const UIUpgradesObjectCell& o)
    : ClonableComponent(o),
      _icon(o._icon),
      _backImage(o._backImage),
      _maskImage(o._maskImage),
      _activeBackSprite(o._activeBackSprite),
      _inactiveBackSprite(o._inactiveBackSprite),
      _markObject(o._markObject),
      _01Object(o._01Object) {}

namespace {
// Tolerates an unset handle and leaves an object already in the wanted state alone.
void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (auto* go = ref.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void UIUpgradesObjectCell::Initialize(const std::string& objectId, bool found) {
    _objectId = objectId;
    const GameConfigModel* config = GameDataController::GameConfigModel();
    // A config that is not loaded ends the same way as an unknown id: no row, an empty sprite and
    // the warning below.
    const ObjectItemModel* row = config ? config->ObjectsConfig().GetObjectItemById(objectId) : nullptr;
    if (auto* icon = _icon.get()) {
        SpriteDataConfigs* sprites = SpriteDataConfigs::Instance();
        icon->sprite = row && sprites ? sprites->GetObjectSprite(row->IconPath()) : std::string();
        if (!row) engine::Log::Warning("UIUpgradesObjectCell -> Initialize -> unknown object '{0}'", objectId);
    }
    SetShown(_markObject, found);
    SetShown(_01Object, !found);
}

void UIUpgradesObjectCell::Initialize(const std::string& objectId, bool found, bool active) {
    Initialize(objectId, found);
    // An inactive cell shows neither marker. With found true and active false, the call above
    // switches the mark on and this line takes it off again.
    SetShown(_markObject, found && active);
    SetShown(_01Object, active && !found);
    const std::string& back = active ? _activeBackSprite : _inactiveBackSprite;
    if (auto* image = _backImage.get()) image->sprite = back;
    // The mask takes the same sprite as the back, so the two change look together.
    if (auto* image = _maskImage.get()) image->sprite = back;
}

UIUpgradesObjectCell* UIUpgradesObjectCell::Build(const std::string& name, engine::GameObject* parent, float size) {
    auto* rect = ScreenBuild::Box(name, parent, {0.5f, 0.5f}, {0, 0}, {size, size});
    engine::GameObject* go = rect->gameObject();
    auto* back = ScreenBuild::Picture("Back", go, {0.5f, 0.5f}, {0, 0}, {size, size}, "quest_obj_back");
    back->raycastTarget = false;
    // Sizes are fractions of the cell: at size 100 the mask is 90, the icon 80, the mark 40 and
    // the missing marker 36.
    auto* mask = ScreenBuild::Picture("Mask", go, {0.5f, 0.5f}, {0, 0}, {size * 0.9f, size * 0.9f}, "quest_obj_back");
    mask->raycastTarget = false;
    mask->color = {1, 1, 1, 0.35f};
    auto* icon = ScreenBuild::Picture("Icon", go, {0.5f, 0.5f}, {0, 0}, {size * 0.8f, size * 0.8f}, "");
    icon->raycastTarget = false;
    auto* mark = ScreenBuild::Picture("Mark", go, {1, 0}, {-size * 0.16f, size * 0.16f}, {size * 0.4f, size * 0.4f},
                                      "quest_found_mark");
    mark->raycastTarget = false;
    // Shares the mark's anchor and offset, which works because Initialize shows at most one of the
    // two.
    auto* missing = ScreenBuild::Picture("Missing", go, {1, 0}, {-size * 0.16f, size * 0.16f},
                                         {size * 0.36f, size * 0.36f}, "badge_notice");
    missing->raycastTarget = false;
    auto* cell = go->AddComponent<UIUpgradesObjectCell>();
    cell->_icon = engine::Ref<engine::Image>(icon);
    cell->_backImage = engine::Ref<engine::Image>(back);
    cell->_maskImage = engine::Ref<engine::Image>(mask);
    cell->_activeBackSprite = "quest_obj_back";
    cell->_inactiveBackSprite = "widget_cell_inactive";
    cell->_markObject = engine::Ref<engine::GameObject>(mark->gameObject());
    cell->_01Object = engine::Ref<engine::GameObject>(missing->gameObject());
    return cell;
}

}  // namespace game

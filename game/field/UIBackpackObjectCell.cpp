/*
 * Binds a view in the backpack popup to an object and gives it an info button that opens the
 * object's chain. Initialize sets the quest mark, the callbacks and the button's action each time
 * the view is given an object. BuildTemplate makes the inactive pattern for such views.
 */
#include "game/field/UIBackpackObjectCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/field/FieldObjectCell.h"
#include "game/screens/UIObjectsChainScreen.h"

namespace game {

void UIBackpackObjectCell::Initialize(bool mark, GetSpriteDelegate getSprite, FieldObjectCell* obj,
                                      OnClickDelegate click, ReleaseObjectDelegate release) {
    UIBaseObjectCell::Initialize(std::move(getSprite), obj);
    if (_markObject) _markObject->SetActive(mark);
    _onClickDelegate = std::move(click);
    _releaseObject = std::move(release);
    // The callbacks are set before this point, so a view without an info button still handles
    // clicks and release.
    if (!_infoButton) return;
    // A view initialized again would otherwise keep the earlier listener and also open the
    // previous object's chain.
    _infoButton->onClick.RemoveAllListeners();
    // The id is kept: the popup opens even if the object has left by the time of the tap.
    std::string id = obj ? obj->Id : std::string();
    _infoButton->onClick.AddListener(this, [id] { UIObjectsChainScreen::Open(id); });
}

void UIBackpackObjectCell::SetPosition(engine::Vector3 position) { transform()->set_position(position); }

UIBackpackObjectCell* UIBackpackObjectCell::BuildTemplate(engine::GameObject* parent, engine::Vector2 cellSize) {
    auto* root = engine::RectTransform::Create("BackpackPopupCell", parent);
    root->set_sizeDelta(cellSize);
    auto* back = root->gameObject()->AddComponent<engine::Image>();
    back->sprite = "strip_cell";

    auto* cell = root->gameObject()->AddComponent<UIBackpackObjectCell>();
    cell->BuildStripParts(root->gameObject());
    auto* info = engine::RectTransform::Create("Info", root->gameObject());
    // Anchored to the top left corner with its centre 20 in and 20 down; at 44 wide, a centred
    // pivot puts it 2 beyond both edges.
    info->SetLayout({0, 1}, {0, 1}, {20, -20}, {44, 44});
    auto* infoImage = info->gameObject()->AddComponent<engine::Image>();
    infoImage->sprite = "button_info";
    auto* infoButton = info->gameObject()->AddComponent<engine::Button>();
    infoButton->targetGraphic = infoImage;
    // CloneRefs lists this handle, so a copied view refers to its own button, not the template's.
    cell->_infoButton = infoButton;
    root->gameObject()->SetActive(false);
    return cell;
}

}  // namespace game

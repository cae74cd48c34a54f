/*
 * Fills one page of an offer carousel with object cells and tells where each object sits in the
 * world. Build creates a fixed row of hidden cells once, and InitWithOffer refills the same cells
 * for whatever offer the page gets next, so a page can be reused without rebuilding. Cell i
 * belongs to offer item i, and GetObjectTransform relies on that match. A click on a cell opens
 * the chain screen for its object.
 */
#include "game/shop/UIOfferItemsPack.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ShopOfferItemModel.h"
#include "game/field/GameDataController.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIObjectCellWithCount.h"
#include "game/screens/UIObjectsChainScreen.h"

namespace game {

namespace {
constexpr float kCellSize = 180, kCellGap = 30;
}  // namespace

engine::RectTransform* UISpecialOfferItemsPack::RectTransform() const { return _rectTransform.get(); }

void UISpecialOfferItemsPack::Awake() { _rectTransform = dynamic_cast<engine::RectTransform*>(transform()); }

void UISpecialOfferItemsPack::InitWithOffer(const ShopSpecialOfferItemModel& offer) {
    const GameConfigModel* config = GameDataController::GameConfigModel();
    for (size_t i = 0; i < _objectItems.size(); ++i) {
        auto* cell = _objectItems[i].get();
        if (!cell) continue;
        // Hidden first, so a reused page shows nothing left from a longer offer when one of the
        // skips below is taken.
        cell->gameObject()->SetActive(false);
        if (i >= offer.Items.size() || !config) continue;
        const ObjectItemModel* row = config->ObjectsConfig().GetObjectItemById(offer.Items[i]);
        if (!row) continue;
        // The counts may be a shorter list than the items; an item without its own count shows as
        // 1.
        const int count = i < offer.ItemsCount.size() ? offer.ItemsCount[i] : 1;
        cell->Initialize(*row, [this](const ObjectItemModel& m) { OnInfoClicked(m); }, count, !row->CanBeObtained());
        cell->gameObject()->SetActive(true);
    }
    if (auto* rt = _rectTransform.get()) rt->set_anchoredPosition({0, 0});
}

// An offer may list more items than there are cells: index 4 has no cell here and gets the centre
// of the page instead.
engine::Vector3 UISpecialOfferItemsPack::GetObjectTransform(size_t i) const {
    if (i < _objectItems.size())
        if (auto* cell = _objectItems[i].get()) return cell->transform()->position();
    return transform()->position();
}

void UISpecialOfferItemsPack::SetActive(bool active) { gameObject()->SetActive(active); }

void UISpecialOfferItemsPack::OnInfoClicked(const ObjectItemModel& model) { UIObjectsChainScreen::Open(model.Id); }

UISpecialOfferItemsPack* UISpecialOfferItemsPack::Build(engine::GameObject* parent, engine::Vector2 size) {
    auto* root = ScreenBuild::Box("OfferPack", parent, {0.5f, 0.5f}, {0, 0}, size);
    auto* pack = root->gameObject()->AddComponent<UISpecialOfferItemsPack>();
    const float width = CellsCount * kCellSize + (CellsCount - 1) * kCellGap;
    for (int i = 0; i < CellsCount; ++i) {
        // The row is centred on the page: 4 cells of 180 and 3 gaps of 30 make 810, so the centres
        // lie at -315, -105, 105 and 315.
        auto* slot = ScreenBuild::Box("Cell" + std::to_string(i), root->gameObject(), {0.5f, 0.5f},
                                      {-width * 0.5f + kCellSize * 0.5f + i * (kCellSize + kCellGap), 0},
                                      {kCellSize, kCellSize});
        auto* cell = UIObjectCellWithCount::Build(slot->gameObject(), {kCellSize, kCellSize});
        cell->gameObject()->SetActive(false);
        pack->_objectItems.emplace_back(cell);
    }
    return pack;
}

}  // namespace game

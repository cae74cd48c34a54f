#pragma once
// One page of the special-offer carousel: the offer's objects with their counts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

struct ObjectItemModel;
struct ShopSpecialOfferItemModel;
class UIObjectCellWithCount;

class UISpecialOfferItemsPack : public engine::Component {
public:
    static constexpr int CellsCount = 4;

    void Awake() override;
    // Cells for the objects the configuration knows; the others stay hidden.
    void InitWithOffer(const ShopSpecialOfferItemModel& offer);
    // The world position of the i-th cell's object (the pack's own without that cell).
    engine::Vector3 GetObjectTransform(size_t i) const;
    void SetActive(bool active);

    const std::vector<engine::Ref<UIObjectCellWithCount>>& ObjectItems() const { return _objectItems; }
    engine::RectTransform* RectTransform() const;

    static UISpecialOfferItemsPack* Build(engine::GameObject* parent, engine::Vector2 size);

    std::vector<engine::Ref<UIObjectCellWithCount>> _objectItems;

private:
    void OnInfoClicked(const ObjectItemModel& model);
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace game

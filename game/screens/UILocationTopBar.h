#pragma once
// Stand-in: the location view's top bar until the location screen is built: it records fly-ins to
// its counters and whether it is shown. It credits nothing.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/core/CreatedSingleton.h"
#include "game/rewards/EInventoryItem.h"

namespace game {

class UILocationTopBar : public CreatedSingleton<UILocationTopBar> {
public:
    UILocationTopBar() = default;

    // (item, count, position, worldPos)
    engine::Event<EInventoryItem, int, engine::Vector3, bool> OnFlyInventoryItem;

    // Currency kinds only; any other kind is ignored.
    void FlyInventoryItem(EInventoryItem item, int count, engine::Vector3 position, bool worldPos);
    void Show(bool showSettings, bool moveShow);
    void Hide(bool animated, bool force);
    bool IsShown() const { return _shown; }

private:
    bool _shown = false;
};

}  // namespace game

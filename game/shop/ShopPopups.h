#pragma once
// The shop popups that are shown now, the latest on top.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/shop/IShopPopup.h"

namespace game {

class ShopPopups {
public:
    static void Shown(IShopPopup* popup);
    static void Hidden(IShopPopup* popup);
    static IShopPopup* Top();
    static std::string OpenPopupName();
    static bool Blocked();

private:
    struct State {
        std::vector<IShopPopup*> shown;
    };
    static State& S() { return engine::Runtime::Current().Singletons().Get<State>(); }
};

}  // namespace game

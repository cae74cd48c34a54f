#pragma once
// The dump's "store" (the local store's records), "purchases" (the receipts ledger) and "shop"
// (the current mode's offer state and the open shop popup) members.
#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace game {

class ShopStateDump {
public:
    static void Register(engine::Runtime& runtime);
};

}  // namespace game

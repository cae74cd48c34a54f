#pragma once
// Starts the social SDK at most once for the social manager's cores and tells them when it is up.
#include "engine/core/Event.h"
#include "engine/core/StaticValue.h"

namespace game {

class FBWrapper {
public:
    static engine::Event<>& onInitialized();
    static bool IsInitialized();
    static void Initialize();

private:
    static void OnInitComplete();
    static inline engine::StaticValue<bool> isInit{false};
    static inline engine::StaticValue<bool> isInitializing{false};
};

}  // namespace game

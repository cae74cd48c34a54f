/*
 * Stores two provider functions in a slot among the current runtime's singletons and answers from
 * them, or with a default when one is not set. The getters also work without a runtime.
 */
#include "game/config/ConfigServices.h"

#include "engine/core/Runtime.h"

namespace game {

ConfigServices::Slot& ConfigServices::Current() { return engine::Runtime::Current().Singletons().Get<Slot>(); }

bool ConfigServices::IsDevUser() {
    if (!engine::Runtime::HasCurrent()) return false;
    auto& slot = Current();
    return slot.isDevUser ? slot.isDevUser() : false;
}

// Needs a current runtime, unlike the getters. Passing an empty function brings back the default
// answer.
void ConfigServices::SetIsDevUserProvider(DevUserProvider provider) { Current().isDevUser = std::move(provider); }

std::optional<std::string> ConfigServices::RemoteAssetText(const std::string& key) {
    if (!engine::Runtime::HasCurrent()) return std::nullopt;
    auto& slot = Current();
    return slot.remoteText ? slot.remoteText(key) : std::nullopt;
}

void ConfigServices::SetRemoteAssetTextProvider(RemoteTextProvider provider) { Current().remoteText = std::move(provider); }

}  // namespace game

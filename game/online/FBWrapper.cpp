/*
 * Starts the social SDK once and announces completion through an event shared by the runtime.
 */
#include "game/online/FBWrapper.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/online/OnlineSettings.h"
#include "platform/social/SocialSdk.h"

namespace game {

namespace {
struct Events {
    engine::Event<> onInitialized;
};
}  // namespace

engine::Event<>& FBWrapper::onInitialized() { return engine::Runtime::Current().Singletons().Get<Events>().onInitialized; }

// Both halves matter: when other code started the SDK, isInit stays false until Initialize has run
// here too.
bool FBWrapper::IsInitialized() { return platform::SocialSdk::Current().IsInitialized() && isInit.Get(); }

void FBWrapper::Initialize() {
    auto& sdk = platform::SocialSdk::Current();
    if (sdk.IsInitialized()) {
        engine::Log::Info("FB.Init has been already completed");
        OnInitComplete();
        return;
    }
    // A second caller during start-up gets no call of its own; it learns of completion from the
    // event.
    if (isInitializing.Get()) return;
    // Set before Init, because an immediate callback clears it and a later assignment would leave
    // it stuck at true.
    isInitializing = true;
    sdk.Init(engine::Application::persistentDataPath(), OnlineSettings::Client(), [] { OnInitComplete(); });
}

void FBWrapper::OnInitComplete() {
    isInit = true;
    isInitializing = false;
    engine::Log::Info("FB.Init completed");
    onInitialized().Invoke();
}

}  // namespace game

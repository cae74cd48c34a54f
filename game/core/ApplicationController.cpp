/*
 * Starts the services one after another when the root wakes, and later makes the player wallet
 * once InitAfterFRC is called. The wallet is held in the runtime's single instances, not in the
 * root, so destroying the root does not drop it and ClearData has to do so itself. Beyond
 * start-up, the root opens or restarts the game screen, reports purchases, and keeps the session
 * and open-game times. Pausing, disabling and destroying save the session time; resuming logs the
 * opening of the game.
 */
#include "game/core/ApplicationController.h"

#include <filesystem>

#include "engine/anim/TweenManager.h"
#include "engine/app/StateDump.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/config/ConfigServices.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/AppDataManager.h"
#include "game/core/AppEventsController.h"
#include "game/core/GameConstants.h"
#include "game/core/GameInitController.h"
#include "game/core/GameStateController.h"
#include "game/core/InternetConectionController.h"
#include "game/core/CrossSceneController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefsManager.h"
#include "game/core/ScenesController.h"
#include "game/core/TimeController.h"
#include "game/core/VibrationManager.h"
#include "game/dev/AdsDevMethodsDevGUI.h"
#include "game/dev/AppDevMethodsDevGUI.h"
#include "game/dev/DataDevMethodsDevGUI.h"
#include "game/dev/DebugLogger.h"
#include "game/dev/DebugMethods.h"
#include "game/dev/DebugProperties.h"
#include "game/dev/DevLogsDevGUI.h"
#include "game/dev/DevPropertiesDevGUI.h"
#include "game/dev/GUIDevController.h"
#include "game/dev/GoalsDevActions.h"
#include "game/dev/TutorialDevActions.h"
#include "game/dev/GameDevMethodsDevGUI.h"
#include "game/dev/LocationDevMethodsDevGUI.h"
#include "game/dev/SDKDevMethodsDevGUI.h"
#include "game/dev/UIDevMethodsDevGUI.h"
#include "game/online/AnalyticsController.h"
#include "game/online/FirebaseController.h"
#include "game/online/NotificationController.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/RewardsController.h"
#include "game/screens/FadeScreenController.h"
#include "game/shop/AdsController.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/MonetizationController.h"
#include "game/shop/UILocalAdsOverlay.h"

namespace game {

namespace {

// Initialize calls this after a stage is done, so a listener that sees a name knows that stage has
// finished.
void Step(const char* name) { ApplicationController::onStartupStep().Invoke(name); }

}  // namespace

// The event lives in the runtime, not in the root, so listeners can subscribe before a root exists
// and still hear its first step.
engine::Event<const char*>& ApplicationController::onStartupStep() {
    struct Steps {
        engine::Event<const char*> event;
    };
    return engine::Runtime::Current().Singletons().Get<Steps>().event;
}

ApplicationController::State& ApplicationController::S() {
    auto& singletons = engine::Runtime::Current().Singletons();
    // Once the state exists, the ordering work below is not needed again.
    if (auto* s = singletons.Find<State>()) return *s;
    // The wallet listens to the minute tick, so the tick's own state must outlive this one (the
    // runtime drops its single instances newest first).
    TimeController::OnUpdate();
    return singletons.Get<State>();
}

// Looks the state up without creating it, so asking for the wallet is harmless before start-up and
// during teardown; both answer null.
PlayerDataController* ApplicationController::PlayerDataController_() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    auto* s = engine::Runtime::Current().Singletons().Find<State>();
    return s ? s->_playerData.get() : nullptr;
}

void ApplicationController::OnWake() {
    SceneComponentSingleton::OnWake();
    if (!IsInstance()) return;
    SetDontDestroy();
    // The providers are set before Initialize, so any configuration read during start-up already
    // finds them.
    WireConfigServices();
    Initialize();
    AnalyticsController::TrackTechnicalStep(ETechnicalStep::appctrl_awake, EAnalyticsFlags::AppMetrica);
}

void ApplicationController::WireConfigServices() {
    ConfigServices::SetIsDevUserProvider([] { return DevUser(); });
    // Turns a text key into a remote value. A name that is not an ERemoteConfigKey, or a key
    // without an item, answers nullopt, which differs from an item whose text is empty.
    ConfigServices::SetRemoteAssetTextProvider([](const std::string& key) -> std::optional<std::string> {
        auto parsed = engine::ParseEnum<ERemoteConfigKey>(key);
        if (!parsed) return std::nullopt;
        RemoteConfigItem* item = RemoteConfigController::RemoteConfig_().GetItem(*parsed, false);
        if (!item) return std::nullopt;
        return item->StringValue();
    });
}

// Runs the stages in a fixed order, and some depend on it: preferences feed the vibration setting,
// remote configuration starts before the store and the ads, and the stored game events are read
// last but before anything saves them. The wallet is not made here, so code run from these stages
// must accept a null PlayerDataController_(). A new stage needs a Step call of its own if it is to
// be seen by listeners.
void ApplicationController::Initialize() {
    engine::Log::Info("ApplicationController -> Initialize");
    Step("log");
    engine::TweenManager::Instance().SetCapacity(1200, 500);
    Step("tweens");
    // The desktop input reports every pointer already; there is no multi-touch switch to turn on.
    Step("multitouch");
    LocalizationManager::Initialize();
    Step("localization");
    VibrationManager::SetIsEnable(PrefsManager::GetBool(EPrefsKey::settings_vibration, true, false));
    Step("vibration");
    GameStateController::Instance()->Initialize();
    Step("game_state");
    MonetizationController::Instance()->Initialize();
    Step("monetization");
    AnalyticsController::TrackTechnicalStep(ETechnicalStep::gdata_load, EAnalyticsFlags::AppMetrica);
    Step("gdata_load");
    TimeController::CreateInstance();
    InternetConectionController::CreateInstance();
    Step("time_and_connection");
    InitializeFirebase();
    Step("firebase");
    InitializeDebug();
    Step("debug");
    CheckUpdateBuild();
    Step("build_version");
    InitializeStoreController();
    Step("store");
    RewardsController::Initialize();
    Step("rewards");
    if (auto* notifications = NotificationController::Instance()) notifications->InitializeIfAllowed();
    Step("notifications");
    // Keeps a configuration set by the scene's builder; a default one is made only when there is
    // none.
    if (!_adsConfigs) _adsConfigs = std::make_shared<AdsConfigs>();
    _adsConfigs->Initialize();
    // The local network's ads and banner are drawn over every screen.
    UILocalAdsOverlay::Ensure();
    Step("ads");
    // Before anything can save the events' state, the stored state is read back.
    if (auto* events = GameEventsConfig::Instance()) events->Initialize();
    Step("game_events");
}

void ApplicationController::InitializeFirebase() {
    RemoteConfigController::Initialize();
    FirebaseController::Initialize();
}

void ApplicationController::InitializeDebug() {
    if (auto* logger = DebugLogger::Instance()) logger->Initialize();
#if BRINDLEMOOR_DEV_TOOLS
    // Only developer builds make the overlay and its panels.
    if (GUIDevController::Instance()) return;
    engine::GameObject::Create("_GUIDevController")->AddComponent<GUIDevController>();
    DevLogsDevGUI::Instance()->Initialize();
    DevPropertiesDevGUI::Instance()->Initialize();
    AppDevMethodsDevGUI::Instance()->Initialize();
    GameDevMethodsDevGUI::Instance()->Initialize();
    LocationDevMethodsDevGUI::Instance()->Initialize();
    SDKDevMethodsDevGUI::Instance()->Initialize();
    AdsDevMethodsDevGUI::Instance()->Initialize();
    UIDevMethodsDevGUI::Instance()->Initialize();
    DataDevMethodsDevGUI::Instance()->Initialize();
    // Asked for again because the actions are registered on the overlay that actually became the
    // single instance.
    if (auto* overlay = GUIDevController::Instance()) {
        GoalsDevActions::Register(*overlay);
        TutorialDevActions::Register(*overlay);
    }
#endif
}

// Passes the version record on to the two static flags. On a first launch both are normally true;
// after an update only the new-version flag is. The analytics install time is set in the first
// session alone, so later launches do not move it.
void ApplicationController::CheckUpdateBuild() {
    auto [firstSession, newVersion] = AppDataManager::UpdateBuildVersion();
    SetIsFirstSession(firstSession);
    SetIsNewVersion(newVersion);
    if (firstSession) AnalyticsAdditionalData::SetInstallTime(engine::Runtime::Current().Clock().NowUtc());
}

void ApplicationController::InitializeStoreController() {
    auto* store = InAppPurchasesManager::Instance();
    if (!store) return;
    // Removed before it is added, so a repeated start-up does not report each purchase twice.
    store->onPurchaseSucceed.Remove(this, &ApplicationController::OnPurchaseSucceed);
    store->onPurchaseSucceed.Add(this, &ApplicationController::OnPurchaseSucceed);
}

// Handles a successful purchase in two parts. The payer mark and the bus event are made for any
// purchase that has a shop item, while the analytics payment is sent only for one requested in
// this run. A response without an item is ignored.
void ApplicationController::OnPurchaseSucceed(const InAppResponse& inAppResponse) {
    const BaseShopItem* item = inAppResponse.ShopItem.get();
    if (!item) return;
    AnalyticsController::AdditionalData().SetPayer(true);
    AppEventsController::LogAction(EAppEvent::inapp_purchase, engine::EnumToString(item->ItemId()));
    auto* store = InAppPurchasesManager::HasInstance() ? InAppPurchasesManager::Instance() : nullptr;
    // A purchase left over from an earlier run was reported then.
    if (store && store->IsUnrequested()) return;
    // Stays empty when the item has no store data; the payment is then tracked without
    // transaction, currency and price.
    std::optional<AnalyticsPaymentProduct> product;
    if (item->StoreProductData()) {
        const auto& data = *item->StoreProductData();
        product = AnalyticsPaymentProduct{data.TransactionId(), data.StoreProductId(), data.StoreCurrencyCode(),
                                          data.StorePrice()};
    }
    AnalyticsController::TrackPayment(true, engine::EnumToString(item->Category()), item->ProductId(), product,
                                      inAppResponse.OfferID,
                                      InAppPurchasesManager::InAppReason(), EAnalyticsFlags::AppMetrica);
}

void ApplicationController::InitAfterFRC() { InitializeStates(); }

void ApplicationController::InitializeStates() {
    // Makes a second call harmless: the wallet in use, and pointers to it, stay as they are.
    // ReInitPlayerData goes round this test on purpose.
    if (_initialized) return;
    InitializePlayerData();
    // Set last, so if making the wallet throws, a later call tries again.
    _initialized = true;
}

// Replaces the wallet whether or not one exists, so pointers got earlier from
// PlayerDataController_() are no longer valid afterwards.
void ApplicationController::InitializePlayerData() {
    auto& s = S();
    s._playerData.reset();  // the old wallet stops listening before the new one reads its balances
    s._playerData = std::make_unique<PlayerDataController>();
    // The dump's "wallet" member, present while a wallet exists.
    auto& runtime = engine::Runtime::Current();
    // The callback captures nothing and looks the wallet up at each dump, so it stays valid after
    // the wallet is replaced or dropped. Without a wallet the member is left out.
    engine::StateDump::Of(runtime).Register("wallet", [](engine::Runtime&, nlohmann::json& dump) {
        PlayerDataController* wallet = PlayerDataController_();
        if (!wallet) return;
        dump["wallet"] = {{"coins", wallet->CoinsCount()},
                          {"gems", wallet->GemsCount()},
                          {"energy", wallet->EnergyCount()},
                          {"exp", wallet->ExpCount()},
                          {"level", wallet->CurrentLevel()}};
    });
}

void ApplicationController::ReInitPlayerData() { InitializePlayerData(); }

void ApplicationController::DropPlayerData() {
    // Find makes no state just to empty it.
    if (auto* s = engine::Runtime::Current().Singletons().Find<State>()) s->_playerData.reset();
}

// Takes one of two ways. Without a GameInitController the game scene is loaded; with one, the game
// restarts in place behind a fade. The two flags are stored in CrossSceneController before the
// fade starts, so they are already set while it runs.
void ApplicationController::OpenGameScreen(bool forceShowLocation, bool manualFadeout) {
    auto* loader = GameInitController::Instance();
    if (!loader) {
        LoadGameScreen(forceShowLocation, manualFadeout);
        return;
    }
    CrossSceneController::SetShowImmediateLocation(forceShowLocation);
    CrossSceneController::SetManualFadeout(manualFadeout);
    // The flags are captured by value because the fade may call this after the method has
    // returned. The controller is fetched again for the same reason: it may have gone during the
    // fade.
    auto restart = [forceShowLocation, manualFadeout] {
        AdsController::CheckShowAdsBanner(true);
        if (auto* l = GameInitController::Instance()) l->Initialize(forceShowLocation, manualFadeout);
    };
    if (auto* fade = FadeScreenController::Instance())
        fade->FadeIn(0.5f, manualFadeout, restart);
    else
        restart();  // no fade to wait for
}

void ApplicationController::LoadGameScreen(bool showNarrativeOnLocation, bool manualFadeout) {
    AdsController::CheckShowAdsBanner(true);
    ScenesController::LoadGame(showNarrativeOnLocation, true, manualFadeout);
}

// Posts App_Open on each call and at most one of each day event per local date. The two stored
// dates differ in how they react to a clock set back. With 5 March stored and today 4 March, the
// first test fails, so there is no OpenGameInNewDay, but the second passes and stores 4 March.
// Back on 5 March, only OpenGameInDiffDay is posted again.
void ApplicationController::LogOpenGame() {
    AppEventsController::LogAction(EAppEvent::App_Open);
    auto& clock = engine::Runtime::Current().Clock();
    const engine::DateTime now = clock.NowLocal();
    const engine::DateTime today = now.Date();
    if (PrefsManager::GetDateTime(EPrefsKey::last_open_game_time).Date() < today) {
        // Stored before the event is posted, so a listener that leads back here does not raise it
        // a second time.
        PrefsManager::SetDateTime(EPrefsKey::last_open_game_time, now, false, true);
        AppEventsController::LogAction(EAppEvent::OpenGameInNewDay);
    }
    if (!(PrefsManager::GetDateTime(EPrefsKey::last_open_game_date).Date() == today)) {
        PrefsManager::SetDateTime(EPrefsKey::last_open_game_date, now, false, true);
        AppEventsController::LogAction(EAppEvent::OpenGameInDiffDay);
    }
}

void ApplicationController::RateUs(EScreenId windowId) {
    engine::Log::Info("ApplicationController -> RateUs -> windowId = {0}", engine::EnumToString(windowId));
    engine::Application::OpenURL(GameConstants::RateUrl());
}

// Clears the stored data first, then the wallet in memory, and destroys the root last. A partial
// reset clears the player's data and the campaign but leaves the other preferences. The order
// matters to listeners of ClearData: they run when the wallet is already gone, but while the root
// still exists.
void ApplicationController::ClearData(bool full) {
    if (full) {
        PrefsManager::DeleteAll(true);
    } else {
        PlayerDataController::ClearData();
        RemoteConfigController::SetCampaign("");
    }
    DebugMethods::ClearDataPath(full);
    // The marker's path is known only once it has been looked for.
    DebugProperties::CheckEnableByDefaultFile();
    // Read before the two writes, so the flag ends with the value it had here.
    const bool enableByDefault = DebugProperties::IsEnableByDefault();
    DebugProperties::SetIsEnableByDefault(false);
    DebugProperties::SetIsEnableByDefault(enableByDefault);
    DropPlayerData();
    // Without a root the data is still cleared, but no event is posted.
    if (auto* root = Instance()) {
        AppEventsController::LogAction(EAppEvent::ClearData);
        engine::GameObject::Destroy(root->gameObject());
    }
}

void ApplicationController::SaveLastSessionTime() {
    PrefsManager::SetDateTime(EPrefsKey::last_session_time, engine::Runtime::Current().Clock().NowUtc(), false, true);
}

// Leaving saves the time the session was last active, since a paused application may be ended
// without another callback. Each return counts as opening the game.
void ApplicationController::OnApplicationPause(bool paused) {
    if (paused)
        SaveLastSessionTime();
    else
        LogOpenGame();
}

void ApplicationController::OnDisable() { SaveLastSessionTime(); }

void ApplicationController::OnDestroyed() {
    // Tested before the base class's OnDestroyed, so the result does not depend on what that does
    // to the instance. A duplicate root skips the block, having stopped in OnWake before it
    // subscribed.
    if (HasInstance() && Instance() == this) {
        // The store wrapper is not made just for this.
        if (InAppPurchasesManager::HasInstance())
            if (auto* store = InAppPurchasesManager::Instance())
                store->onPurchaseSucceed.Remove(this, &ApplicationController::OnPurchaseSucceed);
        SaveLastSessionTime();
    }
    SceneComponentSingleton::OnDestroyed();
    // Lets InitAfterFRC make a wallet again if this object is started once more.
    _initialized = false;
}

}  // namespace game

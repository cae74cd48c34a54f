/*
 * Drives the panel that describes the selected field object and offers what can be done with it:
 * sell, unlock, speed up, pop a bubble, open a chest or undo a sale. Build creates the widgets,
 * Start wires the clicks and hides the parts, and SetupWithObject fills them for one object and
 * subscribes to its notifications. From then on the object's updates rerun SetupWithObject, its
 * release leads to Reset, and Update refreshes the running time and price. Clicks go to the field
 * rules and then refresh the panel. The shown object is not owned, so Shown checks that it is
 * still alive before use.
 */
#include "game/field/UIObjectInfoPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigModel.h"
#include "game/config/ObjectsConfig.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/ELocalizationItem.h"
#include "game/core/LocalizationManager.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/UIBaseObjectCell.h"
#include "game/field/UIFieldController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/TutorialController.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/SpriteDataConfigs.h"
#include "game/screens/UIObjectsChainScreen.h"
#include "game/shop/AdsController.h"

namespace game {

namespace {

// A missing reference is skipped, so Reset and SetupWithObject also work on a panel that has only
// some of its parts.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
// For a component the whole game object is switched, children included. References to a GameObject
// itself pick the plain overload above.
template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

std::string ObjectText(const std::string& key) {
    return LocalizationManager::GetLocalization(key, ELocalizationGroup::Objects);
}

// Reloading time can be negative, which SetupWithObject tests for on closed chests; it is reported
// as 0 then.
void TrackLootbox(EObjectAction action, const FieldObjectCell& cell) {
    AnalyticsController::TrackLootboxAction(action, cell.Id, cell.CurrentCap, std::max(cell.ReloadingLeftTime, 0.f),
                                            cell.ObtainType(), cell.Accelerated(), EAnalyticsFlags::AppMetrica);
}

}  // namespace

// The bus drops the handler of a destroyed component by itself.
UIObjectInfoPanel::~UIObjectInfoPanel() = default;

// Each listener is removed before it is added, so a repeated Start does not make one click act
// twice. The closing Reset hides everything that Build left visible.
void UIObjectInfoPanel::Start() {
    auto wire = [this](const engine::Ref<engine::Button>& button, void (UIObjectInfoPanel::*action)()) {
        if (!button) return;
        button->onClick.RemoveListener(this);
        button->onClick.AddListener(this, [this, action] { (this->*action)(); });
    };
    wire(_infoButton, &UIObjectInfoPanel::InfoButtonClicked);
    wire(_gemButton, &UIObjectInfoPanel::GemsButtonClicked);
    wire(_coinButton, &UIObjectInfoPanel::CoinsButtonClicked);
    wire(_adsButton, &UIObjectInfoPanel::AdsButtonClicked);
    wire(_openButton, &UIObjectInfoPanel::OpenObject);
    wire(_revertSellButton, &UIObjectInfoPanel::RevertCell);
    // Unlock shares the gem handler, which tells the two cases apart by the object's Active flag.
    wire(_unlockButton, &UIObjectInfoPanel::GemsButtonClicked);
    AppEventsController::onHappenedAction().Add(this, &UIObjectInfoPanel::OnAppEvent);
    _subscribedToBus = true;
    Reset();
}

// The flag limits the removal to a handler that Start really added. Reset then detaches the panel
// from the shown object, which may outlive it.
void UIObjectInfoPanel::OnDestroy() {
    if (_subscribedToBus) AppEventsController::onHappenedAction().Remove(this, &UIObjectInfoPanel::OnAppEvent);
    _subscribedToBus = false;
    Reset();
}

// Null while there is no field view; each caller has to handle that.
FieldController* UIObjectInfoPanel::Rules() const {
    UIFieldController* view = UIFieldController::Instance();
    return view ? view->Rules() : nullptr;
}

// The raw pointer says which object was set and the weak one whether it still lives. An object not
// held by a shared_ptr has an empty weak pointer and would read as gone, so SetupWithObject needs
// shared objects.
FieldObjectCell* UIObjectInfoPanel::Shown() const {
    if (_fieldObjectCell && _fieldObjectLife.expired()) return nullptr;
    return _fieldObjectCell;
}

// SetupWithObject calls this on every refresh of the same object. Removing first keeps it at one
// handler per notification.
void UIObjectInfoPanel::Subscribe(FieldObjectCell* obj) {
    if (!obj) return;
    obj->OnUpdateView.Remove(this, &UIObjectInfoPanel::OnUpdateViewObject);
    obj->OnRelease.Remove(this, &UIObjectInfoPanel::OnReleaseObject);
    obj->OnUpdateView.Add(this, &UIObjectInfoPanel::OnUpdateViewObject);
    obj->OnRelease.Add(this, &UIObjectInfoPanel::OnReleaseObject);
}

void UIObjectInfoPanel::Unsubscribe(FieldObjectCell* obj) {
    if (!obj) return;
    obj->OnUpdateView.Remove(this, &UIObjectInfoPanel::OnUpdateViewObject);
    obj->OnRelease.Remove(this, &UIObjectInfoPanel::OnReleaseObject);
}

// Unsubscribing comes first because Shown needs the pointer and the weak reference that are
// cleared next. _couldSpeedUpPreviously is left alone: the next setup counts as fresh and
// overwrites the flag without reading it.
void UIObjectInfoPanel::Reset() {
    Unsubscribe(Shown());
    _fieldObjectCell = nullptr;
    _fieldObjectLife.reset();
    if (ApplicationController::DevUser()) engine::Log::Info("Reset object info");
    SetText(_objectNameText, "");
    SetText(_objectDescText, "");
    SetShown(_infoButton, false);
    SetShown(_coinButton, false);
    SetShown(_unlockButton, false);
    SetShown(_gemButtonGO, false);
    SetShown(_adsButton, false);
    SetShown(_openButton, false);
    SetShown(_timerGO, false);
    SetShown(_boosterAcceleratorPanel, false);
    SetShown(_feededGenPanel, false);
    SetShown(_revertSellButton, false);
    _reverSellState = false;
}

// Runs from the object's notification, so it checks both sides: the object must still live and the
// panel must not be destroyed.
void UIObjectInfoPanel::OnUpdateViewObject() {
    FieldObjectCell* obj = Shown();
    if (!obj || !gameObject() || IsDestroyed()) {
        Reset();
        return;
    }
    SetupWithObject(obj);
}

void UIObjectInfoPanel::OnReleaseObject() { Reset(); }

void UIObjectInfoPanel::OnAppEvent(EAppEvent action, const std::any& /*data*/) {
    // Any later coin change withdraws the undo offer.
    if (action == EAppEvent::ChangeCoins && _reverSellState) Reset();
}

// Reset clears _reverSellState, so the flag has to be set after it. No object is held in this
// state, Shown returns null and Update leaves the offer in place.
void UIObjectInfoPanel::SetRevertSellState() {
    Reset();
    _reverSellState = true;
    SetText(_objectNameText,
            LocalizationManager::GetLocalization(engine::EnumToString(ELocalizationItem::OBJECT_INFO_revert_sell_title),
                                                 ELocalizationGroup::Default));
    SetShown(_revertSellButton, true);
}

// Serves both a new selection and a refresh of the same object; `fresh` separates the two for
// analytics. Every part is shown or hidden explicitly, since the panel is reused and would
// otherwise keep the look of the object before.
void UIObjectInfoPanel::SetupWithObject(FieldObjectCell* obj) {
    _reverSellState = false;
    if (!obj) {
        Reset();
        return;
    }
    // A freed object reads as null here, so a new object at the same address still counts as
    // fresh. The old subscription must go before the pointer is overwritten.
    FieldObjectCell* previous = Shown();
    if (previous != obj) Unsubscribe(previous);
    const bool fresh = previous != obj;
    _fieldObjectCell = obj;
    _fieldObjectLife = obj->weak_from_this();
    Subscribe(obj);

    const ObjectItemModel* row = obj->ItemModel();
    // The title is the name followed by the localised level word and the chain level in brackets,
    // so level 3 ends in " 3)". Without a config row the keys are built from the id: "abc" gives
    // "abc_name" and "abc_desc".
    _stringBuilder.clear();
    _stringBuilder += ObjectText(row ? row->ItemLocName() : obj->Id + "_name");
    _stringBuilder += " (";
    _stringBuilder += LocalizationManager::GetLocalization(engine::EnumToString(ELocalizationItem::OBJECT_INFO_LEVEL),
                                                           ELocalizationGroup::Default);
    _stringBuilder += " ";
    _stringBuilder += std::to_string(obj->ChainLevel());
    _stringBuilder += ")";
    SetText(_objectNameText, _stringBuilder);
    SetText(_objectDescText, ObjectText(row ? row->ItemLocDesc() : obj->Id + "_desc"));

    SetShown(_infoButton, true);

    // Sell: never the last generator of its chain on the field, never an idle booster.
    FieldController* rules = Rules();
    // The field's data store is preferred; the object's own one stands in when there is no field
    // view.
    GameFieldDataController* store = rules ? rules->GameFieldDataController() : obj->FieldDataController();
    bool canSell = obj->CanSell() && TutorialController::CanOpenShop() &&
                   !(obj->IsBoosterAccelerator() && !obj->ActiveBooster());
    // The count includes this object, so it must be above 1 for another to remain. With no store
    // the count is unknown and the generator gets no sell button.
    if (canSell && obj->IsGen()) canSell = store && store->CheckCountOfType(obj->Type, true) > 1;
    SetShown(_coinButton, canSell);
    if (canSell) SetText(_coinsValue, std::to_string(obj->SellPrice()));

    const bool unlock = !obj->Active && TutorialController::CanOpenShop();
    SetShown(_unlockButton, unlock);
    if (unlock) SetText(_unlockGemValue, std::to_string(obj->UnlockPrice()));

    const bool canSpeedUp = obj->CanSpeedUp();
    const bool tutorialSpeedUp = TutorialController::CanSpeedUp();
    const bool bubbleGem = obj->CanGetFromBubbleWithGem();
    const bool bubbleAds = obj->CanGetFromBubbleWithAds();
    // The default position is restored first because an earlier bubble may have moved the button.
    // It is moved again only for a bubble without the ads offer: from y 62, above the ads button,
    // to y 0, the centre.
    if (_gemButtonTransform) _gemButtonTransform->set_anchoredPosition(_gemDefaultPos);
    SetShown(_gemButtonGO, (canSpeedUp && tutorialSpeedUp) || bubbleGem);
    SetShown(_gemAccelerateTextGO, canSpeedUp);
    SetShown(_gemOpenTextGO, bubbleGem && bubbleAds);
    if (bubbleGem && !bubbleAds && _gemButtonTransform)
        _gemButtonTransform->set_anchoredPosition(_gemDefaultBubbleItemPos);

    // Raised on every refresh while the speed-up is on offer, not only on selection, so listeners
    // must cope with repeats.
    if (canSpeedUp && tutorialSpeedUp) OnGeneratorEmpty.Invoke(obj);
    if (canSpeedUp) {
        // The price is remembered so that Update rewrites the text only when it changes.
        _lastGemValue = obj->SpeedUpPrice();
        SetText(_gemValue, std::to_string(_lastGemValue));
    }

    // The bubble price goes into the same text as the speed-up price, so this block has to stay
    // after the one above for the bubble price to win.
    const bool bubble = obj->CanGetFromBubble();
    SetShown(_timerGO, bubble);
    if (bubble) {
        SetText(_gemValue, std::to_string(obj->GetFromBubblePrice()));
        RefreshBubbleTime();
    }

    RefreshAdsButton(obj);

    // Closed means no items, no bubble and a reloading time strictly below zero; a time of exactly
    // 0 does not count as closed. After OpenObject starts the reload, this test decides whether
    // the button stays.
    const bool closedChest = obj->IsChest() && obj->CurrentCap == 0 && obj->ReloadingLeftTime < 0.f && !obj->IsBubble();
    SetShown(_openButton, closedChest);
    if (closedChest) SetText(_openText, std::to_string(obj->RecoveryTime()) + "m");

    // Viewing is logged once per selection, discharge when a generator becomes ready for speed-up
    // while it is shown. Example: selected with canSpeedUp false, nothing is logged and the flag
    // is stored as false; a refresh with canSpeedUp true logs discharge and stores true; further
    // refreshes log nothing.
    if (fresh && obj->IsGen() && canSpeedUp) {
        TrackLootbox(EObjectAction::viewing, *obj);
    } else if (fresh && obj->IsBoosterAccelerator()) {
        const int neighbors = store ? store->CountBoosterAcceleratorGens(*obj) : 0;
        AnalyticsController::TrackBoosterAction(EObjectAction::viewing, obj->Id, neighbors,
                                                std::max(obj->ReloadingLeftTime, 0.f), obj->ActiveBooster(),
                                                obj->ObtainType(), EAnalyticsFlags::AppMetrica);
    } else if (!fresh && obj->IsGen() && canSpeedUp && !_couldSpeedUpPreviously) {
        TrackLootbox(EObjectAction::discharge, *obj);
    }
    // Must follow the analytics above, which compare against the value of the previous refresh.
    _couldSpeedUpPreviously = canSpeedUp;

    SetShown(_revertSellButton, false);

    const bool idleBooster = obj->IsBoosterAccelerator() && !obj->ActiveBooster();
    SetShown(_boosterAcceleratorPanel, idleBooster);
    if (idleBooster && _boosterAcceleratorTimerParams) {
        // The recovery time is in minutes: 90 gives h = 1 and m = 30, and 45 gives h = 0 and m =
        // 45.
        _boosterAcceleratorTimerParams->SetParameterValue("h", std::to_string(obj->RecoveryTime() / 60), false);
        _boosterAcceleratorTimerParams->SetParameterValue("m", std::to_string(obj->RecoveryTime() % 60), true);
    }

    // The needs show only while feeding is still open: not yet fully fed and no item waiting in
    // the object.
    const bool feed = obj->CanBeFeeded() && !obj->FullyFeeded() && !obj->HaveItemInCap();
    SetShown(_feededGenPanel, feed);
    if (feed) SetupFeedObject(obj);
}

// One button serves two offers. Only the speed-up offer waits for the tutorial, and only it shows
// the caption. Update calls this too, when the price changes.
void UIObjectInfoPanel::RefreshAdsButton(FieldObjectCell* obj) {
    const bool speedUpAds = obj->CanSpeedUpWithAds();
    SetShown(_adsButton, (speedUpAds && TutorialController::CanSpeedUp()) || obj->CanGetFromBubbleWithAds());
    SetShown(_adsSpeedUpTextObject, speedUpAds);
}

// Fills the slots by index: id, fed count and needed count at position i belong together. Ids
// beyond the number of slots are not shown.
void UIObjectInfoPanel::SetupFeedObject(FieldObjectCell* obj) {
    if (!obj) return;
    const auto& ids = obj->FeedObjects();
    const auto& counts = obj->FeedObjectsCount();
    auto& states = obj->FeedStates();
    GameFieldDataController* store = obj->FieldDataController();
    if (FieldController* rules = Rules()) store = rules->GameFieldDataController();
    const ObjectsConfig* objects = store ? store->ObjectsConfigOrNull() : nullptr;
    SpriteDataConfigs* sprites = SpriteDataConfigs::Instance();
    for (size_t i = 0; i < _feededGenObjectPanels.size(); ++i) {
        // The first slot always shows; a further one only when the group needs that many objects.
        const bool used = i < ids.size();
        if (i > 0) SetShown(_feededGenObjectPanels[i], used);
        if (!used) continue;
        if (auto& icon = _feededGenObjectIcons[i]) {
            const ObjectItemModel* row = objects ? objects->GetObjectItemById(ids[i]) : nullptr;
            icon->sprite = (sprites && row) ? sprites->GetObjectSprite(row->IconPath()) : std::string();
        }
        // The lists may be shorter than the ids; a missing entry reads as 0. Two fed out of five
        // needed gives "2/5".
        const int have = i < states.size() ? states[i] : 0;
        const int need = i < counts.size() ? counts[i] : 0;
        SetText(_feededGenObjectCount[i], std::to_string(have) + "/" + std::to_string(need));
    }
}

// Called once by SetupWithObject and then on each Update while the object is a bubble. For
// example, 0.5 minutes gives 30 and the text "00:30".
void UIObjectInfoPanel::RefreshBubbleTime() {
    FieldObjectCell* obj = Shown();
    if (!obj) return;
    // Minutes left as whole seconds, cut toward zero, no leading zero.
    const int seconds = static_cast<int>(obj->BubbleTime() * 60.f);
    SetText(_timeText, "00:" + std::to_string(seconds));
}

void UIObjectInfoPanel::Update() {
    FieldObjectCell* obj = Shown();
    if (!obj) {
        // The raw pointer is still set although the object is gone, so the panel must be emptied.
        // If it is null as well, nothing was shown, or the undo offer is up and has to stay.
        if (_fieldObjectCell) Reset();  // freed without a release
        return;
    }
    if (obj->IsBubble()) RefreshBubbleTime();
    if (obj->CanSpeedUp()) {
        const int price = obj->SpeedUpPrice();
        // The price is asked for on every tick, but the text and the ads button are touched only
        // when it differs from the last one.
        if (price != _lastGemValue) {
            _lastGemValue = price;
            SetText(_gemValue, std::to_string(price));
            RefreshAdsButton(obj);
        }
    }
}

void UIObjectInfoPanel::InfoButtonClicked() {
    FieldObjectCell* obj = Shown();
    if (!obj) return;
    ShowChain(obj->Id);
}

void UIObjectInfoPanel::ShowChain(const std::string& objectId) { UIObjectsChainScreen::Open(objectId); }

void UIObjectInfoPanel::CoinsButtonClicked() {
    FieldObjectCell* obj = Shown();
    // Checked again because the object may have changed since the button was shown.
    if (!obj || !obj->CanSell()) return;
    FieldController* rules = Rules();
    if (!rules) {
        engine::Log::Warning("UIObjectInfoPanel -> CoinsButtonClicked -> no field rules for '{0}'", obj->Id);
        return;
    }
    // The sale may release the object, so obj is not used after this call. The undo flag is set
    // only afterwards, so a coin event raised during the sale does not withdraw the offer.
    rules->TrySellObject(obj);
    if (rules->CanRevertSoldObject())
        SetRevertSellState();
    else
        Reset();
}

// The returned object is passed to the field view for selection; this method does not fill the
// panel itself. When nothing comes back it simply ends.
void UIObjectInfoPanel::RevertCell() {
    FieldController* rules = Rules();
    if (!rules) return;
    FieldObjectCell* returned = nullptr;
    if (!rules->ReturnSoldObject(returned) || !returned) return;
    if (UIFieldController* view = UIFieldController::Instance()) view->SelectObject(returned);
}

// Called after a speed-up. If S10_speed_up is the current step it is finished with its event. The
// step is then read again, since finishing may have moved it on; if a different step is running,
// S10_speed_up is marked finished without an event. With no step running nothing happens.
void UIObjectInfoPanel::SettleSpeedUpTutorial() {
    if (TutorialController::Step() == ETutorialStep::S10_speed_up)
        TutorialController::FinishTutorial(ETutorialStep::S10_speed_up, 10, true);
    const ETutorialStep step = TutorialController::Step();
    if (step != ETutorialStep::None && step != ETutorialStep::S10_speed_up)
        TutorialController::FinishTutorialWithoutEvent(ETutorialStep::S10_speed_up, true);
}

// Handler of both the gem and the unlock button. The order of the tests sets the priority:
// unlocking an inactive object, then speeding up, then popping the bubble.
void UIObjectInfoPanel::GemsButtonClicked() {
    FieldObjectCell* obj = Shown();
    if (!obj) return;
    FieldController* rules = Rules();
    if (!rules) {
        engine::Log::Warning("UIObjectInfoPanel -> GemsButtonClicked -> no field rules for '{0}'", obj->Id);
        return;
    }
    // Keeps the object alive through the rules call, because SetupWithObject reads it again
    // afterwards.
    auto keep = obj->weak_from_this().lock();
    if (!obj->Active) {
        rules->TrySetActiveObjectByGems(obj);
        SetupWithObject(obj);
    } else if (obj->CanSpeedUp()) {
        rules->TrySpeedUpByGems(obj);
        // Stored before the refresh, so a generator that can be sped up again right after the
        // purchase is not logged as a discharge.
        _couldSpeedUpPreviously = obj->CanSpeedUp();
        SetupWithObject(obj);
        SettleSpeedUpTutorial();
    } else if (obj->CanGetFromBubble()) {
        rules->TryRemoveBubbleWithGems(obj);
        SetupWithObject(obj);
    }
}

// A speed-up goes before a bubble, and with no rewarded ad ready the click does nothing. The video
// ends later, when the object or the panel may be gone, so the callbacks hold weak references and
// check both.
void UIObjectInfoPanel::AdsButtonClicked() {
    FieldObjectCell* obj = Shown();
    if (!obj) return;
    std::weak_ptr<FieldObjectCell> weak = obj->weak_from_this();
    engine::Ref<UIObjectInfoPanel> self(this);
    if (obj->CanSpeedUp() && AdsController::IsReadyRewardedAd(EAdsPlacement::default_)) {
        AdsController::ShowRewardedVideo(EAdsPlacement::rw_speed_up, obj->Id, [weak, self](EAdsShownResult result) {
            auto cell = weak.lock();
            // The offer is tested again at the end of the video, as the object may have finished
            // reloading by itself meanwhile.
            if (!cell || !EAdsShownResultExtension::CanReward(result) || !cell->CanSpeedUpWithAds()) return;
            UIObjectInfoPanel* panel = self.get();
            FieldController* rules = panel ? panel->Rules() : nullptr;
            // The player has watched the video, so the reward is still given through the field
            // view's rules when the panel is gone; only the panel refresh is left out.
            if (!rules) {
                UIFieldController* view = UIFieldController::Instance();
                rules = view ? view->Rules() : nullptr;
            }
            if (!rules) return;
            rules->TrySpeedUpByAds(cell.get());
            if (!panel) return;
            panel->_couldSpeedUpPreviously = cell->CanSpeedUpWithAds();
            panel->SetupWithObject(cell.get());
            panel->SettleSpeedUpTutorial();
        });
    } else if (obj->IsBubble() && AdsController::IsReadyRewardedAd(EAdsPlacement::default_)) {
        // Set before the video starts and cleared in the callback for every result, rewarded or
        // not, as long as the object still exists. A new early return in the callback must not
        // skip the clearing.
        obj->PauseBubble = true;
        AdsController::ShowRewardedVideo(EAdsPlacement::rw_bubble_remove, obj->Id, [weak, self](EAdsShownResult result) {
            auto cell = weak.lock();
            if (!cell) return;
            // Tested again because the bubble may have ended while the video ran.
            if (cell->IsBubble() && EAdsShownResultExtension::CanReward(result)) {
                UIObjectInfoPanel* panel = self.get();
                FieldController* rules = panel ? panel->Rules() : nullptr;
                if (!rules) {
                    UIFieldController* view = UIFieldController::Instance();
                    rules = view ? view->Rules() : nullptr;
                }
                if (rules) {
                    rules->TryRemoveBubbleByAds(cell.get());
                    if (panel) panel->SetupWithObject(cell.get());
                }
            }
            cell->PauseBubble = false;
        });
    }
}

// Listeners of OnOpenChest are told after the reload has started, so they see the object in its
// new state. The extra reference keeps it alive until the panel has been refreshed.
void UIObjectInfoPanel::OpenObject() {
    FieldObjectCell* obj = Shown();
    if (!obj) return;
    auto keep = obj->weak_from_this().lock();
    obj->StartActiveReloading();
    OnOpenChest.Invoke(obj);
    SetupWithObject(obj);
}

engine::Button* UIObjectInfoPanel::GemButton() const { return _gemButton.get(); }
engine::Button* UIObjectInfoPanel::OpenButton() const { return _openButton.get(); }

// ---- the panel's scene ----

namespace {

constexpr engine::Color kInk{0.36f, 0.27f, 0.2f, 1};
constexpr engine::Vector2 kCenter{0.5f, 0.5f};
// The gem and ads buttons are centred at y 62 and -62, 124 apart; at a height of 110 this leaves a
// gap of 14. A taller button needs new positions too.
constexpr engine::Vector2 kButtonSize{230, 110};

// The alignment comes from the caller despite the name; the feed counts use it centred. The text
// starts empty and is filled when an object is shown.
engine::Text* LeftLabel(engine::GameObject* parent, int size, engine::Color color, bool bold, engine::TextAnchor anchor) {
    engine::Text* text = ScreenBuild::Label(parent, "", size, color, bold);
    text->alignment = anchor;
    return text;
}

// A caption whose text is the localised term of `key`.
LocalizationParamsManager* Caption(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                                   engine::Vector2 size, const std::string& key, int fontSize, engine::Color color) {
    // The label becomes a child of this box and the returned component sits on the label. Callers
    // that want to hide the caption therefore take the parent of its object.
    auto* rect = ScreenBuild::Box(name, parent, kCenter, pos, size);
    engine::Text* text = ScreenBuild::Label(rect->gameObject(), "", fontSize, color);
    auto* loc = text->gameObject()->AddComponent<LocalizationParamsManager>();
    loc->key = key;
    loc->target = text;
    loc->OnLocalize();
    return loc;
}

// A price line: the currency glyph and the number beside it; returns the number's text.
engine::Text* PriceLine(engine::GameObject* parent, engine::Vector2 pos, const std::string& iconSprite) {
    // The icon spans x -83 to -27 and the number starts at -17, which leaves 10 between them. The
    // number is left-aligned, so longer prices grow away from the icon.
    auto* line = ScreenBuild::Box("Price", parent, kCenter, pos, {210, 60});
    ScreenBuild::Picture("Icon", line->gameObject(), kCenter, {-55, 0}, {56, 56}, iconSprite);
    auto* valueRect = ScreenBuild::Box("Value", line->gameObject(), kCenter, {38, 0}, {110, 60});
    engine::Text* value = ScreenBuild::Label(valueRect->gameObject(), "", 46, engine::Color::white());
    value->alignment = engine::TextAnchor::MiddleLeft;
    return value;
}

engine::Button* PanelButton(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                            const std::string& sprite) {
    auto* rect = ScreenBuild::Box(name, parent, kCenter, pos, kButtonSize);
    rect->gameObject()->AddComponent<engine::Image>()->sprite = sprite;
    return rect->gameObject()->AddComponent<engine::Button>();
}

}  // namespace

// Only creates the parts and links them to the panel's references; clicks work once Start has run.
// The returned pointer is not an owner, as the panel is a component of the new object under
// `parent`.
UIObjectInfoPanel* UIObjectInfoPanel::Build(engine::GameObject* parent) {
    auto* root = ScreenBuild::Box("ObjectInfoPanel", parent, {0.5f, 0}, {0, 175}, {1000, 300});
    engine::GameObject* go = root->gameObject();
    go->AddComponent<engine::Image>()->sprite = "info_panel_back";
    auto* panel = go->AddComponent<UIObjectInfoPanel>();

    auto* nameRect = ScreenBuild::Box("Name", go, kCenter, {-175, 100}, {610, 70});
    panel->_objectNameText = LeftLabel(nameRect->gameObject(), 44, kInk, true, engine::TextAnchor::MiddleLeft);
    auto* descRect = ScreenBuild::Box("Description", go, kCenter, {-175, 10}, {610, 110});
    panel->_objectDescText = LeftLabel(descRect->gameObject(), 32, kInk, false, engine::TextAnchor::UpperLeft);

    auto* info = ScreenBuild::Box("InfoButton", go, kCenter, {172, 100}, {72, 72});
    info->gameObject()->AddComponent<engine::Image>()->sprite = "info_button_chain";
    panel->_infoButton = info->gameObject()->AddComponent<engine::Button>();

    // The bottom line: bubble timer, booster run time or feed needs.
    auto* timer = ScreenBuild::Box("BubbleTimer", go, kCenter, {-330, -100}, {280, 64});
    ScreenBuild::Picture("Clock", timer->gameObject(), kCenter, {-100, 0}, {56, 56}, "info_icon_clock");
    auto* timeRect = ScreenBuild::Box("Time", timer->gameObject(), kCenter, {30, 0}, {200, 64});
    panel->_timerGO = timer->gameObject();
    panel->_timeText = LeftLabel(timeRect->gameObject(), 42, kInk, true, engine::TextAnchor::MiddleLeft);

    // Lies on the same line as the bubble timer and the feed needs and overlaps both; the
    // conditions in SetupWithObject decide which of them shows.
    auto* booster = ScreenBuild::Box("BoosterTime", go, kCenter, {-175, -100}, {610, 64});
    panel->_boosterAcceleratorPanel = booster->gameObject();
    ScreenBuild::Picture("Clock", booster->gameObject(), kCenter, {-270, 0}, {56, 56}, "info_icon_clock");
    auto* boosterTextRect = ScreenBuild::Box("Text", booster->gameObject(), kCenter, {40, 0}, {520, 64});
    engine::Text* boosterText = LeftLabel(boosterTextRect->gameObject(), 36, kInk, true, engine::TextAnchor::MiddleLeft);
    // Unlike in Caption, OnLocalize is not called here: the text needs the h and m values, which
    // SetupWithObject supplies.
    auto* boosterParams = boosterText->gameObject()->AddComponent<LocalizationParamsManager>();
    boosterParams->key = "OBJECT_INFO_booster_time";
    boosterParams->target = boosterText;
    panel->_boosterAcceleratorTimerParams = boosterParams;

    auto* feed = ScreenBuild::Box("FeedNeeds", go, kCenter, {-175, -100}, {610, 80});
    panel->_feededGenPanel = feed->gameObject();
    for (int i = 0; i < FeedSlots; ++i) {
        // Slots 0, 1 and 2 land at x -205, 0 and 205, with 10 between them at a width of 195. A
        // fourth would sit at 410, outside the 610 wide row.
        auto* slot = ScreenBuild::Box("Slot" + std::to_string(i), feed->gameObject(), kCenter,
                                      {-205.f + 205.f * static_cast<float>(i), 0}, {195, 76});
        slot->gameObject()->AddComponent<engine::Image>()->sprite = "info_feed_slot";
        // Panel, icon and count of a slot share one index, which SetupFeedObject relies on.
        panel->_feededGenObjectPanels[static_cast<size_t>(i)] = slot->gameObject();
        panel->_feededGenObjectIcons[static_cast<size_t>(i)] =
            ScreenBuild::Picture("Icon", slot->gameObject(), kCenter, {-55, 0}, {66, 66}, "");
        auto* countRect = ScreenBuild::Box("Count", slot->gameObject(), kCenter, {35, 0}, {110, 70});
        panel->_feededGenObjectCount[static_cast<size_t>(i)] =
            LeftLabel(countRect->gameObject(), 36, kInk, true, engine::TextAnchor::MiddleCenter);
    }

    // The action buttons on the right: one centred, or the gem button above the ads button.
    constexpr float x = 365;
    // The first position leaves room for the ads button below; the second is used when a bubble
    // has only the gem offer.
    panel->_gemDefaultPos = {x, 62};
    panel->_gemDefaultBubbleItemPos = {x, 0};

    // Sell, open, unlock and undo all take this centre spot, so a change to their show conditions
    // must keep them from covering each other.
    engine::Button* coin = PanelButton(go, "SellButton", {x, 0}, "info_button_sell");
    panel->_coinButton = coin;
    Caption(coin->gameObject(), "Caption", {0, 30}, {220, 40}, "OBJECT_INFO_sell", 28, engine::Color::white());
    panel->_coinsValue = PriceLine(coin->gameObject(), {0, -18}, "info_icon_coin");

    engine::Button* gem = PanelButton(go, "GemButton", panel->_gemDefaultPos, "info_button_gem");
    panel->_gemButton = gem;
    // The object and its transform are kept beside the button because SetupWithObject both toggles
    // and moves it.
    panel->_gemButtonGO = gem->gameObject();
    panel->_gemButtonTransform = gem->gameObject()->GetComponent<engine::RectTransform>();
    // The parent is the caption's box, so the whole caption is switched. Both gem captions lie on
    // the same spot and are toggled separately.
    panel->_gemAccelerateTextGO =
        Caption(gem->gameObject(), "SpeedUpCaption", {0, 30}, {220, 40}, "OBJECT_INFO_speed_up", 28,
                engine::Color::white())->gameObject()->parent();
    panel->_gemOpenTextGO = Caption(gem->gameObject(), "PopCaption", {0, 30}, {220, 40}, "OBJECT_INFO_pop", 28,
                                    engine::Color::white())->gameObject()->parent();
    panel->_gemValue = PriceLine(gem->gameObject(), {0, -18}, "info_icon_gem");

    engine::Button* ads = PanelButton(go, "AdsButton", {x, -62}, "info_button_ads");
    panel->_adsButton = ads;
    panel->_adsSpeedUpTextObject = Caption(ads->gameObject(), "SpeedUpCaption", {0, 30}, {220, 40},
                                           "OBJECT_INFO_speed_up", 28, engine::Color::white())->gameObject()->parent();
    ScreenBuild::Picture("Icon", ads->gameObject(), kCenter, {0, -18}, {90, 60}, "info_icon_ad");

    engine::Button* open = PanelButton(go, "OpenButton", {x, 0}, "info_button_open");
    panel->_openButton = open;
    Caption(open->gameObject(), "Caption", {0, 30}, {220, 40}, "OBJECT_INFO_open", 28, engine::Color::white());
    auto* openTime = ScreenBuild::Box("Time", open->gameObject(), kCenter, {0, -18}, {210, 60});
    panel->_openText = ScreenBuild::Label(openTime->gameObject(), "", 46, engine::Color::white());

    engine::Button* unlock = PanelButton(go, "UnlockButton", {x, 0}, "info_button_unlock");
    panel->_unlockButton = unlock;
    Caption(unlock->gameObject(), "Caption", {0, 30}, {220, 40}, "OBJECT_INFO_unlock", 28, engine::Color::white());
    // The unlock price has its own text, apart from _gemValue, which the speed-up and bubble
    // prices share.
    panel->_unlockGemValue = PriceLine(unlock->gameObject(), {0, -18}, "info_icon_gem");

    engine::Button* revert = PanelButton(go, "RevertSellButton", {x, 0}, "info_button_undo");
    panel->_revertSellButton = revert;
    Caption(revert->gameObject(), "Caption", {0, 0}, {220, 60}, "OBJECT_INFO_undo", 40, engine::Color::white());

    return panel;
}

}  // namespace game

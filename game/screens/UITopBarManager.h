#pragma once
// The field's top bar: coins, gems, energy with its regeneration timer, and the level with its
// experience bar. Subscribed to the wallet while shown; rewards collected on the field fly to it.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "game/rewards/EInventoryItem.h"
#include "game/screens/IResourcesScreen.h"
#include "game/screens/UITopBarCoins.h"
#include "game/screens/UITopBarEnergy.h"
#include "game/screens/UITopBarExp.h"
#include "game/screens/UITopBarGems.h"

namespace engine {
class Button;
class Canvas;
class Runtime;
class Scene;
}  // namespace engine

namespace game {


class UITopBarManager : public IResourcesScreen<UITopBarManager> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UITopBarManager", "TopBar", 300};

    // Set by the builder.
    engine::Ref<engine::Canvas> _topBarCanvas;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<UITopBarCoins> _coins;
    engine::Ref<UITopBarEnergy> _energy;
    engine::Ref<UITopBarGems> _gems;
    engine::Ref<UITopBarExp> _exp;

    UITopBarExp* Exp() const { return _exp.get(); }
    UITopBarCoins* Coins() const { return _coins.get(); }
    UITopBarGems* Gems() const { return _gems.get(); }
    UITopBarEnergy* Energy() const { return _energy.get(); }

    // Every fly-in asked for, before the counter is picked: (item, count, position, worldPos).
    engine::Event<EInventoryItem, int, engine::Vector3, bool> OnFlyInventoryItem;

    using IResourcesScreen::Show;
    // Refreshes the four counters from the wallet, then shows the bar; both flags are ignored.
    void Show(bool showSettings, bool moveShow);
    void Hide(bool animated, bool force) override;
    // Coins, gems, energy and experience fly to their counter; other kinds are ignored. Without
    // `worldPos` the position is a screen point.
    void FlyInventoryItem(EInventoryItem item, int count, engine::Vector3 position, bool worldPos);
    // Draws the interface over `texture` (a new transparent screen-size texture when none is given):
    // the UI camera's canvases, and the bar's own canvas, which sits on an overlay. Returns it.
    engine::TexturePtr RenderToRenderTexture(engine::TexturePtr texture = nullptr);
    void UpdateCoinsCount(float delay);
    void EmitFlyingCoins(engine::Vector3 position, int count);
    void PlayAddCoinsCount(int /*count*/, float /*delay*/, bool /*x2Coins*/) {}
    void OpenSettingsOnClick() {}

    void OnCreated() override;
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnAfterHide() override;
    void OnDestroyed() override;
    virtual void SubscribeEvents();
    virtual void UnsubscribeEvents();
    void Start() override;

    // The real screen, built under `parent`; registered at RESOURCE.path by the placement.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    void OpenShop(EInventoryItem currency);
    bool _subscribed = false;
};

}  // namespace game

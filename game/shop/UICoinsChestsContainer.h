#pragma once
// A shop page that sells chests for coins. Its catalogue text ships empty, so it shows no chest;
// with a catalogue each chest item would take one entry in catalogue order.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/shop/CoinsChestsModel.h"
#include "game/shop/UIShopItemsContainer.h"

namespace game {

class UICoinsChestItem;

class UICoinsChestsContainer : public UIShopItemsContainer {
public:
    // The catalogue's text; empty today.
    static constexpr const char* ChestsJson = "";

    void Start() override { OnStarted(); }
    virtual void OnStarted();
    // Reads the catalogue when it has not been read (or when forced); false without one.
    bool UpdateChestsModel(bool force);
    void Initialize();
    void CheckAvailable();
    void OnButtonClick(UICoinsChestItem* item);
    void OnSetPageActiveHandler(bool active) override;
    void OnSetPageVisibleHandler(bool visible) override;
    void SetStateAnimator(bool state) override;

    std::vector<engine::Ref<UICoinsChestItem>> _chestItems;
    CoinsChestsModel _chestsModel;
    bool _opening = false;

private:
    bool _loaded = false;
    bool _bound = false;
};

}  // namespace game

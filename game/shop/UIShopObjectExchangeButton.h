#pragma once
// Sells one field object for coins or gems: the price is taken, then the object goes into the
// current mode's reward queue (a currency object is credited at once). An object the configuration
// lacks cannot be bought: its button is inactive.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/shop/UIShopExchangeButton.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

struct ObjectItemModel;

class UIShopObjectExchangeButton : public UIShopExchangeButton {
public:
    void Awake() override { OnCreated(); }
    virtual void OnCreated();
    void SetRewardObject(const std::string& id);
    void OnClick() override;
    void CallOnSuccess() override;
    virtual int GetUseCount() const { return 0; }
    const std::string& ObjId() const { return _objId; }
    // The current mode's configuration row of the object; null when it lacks it.
    const ObjectItemModel* ObjectRow() const;

    engine::Ref<engine::Image> _objectImage;
    engine::Ref<engine::Image> _priceIconImage;
    std::string _priceGemIcon = "icon_gem";
    std::string _priceCoinIcon = "icon_coin";
    engine::Ref<engine::Button> _infoButton;
    std::string _objId;
    // (object id, where its picture starts to fly)
    engine::Event<const std::string&, engine::Transform*> OnObjectGet;

protected:
    void OnInfoClicked();
    void ShowPriceIcon();
    void Report(const char* action) const;

private:
    bool _infoBound = false;
};

}  // namespace game

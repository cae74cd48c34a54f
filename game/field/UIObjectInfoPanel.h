#pragma once
// The strip under the field that describes the selected object and offers what can be done with it.
// It follows the shown object's view notifications until another object is shown or it leaves.
#include <any>
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/EAppEvent.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class FieldController;
class FieldObjectCell;
class LocalizationParamsManager;

class UIObjectInfoPanel : public engine::Component {
public:
    // Feed groups ask for up to three objects.
    static constexpr int FeedSlots = 3;

    // Scene references, set by Build.
    engine::Ref<engine::Text> _objectNameText;
    engine::Ref<engine::Text> _objectDescText;
    engine::Ref<engine::Button> _infoButton;
    engine::Ref<engine::GameObject> _gemButtonGO;
    engine::Vector2 _gemDefaultPos{};
    engine::Vector2 _gemDefaultBubbleItemPos{};
    engine::Ref<engine::RectTransform> _gemButtonTransform;
    engine::Ref<engine::Button> _gemButton;
    engine::Ref<engine::Text> _gemValue;
    engine::Ref<engine::GameObject> _gemOpenTextGO;
    engine::Ref<engine::GameObject> _gemAccelerateTextGO;
    engine::Ref<engine::Button> _coinButton;
    engine::Ref<engine::Text> _coinsValue;
    engine::Ref<engine::Button> _adsButton;
    engine::Ref<engine::GameObject> _adsSpeedUpTextObject;
    engine::Ref<engine::Text> _openText;
    engine::Ref<engine::GameObject> _boosterAcceleratorPanel;
    engine::Ref<LocalizationParamsManager> _boosterAcceleratorTimerParams;
    engine::Ref<engine::GameObject> _feededGenPanel;
    std::array<engine::Ref<engine::GameObject>, FeedSlots> _feededGenObjectPanels{};
    std::array<engine::Ref<engine::Image>, FeedSlots> _feededGenObjectIcons{};
    std::array<engine::Ref<engine::Text>, FeedSlots> _feededGenObjectCount{};
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::Button> _unlockButton;
    engine::Ref<engine::Text> _unlockGemValue;
    engine::Ref<engine::GameObject> _timerGO;
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::Button> _revertSellButton;

    engine::Event<FieldObjectCell*> OnOpenChest;
    engine::Event<FieldObjectCell*> OnGeneratorEmpty;

    UIObjectInfoPanel() = default;
    ~UIObjectInfoPanel() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetupWithObject(FieldObjectCell* obj);
    void Reset();
    void SetRevertSellState();
    void SetupFeedObject(FieldObjectCell* obj);

    void InfoButtonClicked();
    void CoinsButtonClicked();
    void GemsButtonClicked();
    void AdsButtonClicked();
    void OpenObject();
    void RevertCell();

    void OnUpdateViewObject();
    void OnReleaseObject();

    engine::Button* GemButton() const;
    engine::Button* OpenButton() const;
    FieldObjectCell* ShownObject() const { return Shown(); }
    bool RevertSellState() const { return _reverSellState; }

    // The panel with every part, about 1000x300 reference units, anchored to the bottom of `parent`.
    static UIObjectInfoPanel* Build(engine::GameObject* parent);

private:
    FieldController* Rules() const;
    // The shown object while it still exists.
    FieldObjectCell* Shown() const;
    void ShowChain(const std::string& objectId);
    void OnAppEvent(EAppEvent action, const std::any& data);
    void Subscribe(FieldObjectCell* obj);
    void Unsubscribe(FieldObjectCell* obj);
    void RefreshAdsButton(FieldObjectCell* obj);
    void RefreshBubbleTime();
    void SettleSpeedUpTutorial();

    FieldObjectCell* _fieldObjectCell = nullptr;
    std::weak_ptr<FieldObjectCell> _fieldObjectLife;
    std::string _stringBuilder;
    bool _reverSellState = false;
    bool _couldSpeedUpPreviously = false;
    int _lastGemValue = -1;
    bool _subscribedToBus = false;
};

}  // namespace game

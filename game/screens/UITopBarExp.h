#pragma once
// The level counter: the level number and the experience bar toward the next level. While a level's
// reward waits to be taken it shows that level with a full bar and a bobbing gift.
#include "engine/anim/Sequence.h"
#include "game/screens/IUITopBarValue.h"

namespace engine {
class Image;
class ParticleEmitter;
}  // namespace engine

namespace game {

class UITopBarExp : public IUITopBarValue {
public:
    engine::Ref<engine::Image> _fillImage;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::RectTransform> _giftTransform;
    float _giftBounveValue = 10;
    engine::Ref<engine::GameObject> _expAnim;  // the effect around the gift

    int playerValueCount() override;
    void Show() override;
    using IUITopBarValue::UpdateValueCount;
    void UpdateValueCount(int value, float delay) override;
    // Empty by design: the experience widget shows no gain label.
    void PlayAddCoinsTest() {}
    void OnDestroyed() override;

    bool GiftAnimationOn() const { return _giftOn; }

protected:
    void OnCreated() override;
    void OnButtonClicked() override;

private:
    void SetGiftAnimation(bool on);
    engine::Sequence _giftSequence;
    bool _giftOn = false;
};

}  // namespace game

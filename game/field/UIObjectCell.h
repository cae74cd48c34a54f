#pragma once
// The view of one object on the merge field: icon with its locked and unavailable looks, the
// generator's energy pulse, the radial reload timer, booster and hover effects, the bubble, and the
// short merge, tap, hint, appear and fly-in animations. It only follows its object's notifications
// and the field view's tick; it never changes the object.
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "game/field/UIDraggableObjectCell.h"

namespace engine {
class GameObject;
class Image;
class ParticleEmitter;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class FieldObjectCell;

class UIObjectCell : public engine::ClonableComponent<UIObjectCell, UIDraggableObjectCell> {
public:
    using GetPosFromIndexDelegate = std::function<engine::Vector3(int column, int row)>;
    using GetNearestCellDelegate = std::function<std::pair<int, int>(engine::Vector3)>;

    UIObjectCell() = default;
    // A copy takes the scene references and effect times, not the object, delegates or timelines.
    UIObjectCell(const UIObjectCell& o);
    ~UIObjectCell() override;

    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIObjectCell;
        return std::tuple_cat(UIDraggableObjectCell::CloneRefs(),
                              std::tuple{&T::_scaleTargetTransform, &T::_generatorScaleTargetTransform,
                                         &T::_showHideObjectView, &T::_moveTransform, &T::_chestOpenSign,
                                         &T::_energySign, &T::_energySignImage, &T::_autogenAnimGO, &T::_timerObject,
                                         &T::_timerFilledImage, &T::_timeraArrow, &T::_appearAnim, &T::_mergeAnim,
                                         &T::_brokeBoxAnim, &T::_accelerateAnim, &T::_accelerateGO, &T::_hoverAnim});
    }

    void Initialize(engine::RectTransform* canvasRect, GetSpriteDelegate getSprite, FieldObjectCell* obj,
                    GetPosFromIndexDelegate getPos, GetNearestCellDelegate getNearest, ReleaseObjectDelegate release,
                    OnClickDelegate click);

    void UpdateView() override;
    void Clicked() override;
    void OnRelease() override;
    void Release() override;
    void SubscribeOnEvents() override;
    void UnsubscribeOnEvents() override;

    void ResetObject();
    void SetPosition(int column, int row, FieldObjectCell* obj);
    void ResetPosition();
    engine::Vector3 GetCellPosition();

    void FieldObjectCellOnSwap(int fromColumn, int fromRow, int toColumn, int toRow);
    void OnMerge();
    void OnGenerate();
    void FieldObjectCellOnReloadingStart();
    void UpdateTimer() { FieldObjectCellOnReloadingStart(); }
    void FieldObjectCellOnReloadingUpdate();
    void FieldObjectCellOnActiveReloadingFinish(FieldObjectCell* obj);
    void OnBubble(bool active);
    void OnBubble(bool active, bool playAppear, std::function<void()> completion);

    void SetActiveHoverAnim(bool active);
    void UpdateAccelerationAnim(bool play, bool booster);
    // The field view's tick.
    void UpdateCall(float minutes);
    void ShowPassiveHint();
    // The hint punch ends by itself.
    void StopPassiveHint() {}
    void PlayAppearAnim();
    void PlayMergeAnim();
    void PlayBrokBoxAnim();
    void PlayAutogenActivateAnim();
    void ShowView();
    void HideView();
    void FlyOnCreate(engine::Vector3 source);
    void SetOnBeginDrag(OnBeginDragDelegate begin) { _onBeginDrag = std::move(begin); }

    // The inactive view template with every part; copies of it are the pooled views.
    static UIObjectCell* BuildTemplate(engine::GameObject* parent, engine::Vector2 cellSize);

    // Read-only state for tests and tools.
    bool TimerShown() const;
    bool HoverOn() const;
    bool EnergySignShown() const;
    bool GeneratorPulsePlaying() const;
    bool AccelerationOn() const;
    float AccelerationScale() const;
    bool AutogenEffectOn() const;
    bool ChestSignShown() const;
    bool BubbleShown() const;
    bool ViewShown() const;
    float TimerFill() const;
    bool TimerClockwise() const;
    float TimerHandDegrees() const;
    bool Releasing() const { return _releasing; }
    const engine::Sequence& ScaleSequence() const { return _scaleSequence; }
    const engine::Sequence& EnergySignSequence() const { return _energySignSequence; }
    const engine::Sequence& EnergyScaleSequence() const { return _energyScaleSequence; }
    const engine::Sequence& FlySequence() const { return _flySequence; }
    const engine::Sequence& BubbleSequence() const { return _bubbleSequence; }
    const engine::Sequence& BubbleIdleSequence() const { return _bubbleIdleSequence; }

    // Scene references and effect times, set by the template builder (copies remap them).
    engine::Ref<engine::RectTransform> _scaleTargetTransform;
    engine::Ref<engine::RectTransform> _generatorScaleTargetTransform;
    engine::Ref<engine::GameObject> _showHideObjectView;
    engine::Ref<engine::RectTransform> _moveTransform;
    engine::Ref<engine::GameObject> _chestOpenSign;
    engine::Ref<engine::GameObject> _energySign;
    engine::Ref<engine::Image> _energySignImage;
    engine::Ref<engine::GameObject> _autogenAnimGO;
    engine::Ref<engine::GameObject> _timerObject;
    engine::Ref<engine::Image> _timerFilledImage;
    engine::Ref<engine::RectTransform> _timeraArrow;
    engine::Ref<engine::ParticleEmitter> _appearAnim;
    float _appearAnimTime = 1.f;
    engine::Ref<engine::ParticleEmitter> _mergeAnim;
    float _mergeAnimTime = 1.f;
    engine::Ref<engine::ParticleEmitter> _brokeBoxAnim;
    float _brokeBoxAnimTime = 1.f;
    engine::Ref<engine::ParticleEmitter> _accelerateAnim;
    engine::Ref<engine::GameObject> _accelerateGO;
    engine::Ref<engine::ParticleEmitter> _hoverAnim;

private:
    void RestartGeneratorAnim();
    void MakeGeneratorAnim();
    void PauseGeneratorAnim();
    void PlayPunch(float value, float duration, int vibrato, float elasticity);
    // On, played, and off again after `time` seconds; `plays` counts the plays of this effect.
    void PlayEffect(const engine::Ref<engine::ParticleEmitter>& effect, float time, int UIObjectCell::*plays);
    // The developer overlay shows the capacity and reload texts.
    static bool DevOverlayActive();

    engine::Sequence _scaleSequence;
    engine::Sequence _energySignSequence;
    engine::Sequence _energyScaleSequence;
    engine::Sequence _flySequence;
    engine::Sequence _bubbleSequence;
    engine::Sequence _bubbleIdleSequence;
    GetPosFromIndexDelegate _getPosFromIndex;
    GetNearestCellDelegate _getNearestCell;
    // The bubble fade-out of a leaving object runs; the release follows it.
    bool _releasing = false;
    int _appearPlays = 0;
    int _mergePlays = 0;
    int _brokeBoxPlays = 0;
    // The object the ten notifications were subscribed on (a freed shared one reads as gone).
    FieldObjectCell* _eventsObject = nullptr;
    std::weak_ptr<FieldObjectCell> _eventsLife;
    bool _eventsShared = false;
};

}  // namespace game

/*
 * Drives one reward line: its number, the fade when that number changes, and the flight and pop it
 * adds to a sequence the caller passes in. Build makes the objects inactive and wires the
 * references; the owner then turns a line on with SetState, writes its number with SetReward and
 * adds its move with Show. The flight moves the root's anchored position while the animator scales
 * the Pop child, so the two do not write to the same transform.
 */
#include "game/rewards/UIBaseRewardItem.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

// Held in the runtime's singletons so that lines share one controller instead of parsing the file
// for each line.
struct LineAnimatorAsset {
    bool read = false;
    std::shared_ptr<const engine::AnimatorController> controller;
};

std::shared_ptr<const engine::AnimatorController> LineAnimator() {
    auto& asset = engine::Runtime::Current().Singletons().Get<LineAnimatorAsset>();
    if (asset.read) return asset.controller;
    // Set before the load, so a file that is absent or does not parse is tried once; later calls
    // then return null without another attempt.
    asset.read = true;
    if (const nlohmann::json* doc = engine::Runtime::Current().Assets().LoadJson(UIBaseRewardItem::AnimatorPath)) {
        std::string error;
        if (auto c = engine::AnimatorController::FromJson(*doc, &error))
            asset.controller = std::make_shared<const engine::AnimatorController>(std::move(*c));
        else
            engine::Log::Error("UIBaseRewardItem -> LineAnimator -> '{0}': {1}", UIBaseRewardItem::AnimatorPath, error);
    }
    return asset.controller;
}

constexpr engine::Vector2 kLineSize{300, 120};
// Seconds for one half of a value change: 0.5 out and 0.5 in, so the new number is fully visible
// after 1 second.
constexpr float kFade = 0.5f;

}  // namespace

// True tells the caller the event was taken. An "Invoke" event is taken even when its string is
// not one the handler below acts on.
bool UIBaseRewardItem::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName != "Invoke") return false;
    OnAnimatorEventHandler(event.stringParameter);
    return true;
}

void UIBaseRewardItem::OnAnimatorEventHandler(const std::string& name) {
    if (name == "finish")
        if (auto* animator = _animator.get()) animator->set_enabled(false);
}

bool UIBaseRewardItem::IsActive() const {
    auto* go = _sceneObject.get();
    return go && go->activeSelf();
}

// The static empty string gives the returned reference something to refer to when no label is
// wired.
const std::string& UIBaseRewardItem::ValueText() const {
    static const std::string empty;
    return _valueText ? _valueText->text : empty;
}

void UIBaseRewardItem::SetPosition(engine::Vector2 position) {
    if (auto* rect = _rectTransform.get()) rect->set_anchoredPosition(position);
}

void UIBaseRewardItem::WriteValue(int value) {
    if (auto* text = _valueText.get()) text->text = FormatReward(_rewardType, value);
}

// The kill comes first: a fade still running would otherwise reach its callback later and write
// its older number over this one.
void UIBaseRewardItem::SetReward(int value, bool animated) {
    _sequence.Kill();
    ChangeReward(value, animated);
}

// Writes at once when no animation is asked for or there is no canvas group to fade. Otherwise the
// number is swapped at alpha 0, between the two fades, so the change itself is not seen.
void UIBaseRewardItem::ChangeReward(int value, bool animated) {
    auto* group = _canvasGroup.get();
    if (!animated || !group) {
        WriteValue(value);
        return;
    }
    // The tweens run on later frames, when the line may be gone. The handles turn null then, while
    // raw pointers would dangle.
    engine::Ref<UIBaseRewardItem> self(this);
    engine::Ref<engine::CanvasGroup> ref(group);
    auto fade = [ref](float to) {
        return engine::Tweens::Fade([ref] { return ref ? ref->alpha : 0.f; },
                                    [ref](float a) {
                                        if (auto* g = ref.get()) g->alpha = a;
                                    },
                                    to, kFade, ref.get());
    };
    _sequence = engine::Tweens::NewSequence();
    _sequence.Append(fade(0.f))
        .AppendCallback([self, value] {
            if (auto* s = self.get()) s->WriteValue(value);
        })
        .Append(fade(1.f));
    _sequence.SetTarget(this);
}

void UIBaseRewardItem::SetState(bool on) {
    if (auto* go = _sceneObject.get(); go && go->activeSelf() != on) go->SetActive(on);
}

// Adds nothing when the line has no rect. The start position is set at once, not at `delay`, so
// the line waits at `from`. With a delay of 0.75 and a duration of 0.5 it arrives 1.25 seconds
// into the sequence.
void UIBaseRewardItem::Show(engine::Sequence& sequence, engine::Vector2 from, engine::Vector2 to, float delay,
                            float duration) {
    auto* rect = _rectTransform.get();
    if (!rect) return;
    rect->set_anchoredPosition(from);
    engine::Ref<engine::RectTransform> ref(rect);
    sequence.Insert(delay, engine::Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                                     [ref](engine::Vector2 v) {
                                                         if (auto* r = ref.get()) r->set_anchoredPosition(v);
                                                     },
                                                     to, duration, rect));
    // The animator's pop starts with the move; the appear pose holds it small until then.
    if (auto* animator = _animator.get()) {
        animator->set_enabled(false);
        animator->Play("Hidden");
        engine::Ref<engine::Animator> a(animator);
        // A tween used as a timer: its value is ignored, and its first write after `delay` turns
        // the animator on. The enabled check keeps the other writes of its 0.01 seconds from
        // restarting the pop.
        sequence.Insert(delay, engine::Tweens::To<float>([] { return 0.f; },
                                                         [a](float) {
                                                             if (auto* an = a.get(); an && !an->enabled()) {
                                                                 an->set_enabled(true);
                                                                 an->Play("Appear");
                                                             }
                                                         },
                                                         1.f, 0.01f));
    }
}

UIBaseRewardItem* UIBaseRewardItem::Build(engine::GameObject* parent, const std::string& name, const std::string& icon) {
    auto* rect = ScreenBuild::Box(name, parent, {0.5f, 0.5f}, {0, 0}, kLineSize);
    engine::GameObject* go = rect->gameObject();
    go->SetActive(false);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    // The visible parts sit under this child, so the pop scales them without touching the root
    // that the flight moves.
    auto* pop = ScreenBuild::Stretch("Pop", go);
    ScreenBuild::Picture("Back", pop->gameObject(), {0.5f, 0.5f}, {0, 0}, kLineSize, "reward_line");
    ScreenBuild::Picture("Icon", pop->gameObject(), {0, 0.5f}, {60, 0}, {96, 96}, icon);
    auto* valueBox = ScreenBuild::Box("Value", pop->gameObject(), {0, 0.5f}, {190, 0}, {190, 90});
    auto* value = ScreenBuild::Label(valueBox->gameObject(), "", 56, engine::Color::white());
    value->alignment = engine::TextAnchor::MiddleLeft;
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(LineAnimator());
    engine::Ref<engine::RectTransform> popRef(pop);
    animator->BindProperty("scale", [popRef](float v) {
        if (auto* p = popRef.get()) p->set_localScale({v, v, 1});
    });
    auto* line = go->AddComponent<UIBaseRewardItem>();
    line->_sceneObject = go;
    line->_rectTransform = rect;
    line->_canvasGroup = group;
    line->_valueText = value;
    line->_animator = animator;
    return line;
}

}  // namespace game

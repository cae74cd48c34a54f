#pragma once
// The pool of tweens and sequences of one runtime, advanced once a frame in the Animation phase
// (by the AnimationSystem) on the frame clock: scaled time, or unscaled for tweens that ask.
//
// Within a frame a tween applies its value, then runs OnUpdate, then OnStepComplete for each loop
// it finished, then OnComplete, then (when it kills itself on completion) OnKill. OnStart runs
// once, before its first value, after its delay. Tweens made during the tween pass start on the
// next frame. A tween whose target is destroyed is dropped without callbacks (they would run
// against the destroyed object). Running tweens allocate nothing per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/TweenCore.h"

namespace engine {

class TweenManager {
public:
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current runtime's manager (made on first use), or null without a runtime.
    static TweenManager& Instance();
    static TweenManager* Current();

    // Pre-makes pooled tweens and sequences; more are made on demand (with a warning).
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return _tweenCapacity; }
    int SequenceCapacity() const { return _sequenceCapacity; }
    // Ease of tweens that set none (Ease::Unset picks it too).
    Ease defaultEase = Ease::OutQuad;

    // One frame. `deltaTime` is scaled time, `unscaledDeltaTime` the real frame time.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Creation (the handles in Tween.h / Sequence.h and the makers in Tweens.h call these).
    TweenId CreateTweener(TweenAccess access, TweenValue end, float duration);
    TweenId CreatePunch(TweenAccessor<Vector3> access, Vector3 punch, float duration, int vibrato, float elasticity);
    TweenId CreateSequence();

    // Root tweens and sequences whose target is `target` / whose id is `id`; answers how many.
    int Kill(const Object* target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int Complete(const Object* target);
    // Live root tweens and sequences (a tween inside a sequence counts with it).
    int ActiveCount() const;

    // Handle operations; a stale or empty id is ignored (false / 0).
    bool IsActive(const TweenId& id) const;
    bool IsPlaying(const TweenId& id) const;
    bool IsComplete(const TweenId& id) const;
    bool IsNested(const TweenId& id) const;
    float Duration(const TweenId& id, bool includeLoops) const;
    bool Kill(const TweenId& id, bool complete);
    bool Complete(const TweenId& id);
    bool Pause(const TweenId& id);
    bool Play(const TweenId& id);
    bool Restart(const TweenId& id, bool includeDelay);
    bool Goto(const TweenId& id, float seconds, bool andPlay);

    void SetDelay(const TweenId& id, float seconds);
    void SetEase(const TweenId& id, Ease ease, float overshootOrAmplitude, float period);
    void SetEase(const TweenId& id, std::shared_ptr<const AnimationCurve> curve);
    void SetLoops(const TweenId& id, int loops, LoopType type);
    void SetTarget(const TweenId& id, const Object* target);
    void SetId(const TweenId& id, std::string tweenId);
    void SetAutoKill(const TweenId& id, bool autoKill);
    void SetTimeScale(const TweenId& id, float scale);
    void SetUnscaledTime(const TweenId& id, bool unscaled);
    void SetCallback(const TweenId& id, TweenCallback which, std::function<void()> fn);

    bool Append(const TweenId& sequence, const TweenId& tween);
    bool Join(const TweenId& sequence, const TweenId& tween);
    bool Insert(const TweenId& sequence, float at, const TweenId& tween);
    bool AppendInterval(const TweenId& sequence, float seconds);
    bool PrependInterval(const TweenId& sequence, float seconds);
    bool AppendCallback(const TweenId& sequence, std::function<void()> callback);

private:
    // The root being advanced; a nested tween whose target died aborts it.
    struct RootFrame {
        TweenCore* root = nullptr;
        bool abort = false;
    };

    TweenCore* Resolve(const TweenId& id) const;
    TweenCore& Allocate(TweenKind kind);
    TweenId IdOf(const TweenCore& c) const { return {c.index, c.generation, _runtime}; }
    void Recycle();
    void KillCore(TweenCore& c, bool callbacks);
    bool TargetDead(const TweenCore& c) const { return c.targetLife && !*c.targetLife; }
    bool RootAlive(const TweenCore& c, const char* method) const;
    TweenCore& RootOf(TweenCore& c) const;
    template <class F>
    void RunRoot(TweenCore& root, F&& f);

    void Advance(TweenCore& c, double dt);
    bool Startup(TweenCore& c);
    bool ApplyTweener(TweenCore& c);
    void SequenceGoto(TweenCore& seq, double posInLoop, uint32_t epoch);
    void BeginSequenceLoop(TweenCore& seq);
    void SilentGoto(TweenCore& c, double local);
    void SilentPlaceChildren(TweenCore& seq, double seqTime);
    bool Place(TweenCore& seq, TweenCore& child, double at, const char* method);
    void Fire(TweenCore& c, std::function<void()>& fn);
    bool Stopped(const TweenCore& c, uint32_t epoch) const { return c.killed || _frame.abort || c.epoch != epoch; }
    static double FullDuration(const TweenCore& c);
    static double LocalElapsed(const TweenCore& c);
    void ResetStarted(TweenCore& c);

    uint64_t _runtime = 0;
    std::vector<std::unique_ptr<TweenCore>> _slots;
    std::vector<uint32_t> _freeTweeners, _freeSequences;
    std::vector<uint32_t> _roots;
    std::vector<uint32_t> _toRecycle;
    bool _rootsDirty = false;
    int _updateDepth = 0;
    int _tweenCapacity = kDefaultTweenCapacity;
    int _sequenceCapacity = kDefaultSequenceCapacity;
    int _madeTweeners = 0;
    int _madeSequences = 0;
    RootFrame _frame;
};

}  // namespace engine

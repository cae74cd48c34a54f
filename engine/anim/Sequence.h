#pragma once
// A handle to a sequence: tweens, intervals and callbacks laid out on one timeline, played as one
// tween. The timeline is fixed once the sequence starts (its first frame); a tween that goes into
// a sequence must not have started, and is then controlled by the sequence only.
#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"

namespace engine {

class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;

    // At the current end of the timeline.
    Sequence& Append(const Tween& t) { return Do([&](TweenManager& m) { m.Append(_id, t.id()); }); }
    Sequence& Append(const Sequence& s) { return Do([&](TweenManager& m) { m.Append(_id, s.id()); }); }
    // At the same time as the tween or callback placed last.
    Sequence& Join(const Tween& t) { return Do([&](TweenManager& m) { m.Join(_id, t.id()); }); }
    Sequence& Join(const Sequence& s) { return Do([&](TweenManager& m) { m.Join(_id, s.id()); }); }
    // At `seconds` from the start (the timeline grows when it ends later).
    Sequence& Insert(float seconds, const Tween& t) { return Do([&](TweenManager& m) { m.Insert(_id, seconds, t.id()); }); }
    Sequence& Insert(float seconds, const Sequence& s) {
        return Do([&](TweenManager& m) { m.Insert(_id, seconds, s.id()); });
    }
    Sequence& AppendInterval(float seconds) { return Do([&](TweenManager& m) { m.AppendInterval(_id, seconds); }); }
    // Moves everything already placed later by `seconds`.
    Sequence& PrependInterval(float seconds) { return Do([&](TweenManager& m) { m.PrependInterval(_id, seconds); }); }
    Sequence& AppendCallback(std::function<void()> fn) {
        return Do([&](TweenManager& m) { m.AppendCallback(_id, std::move(fn)); });
    }

    // The sequence as a plain tween handle (for code that takes either).
    Tween AsTween() const { return Tween(_id); }
    operator Tween() const { return AsTween(); }
};

}  // namespace engine

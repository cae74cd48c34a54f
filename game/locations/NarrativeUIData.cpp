/*
 * Shows one page of dialogue text in a speech bubble: the bubble scales up or pulses, then the
 * text types out. Show starts a fresh sequence through NewSequence, empties the label and appends
 * the bubble steps before the typing step, so they play one after another. OnClick finishes a
 * sequence still playing, or passes the tap on when nothing plays. Hide uses the same sequence
 * slot, so a show and a hide cut each other off. Typing counts visible characters, so tags and
 * multi-byte letters appear whole.
 */
#include "game/locations/NarrativeUIData.h"

#include <cmath>
#include <memory>

#include "engine/anim/Easing.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// The tag at `at` that rich text understands, as its length; 0 when the text there is plain.
size_t TagLength(const std::string& text, size_t at) {
    if (text[at] != '<') return 0;
    const size_t close = text.find('>', at);
    if (close == std::string::npos) return 0;
    const std::string_view inner(text.data() + at + 1, close - at - 1);
    static constexpr std::string_view kTags[] = {"b", "/b", "/color", "/size"};
    for (std::string_view tag : kTags)
        if (inner == tag) return close - at + 1;
    // The value after "=" is not checked. "<color=red>" gives 11, while "<i>" gives 0 and so
    // counts as three visible characters.
    if (inner.starts_with("color=") || inner.starts_with("size=")) return close - at + 1;
    return 0;
}

// Bytes in a UTF-8 character, read from its first byte: 0xD0 gives 2. A stray continuation byte
// gives 1, so the loops that step by this length move on even through broken text.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

size_t NarrativeUIData::VisibleLength(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t tag = TagLength(text, i)) {
            i += tag;
            continue;
        }
        i += CodePointLength(static_cast<unsigned char>(text[i]));
        ++count;
    }
    return count;
}

std::string NarrativeUIData::VisiblePrefix(const std::string& text, size_t count) {
    size_t i = 0;
    size_t shown = 0;
    while (i < text.size()) {
        // Tags are taken before the count is checked, so a closing tag right after the last shown
        // character is kept. For "<b>Hi</b>!" a count of 1 gives "<b>H" and a count of 2 gives
        // "<b>Hi</b>".
        if (size_t tag = TagLength(text, i)) {
            i += tag;
            continue;
        }
        if (shown == count) break;
        i += CodePointLength(static_cast<unsigned char>(text[i]));
        ++shown;
    }
    // A character cut off at the end of the text can push i past the size, hence the limit.
    return text.substr(0, std::min(i, text.size()));
}

float NarrativeUIData::TypingTime(const std::string& text, float per10) {
    const size_t length = VisibleLength(text);
    // Integer division rounds up: 25 characters at 0.3 s make (25 + 9) / 10 = 3 steps, 0.9 s. Text
    // without visible characters takes 0, which DOText shows at once.
    return per10 * static_cast<float>((length + 9) / 10);
}

engine::Sequence NarrativeUIData::NewSequence() {
    // Killing a hide that has a callback runs that callback here, before the new sequence exists.
    _currentNarrativeSequence.Kill();
    _currentNarrativeSequence = engine::Tweens::NewSequence();
    _currentNarrativeSequence.SetTarget(this);
    return _currentNarrativeSequence;
}

bool NarrativeUIData::IsAnimating() const {
    return !_currentNarrativeSequence.IsNull() && _currentNarrativeSequence.IsActive() &&
           !_currentNarrativeSequence.IsComplete();
}

void NarrativeUIData::Initialize(ENarrativeShowSide, bool justUpdateText) {
    // For a full appearance the canvas stays off until Show turns it on; a mere text change keeps
    // it visible.
    if (auto* canvas = _canvas.get()) canvas->set_enabled(justUpdateText);
}

void NarrativeUIData::Show(const std::string& text, bool justUpdateText) {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (auto* canvas = _canvas.get()) canvas->set_enabled(true);
    // The old sequence must die before the text is cleared, or its typing could write into the
    // label again.
    engine::Sequence sequence = NewSequence();
    ClearText();
    _pageText = text;
    if (justUpdateText)
        ShowJustUpdateText(sequence);
    else
        ShowFull(sequence);
    DOText(sequence, text, TypingTime(text, _textTypingFor10SymbolsTime));
}

void NarrativeUIData::OnClick(const Action& callback) {
    if (IsAnimating()) {
        engine::Sequence running = _currentNarrativeSequence;
        // The slot is emptied before completing, so a callback that starts a new sequence during
        // Complete doesn't kill the one being completed.
        _currentNarrativeSequence = {};
        running.Complete();
        return;
    }
    if (callback) callback();
}

void NarrativeUIData::ShowJustUpdateText(engine::Sequence& sequence) {
    // The pulse starts from full size even if the previous animation was cut halfway.
    SetBubbleScale(1);
    DOBubbleScale(sequence, 0, _bubbleScaleTime);
    DOBubbleScale(sequence, 1, _bubbleScaleTime);
}

void NarrativeUIData::ShowFull(engine::Sequence& sequence) {
    SetHideBubbleScale();
    DOBubbleScale(sequence, 1, _bubbleScaleTime);
}

void NarrativeUIData::Hide(Action callback) {
    engine::Sequence sequence = NewSequence();
    HideNarrative(sequence);
    engine::Ref<NarrativeUIData> self(this);
    // Once, at the end or when the hide is cut short, so whoever waits for it goes on.
    auto once = std::make_shared<Action>(std::move(callback));
    auto finish = [once] {
        // The action is moved out and the slot cleared before the call, so a second run finds
        // nothing to do.
        Action run = std::move(*once);
        *once = {};
        if (run) run();
    };
    // Without a callback the panel switches itself off after the shrink. With one it stays active,
    // and switching it off is left to the caller.
    if (!*once) {
        sequence.AppendCallback([self] {
            if (auto* panel = self.get()) panel->Deactivate(true);
        });
        return;
    }
    sequence.OnKill(finish);
}

void NarrativeUIData::HideNarrative(engine::Sequence& sequence) { DOBubbleScale(sequence, 0, _bubbleScaleTime); }

void NarrativeUIData::Deactivate(bool full) {
    if (auto* canvas = _canvas.get()) canvas->set_enabled(false);
    if (full) gameObject()->SetActive(false);
}

void NarrativeUIData::ClearText() {
    if (auto* label = _messageText.get()) label->text.clear();
}

void NarrativeUIData::DOText(engine::Sequence& sequence, const std::string& text, float time) {
    engine::Text* label = _messageText.get();
    if (!label) return;
    if (time <= 0) {
        label->text = text;
        return;
    }
    engine::Ref<engine::Text> ref(label);
    const size_t length = VisibleLength(text);
    // No real count equals this start value, so the first update writes even a prefix of 0
    // characters.
    auto shown = std::make_shared<size_t>(static_cast<size_t>(-1));
    sequence.Append(engine::Tweens::To<float>([] { return 0.f; },
                                              [ref, text, length, shown](float t) {
                                                  auto* l = ref.get();
                                                  if (!l) return;
                                                  // The small addition keeps float rounding from
                                                  // losing a character at whole counts. With 25
                                                  // characters, t = 0.5 gives 12.
                                                  const size_t count = static_cast<size_t>(std::floor(t * length + 0.0001f));
                                                  if (count == *shown) return;  // the same prefix: nothing to redo
                                                  *shown = count;
                                                  l->text = count >= length ? text : VisiblePrefix(text, count);
                                              },
                                              1.f, time)
                        .SetEase(engine::Ease::Linear)
                        .SetTarget(label));
}

void NarrativeUIData::DOBubbleScale(engine::Sequence& sequence, float scale, float time) {
    auto* bubble = _bubbleTransform.get();
    if (!bubble) return;
    // Growing overshoots slightly before it settles; shrinking to 0 speeds up towards the end.
    sequence.Append(engine::Tweens::Scale(bubble, scale, time).SetEase(scale > 0 ? engine::Ease::OutBack : engine::Ease::InQuad));
}

void NarrativeUIData::SetBubbleScale(float scale) {
    if (auto* bubble = _bubbleTransform.get()) bubble->set_localScale({scale, scale, 1});
}

void NarrativeUIData::SetHideBubbleScale() { SetBubbleScale(0); }

void NarrativeUIData::ResetBubbleScale() { SetBubbleScale(1); }

void NarrativeUIData::OnDestroyed() { _currentNarrativeSequence.Kill(); }

}  // namespace game

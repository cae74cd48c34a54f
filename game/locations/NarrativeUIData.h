#pragma once
// Base of every speaker panel of the dialogue overlay: a canvas, a speech bubble that pops and a text
// that types (0.3 s per started ten characters by default). Every animation of a panel runs in one
// tween sequence, so a tap can complete it at once; a new sequence kills the old one.
#include <functional>
#include <string>

#include "engine/anim/Sequence.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/locations/ENarrativeShowSide.h"
#include "game/locations/ENarrativeType.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class NarrativeUIData : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Canvas> _canvas;
    bool _useSafeArea = false;
    ENarrativeType _characterType = ENarrativeType::DogNotification;
    engine::Ref<engine::Text> _messageText;
    bool _sendShownEvent = false;  // never read
    engine::Ref<engine::RectTransform> _bubbleTransform;
    engine::Ref<engine::RectTransform> _bubbleImageTransform;
    engine::Vector2 _bubbleTransformLeftPosition;
    engine::Vector2 _bubbleTransformLeftPivot{0.5f, 0};
    engine::Vector2 _bubbleTransformRightPosition;
    engine::Vector2 _bubbleTransformRightPivot{0.5f, 0};
    float _bubbleScaleTime = 0.2f;
    float _textTypingFor10SymbolsTime = 0.3f;
    float _timeTypingForText = 1;  // never read
    engine::Sequence _currentNarrativeSequence;

    ENarrativeType CharacterType() const { return _characterType; }
    bool UseSafeArea() const { return _useSafeArea; }

    virtual void Initialize(ENarrativeShowSide showSide, bool justUpdateText);
    virtual void Show(const std::string& text, bool justUpdateText);
    // Completes a playing sequence (and forgets it); otherwise runs `callback`.
    virtual void OnClick(const Action& callback);
    virtual void ShowJustUpdateText(engine::Sequence& sequence);
    virtual void ShowFull(engine::Sequence& sequence);
    // Plays the hide, then `callback` (once, also when the hide is cut short), or without one
    // deactivates the panel.
    virtual void Hide(Action callback);
    virtual void HideNarrative(engine::Sequence& sequence);
    virtual void Deactivate(bool full);
    virtual void ClearText();
    virtual void DOText(engine::Sequence& sequence, const std::string& text, float time);
    virtual void DOBubbleScale(engine::Sequence& sequence, float scale, float time);
    virtual void SetBubbleScale(float scale);
    virtual void SetHideBubbleScale();
    virtual void ResetBubbleScale();
    virtual void OnDestroyed();

    void OnDestroy() override { OnDestroyed(); }

    // The panel's sequence is playing (appearing, typing, hiding).
    bool IsAnimating() const;
    // The page the panel shows or types.
    const std::string& PageText() const { return _pageText; }
    // Seconds the typing of `text` takes: `per10` for every started ten characters.
    static float TypingTime(const std::string& text, float per10);
    // Characters a player sees (rich-text tags left out; UTF-8 code points).
    static size_t VisibleLength(const std::string& text);
    // The first `count` visible characters with every tag before them kept.
    static std::string VisiblePrefix(const std::string& text, size_t count);

protected:
    engine::Sequence NewSequence();

    std::string _pageText;
};

}  // namespace game

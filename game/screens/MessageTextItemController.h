#pragma once
// The messages screen's text toast: the text for the item's time, with an optional dimmed
// backdrop that fades in, stays and fades out. A new message replaces the one on screen at once.
#include <string>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/MessageItemController.h"

namespace game {

class MessageTextItemController : public MessageItemController {
public:
    static constexpr float FadeTime = 0.5f;

    // Set by the builder.
    engine::Ref<engine::Text> _messageText;
    engine::Ref<engine::Image> _fadeImage;
    engine::Color _fadeColor{0, 0, 0, 0.6f};

    using MessageItemController::ShowMessage;
    void ShowMessage(const std::string& text, bool withFade, Action callback);
    void ShowFadeImage(float time);
    void ResetFade();
    void SetActive(bool active) override;
    void OnDestroy() override;

    bool FadeShown() const;

private:
    engine::Sequence _fadeSequence;
};

}  // namespace game

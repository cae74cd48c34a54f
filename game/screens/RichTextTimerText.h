/*
 * A timer text whose two output hooks write to one Text label, held by reference and possibly
 * empty.
 */
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/screens/BaseUITimerText.h"

namespace game {

class RichTextTimerText : public BaseUITimerText {
public:
    engine::Ref<engine::Text> _timerText;

protected:
    void SetVisible(bool visible) override;
    void SetTimerText(const std::string& text) override;
};

}  // namespace game

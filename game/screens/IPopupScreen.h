#pragma once
// Base of every popup: the state lives in its ScreenTweener, a dimmed backdrop fades in behind it,
// close buttons hide it, and the show and hide are reported to the event bus and analytics.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/screens/EScreenId.h"
#include "game/screens/IScreen.h"
#include "game/screens/ScreenTweener.h"

namespace game {

class IPopupScreen : public IScreen {
public:
    static constexpr float FADE_DURATION = 0.5f;

    EScreenState ScreenState() const override;
    void set_ScreenState(EScreenState value) override;
    void OnCreated() override;
    void Show(bool animated, bool force) override;
    void Hide(bool animated, bool force) override;
    void OnDisabled() override;
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void SetScreenState(bool state) override;
    virtual void OnStarted();
    virtual void OnCloseClick();
    virtual void ActivateFade();
    virtual void DeactivateFade();

    void Start() override { OnStarted(); }

    // Set by the builder.
    engine::Ref<engine::Canvas> _mainCanvas;
    engine::Ref<engine::CanvasGroup> _mainCanvasGroup;
    engine::Ref<engine::Image> _fadeImage;
    float _fadeValue = 0.8f;
    std::vector<engine::Ref<engine::Button>> _closeButtons;
    engine::Ref<ScreenTweener> _screenTweener;

    const engine::DateTime& ShowTime() const { return _showTime; }

    // Its entry in the dump's "popups" member: `name`. A popup adds members of its own after the
    // base's.
    virtual void WriteDumpEntry(nlohmann::json& entry);

protected:
    // The popup conventions, balanced: one Popup_Enable (with `screenId` as payload when asked),
    // popup_appear and the analytics show per shown stretch, however often a forced Show repeats
    // the before-show hook; ReportHide answers it once with the hide report and Popup_Disable.
    void ReportShow(EScreenId screenId, const std::string& reason, bool withIdPayload = true, bool playSound = true);
    void ReportHide(EScreenId screenId);

    engine::DateTime _showTime;

private:
    bool _showReported = false;
};

}  // namespace game

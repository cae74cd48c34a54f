/*
 * Asks for data-protection consent, stores the answer and passes it to the ads SDK. NeedGdprAccept
 * decides whether to ask; Show then hands a callback to the real popup, going through a resources
 * wrapper where one stands in for it. Accepting sets _result and takes the same closing path as
 * the close button, so OnBeforeHide is the one place that reports the outcome. Opening from the
 * settings skips the callback but accepts in the same way.
 */
#include "game/screens/UIGDPRScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/ApplicationController.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/rewards/TutorialController.h"
#include "game/screens/LocalizedLabel.h"
#include "game/screens/PopupFrame.h"
#include "game/screens/ScreenBuild.h"
#include "game/shop/ApplovinAdsManager.h"
#include "platform/device/LinkOpener.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{900, 900};
constexpr engine::Vector2 kMessageSize{780, 300};
// Positions are box centres, measured from the panel's top: the message covers 180 to 480, the
// links 525 to 635. The accept button is measured from the bottom and covers 50 to 190, which is
// 710 to 850 from the top of the 900 high panel.
constexpr float kMessageY = -330;
constexpr engine::Vector2 kLinkSize{360, 110};
constexpr float kLinksY = -580;
constexpr engine::Vector2 kAcceptSize{440, 140};
constexpr float kAcceptY = 120;
constexpr engine::Color kTextColor{0.36f, 0.27f, 0.18f, 1};

UIGDPRScreen* Loaded() {
    // The slot may be empty or hold just the wrapper. Both give null here, so IsShown answers
    // false and Close does nothing.
    UIGDPRScreen* screen = ScreenSingletonSlot<UIGDPRScreen>::Registered();
    return screen && !screen->IsResourcesWrapper() ? screen : nullptr;
}

// A link from remote values opens only as a web address.
void OpenWebLink(const std::string& link, const char* what) {
    if (link.empty()) return;
    // rfind with position 0 matches at the very start of the string only, so this is a prefix
    // test. It is case-sensitive, and a link with another scheme is logged and dropped.
    if (link.rfind("https://", 0) != 0 && link.rfind("http://", 0) != 0) {
        engine::Log::Warning("UIGDPRScreen -> {0} -> '{1}' is no http(s) address, not opened", what, link);
        return;
    }
    platform::LinkOpener::Open(link);
}

}  // namespace

// Not a plain read: for a player who has started the tutorial it also stores the acceptance, so
// later calls return at the first line.
bool UIGDPRScreen::CheckGdprAccept() {
    if (PrefsManager::GetBool(EPrefsKey::gdpr_accept, false)) return true;
    if (!TutorialController::StartedTutorial()) return false;
    // A player who already plays has accepted by playing.
    PrefsManager::SetBool(EPrefsKey::gdpr_accept, true, false, true);
    return true;
}

bool UIGDPRScreen::NeedGdprAccept() {
    // Called ahead of the developer log, so the acceptance it may store does not depend on
    // DevUser.
    const bool accepted = CheckGdprAccept();
    if (ApplicationController::DevUser())
        engine::Log::Info("UIGDPRScreen accepted-{0} applovin-{1} consent-{2}", accepted,
                          ApplovinAdsManager::ShouldShowGDPR(),
                          engine::EnumToString(ApplovinAdsManager::ConsentDialogState()));
    return !accepted && ApplovinAdsManager::ShouldShowGDPR();
}

void UIGDPRScreen::Show(Callback callback) {
    UIGDPRScreen* screen = Instance();
    if (!screen) {
        engine::Log::Error("UIGDPRScreen -> Show -> no consent popup in the loaded scenes");
        // The caller waits for an answer before going on, so a missing popup has to answer too.
        if (callback) callback(false);
        return;
    }
    screen->ShowWithCallback(std::move(callback));
}

void UIGDPRScreen::ShowFromSettings() {
    if (UIGDPRScreen* screen = Instance()) screen->Show(true, false);
}

void UIGDPRScreen::Close(bool accepted) {
    UIGDPRScreen* screen = Loaded();
    // A popup that is still opening counts as shown and can be closed from here; one that is
    // closing or closed is left alone.
    if (!screen || !IsShown()) return;
    if (accepted)
        screen->OnAcceptClick();
    else
        screen->OnCloseClick();
}

bool UIGDPRScreen::IsShown() {
    UIGDPRScreen* screen = Loaded();
    return screen && (screen->ScreenState() == EScreenState::OPEN || screen->ScreenState() == EScreenState::OPENING);
}

void UIGDPRScreen::ShowWithCallback(Callback callback) {
    if (IsResourcesWrapper()) {
        // The wrapper keeps neither result nor callback. It passes the call on to the real popup,
        // whose buttons and closing will use them.
        if (UIGDPRScreen* target = RealPopup())
            target->ShowWithCallback(std::move(callback));
        else if (callback)
            callback(false);  // the menu goes on without the popup
        return;
    }
    // Clears the answer of an earlier showing, so closing without accepting reports false even if
    // the popup was accepted before.
    _result = false;
    _closeCallback = std::move(callback);
    IResourcesPopupScreen::Show(true, false);
}

void UIGDPRScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    // The wrapper stops here; the listeners belong to the real popup.
    if (IsResourcesWrapper()) return;
    engine::Ref<UIGDPRScreen> self(this);
    if (auto* b = _acceptButton.get())
        b->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnAcceptClick();
        });
    if (auto* b = _privacyButton.get()) b->onClick.AddListener(this, [] { OnPrivacyClick(); });
    if (auto* b = _termsButton.get()) b->onClick.AddListener(this, [] { OnTermsClick(); });
}

void UIGDPRScreen::OnAcceptClick() {
    // Must be set before OnCloseClick, since OnBeforeHide hands _result to the callback while the
    // popup closes.
    _result = true;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light, false);
    if (!PrefsManager::GetBool(EPrefsKey::gdpr_accept, false, false)) {
        PrefsManager::SetBool(EPrefsKey::gdpr_accept, true, false, true);
        ApplovinAdsManager::SetHaveConsent();
    } else if (!ApplovinAdsManager::HaveConsent()) {
        // Consent taken from the tutorial was stored without the SDK being told: tell it now.
        ApplovinAdsManager::SetHaveConsent();
    }
    OnCloseClick();
}

void UIGDPRScreen::OnPrivacyClick() { OpenWebLink(RemoteConfigValues::app_privacy(), "OnPrivacyClick"); }

void UIGDPRScreen::OnTermsClick() { OpenWebLink(RemoteConfigValues::app_terms(), "OnTermsClick"); }

void UIGDPRScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    ReportShow(EScreenId::None, "", false, false);
}

void UIGDPRScreen::OnBeforeHide() {
    IResourcesPopupScreen::OnBeforeHide();
    // The callback is taken out and the member emptied before the call, so a hide started from
    // inside the callback cannot run it a second time. A moved-from std::function has no
    // guaranteed state, hence the explicit nullptr.
    Callback callback = std::move(_closeCallback);
    _closeCallback = nullptr;
    if (callback) callback(_result);
}

void UIGDPRScreen::OnAfterHide() {
    if (_showEvent) ReportHide(EScreenId::None);
    _closeCallback = nullptr;
    IResourcesPopupScreen::OnAfterHide();
}

engine::GameObject* UIGDPRScreen::BuildTemplate(engine::GameObject* parent) {
    const PopupFrame frame = PopupFrame::Build("UIGDPRScreen", parent, kPanelSize, 46);
    engine::GameObject* root = frame.root;
    engine::GameObject* p = frame.panel->gameObject();
    LocalizedLabel::Attach(frame.title, "PrivacyButtonTitle");

    auto* message = ScreenBuild::Box("Message", p, {0.5f, 1}, {0, kMessageY}, kMessageSize);
    auto* text = ScreenBuild::Label(message->gameObject(), "", 44, kTextColor, false);
    LocalizedLabel::Attach(text, "GdprMessage");
    // Both links share size, height and style. With centres at -200 and 200 and a width of 360
    // they span -380 to -20 and 20 to 380, which leaves a gap of 40.
    auto link = [&](const char* name, float x, const char* term) {
        auto* b = ScreenBuild::MakeButton(name, p, {0.5f, 1}, {x, kLinksY}, kLinkSize, "button_blue", "", 34);
        LocalizedLabel::Attach(b->gameObject()->GetComponentInChildren<engine::Text>(true), term);
        return b;
    };
    auto* privacy = link("PrivacyButton", -200, "PrivacyButtonTitle");
    auto* terms = link("TermsButton", 200, "TermsButtonTitle");
    auto* accept = ScreenBuild::MakeButton("AcceptButton", p, {0.5f, 0}, {0, kAcceptY}, kAcceptSize, "button_green", "", 54);
    LocalizedLabel::Attach(accept->gameObject()->GetComponentInChildren<engine::Text>(true), "AcceptButtonTitle");

    auto* screen = root->AddComponent<UIGDPRScreen>();
    frame.Bind(*screen);
    screen->_privacyButton = privacy;
    screen->_termsButton = terms;
    screen->_acceptButton = accept;
    root->SetActive(true);
    return root;
}

}  // namespace game

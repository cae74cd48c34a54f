#pragma once
// The settings popup: sound, music and vibration switches, the language buttons, and the rate,
// share, contact, privacy, title-menu and social-page buttons. It also owns the stored vibration
// switch that start-up reads.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UILanguageSettings;
class UISettingsToggler;

class UISettingsScreen : public IResourcesPopupScreen<UISettingsScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UISettingsScreen", "SettingsScreen", 130};
    static constexpr int CoinsForFbLogin = 15;
    static constexpr int CoinsForFbLikePage = 20;
    // The maker's page on the social network: the app's deep link first, the web page otherwise.
    static constexpr const char* SocialPageAppLink = "fb://page/0";
    static constexpr const char* SocialPageWebLink = "https://www.facebook.com/";

    // The stored haptics switch; the first read loads `settings_vibration` (true by default).
    static bool Vibration();
    static void SetVibration(bool value);

    // Set by the builder.
    engine::Ref<UISettingsToggler> _soundToggler;
    engine::Ref<UISettingsToggler> _musicToggler;
    engine::Ref<UISettingsToggler> _vibrationsToggler;
    engine::Ref<engine::Button> shareButton;
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> _loadMenuButton;
    engine::Ref<engine::Button> contactButton;
    engine::Ref<engine::Button> _privacyPolicyButton;
    engine::Ref<UILanguageSettings> _languageSettings;
    engine::Ref<engine::GameObject> fbLikeObject;
    engine::Ref<engine::Button> fbLikeButton;
    engine::Ref<engine::Button> fbButton;
    engine::Ref<engine::GameObject> fbLoginText;
    engine::Ref<engine::GameObject> fbLogoutText;
    engine::Ref<engine::GameObject> fbLoginRewardGroup;
    engine::Ref<engine::Text> fbLoginRewardText;

    virtual void CheckFbRewards() {}
    virtual void CheckVibrationToggler();
    virtual void UnsubscribeEvents();
    virtual void OnContactUsClick();
    virtual void RateOnClick();

    void OnBeforeShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void OnStarted() override;
    void OnCloseClick() override;
    void OnDestroyed() override;
    void OnApplicationPause(bool paused) override;

    void ShareOnClick();
    void OnLoadMenuClick();
    void OnFBLikeClick();
    void FBButtonClick();
    void ToggleSoundOnClick(bool value);
    void ToggleMusicOnClick(bool value);
    void ToggleVibrationOnClick(bool value);
    static void SendEmail(bool withPrefs);

    void WriteDumpEntry(nlohmann::json& entry) override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    void BindClick(const engine::Ref<engine::Button>& button, void (UISettingsScreen::*method)());
    void FinishFbLike();
    void OnFacebookLogin();
    void OnFacebookLogout();
    void SetFBTextState();
    void SubscribeEvents();
    void InitializeSwitches();

    bool _leftApp = false;
    bool _fblikeClicked = false;
    bool _switchesReady = false;
    bool _subscribed = false;
};

}  // namespace game

#pragma once
// The social network's login dialog, as our social stand-in asks it: one button per profile (its
// avatar and name), a tick for the friends-list permission (unticked: fewer permissions), Cancel
// and Fail. The placeholder answers the stand-in's questions while its scene lives; an answer
// given elsewhere (a play script) closes the dialog too.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/screens/IResourcesPopupScreen.h"
#include "platform/social/SocialLoginPrompt.h"

namespace game {

class UISocialLoginScreen : public IResourcesPopupScreen<UISocialLoginScreen>, public platform::ISocialLoginPrompt {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UISocialLoginScreen", "SocialLoginScreen", 170};
    static constexpr int MaxProfiles = 5;
    static constexpr const char* FriendsPermission = "user_friends";
    using Answer = std::function<void(const platform::SocialPromptAnswer&)>;

    // Set by the builder.
    std::vector<engine::Ref<engine::Button>> _profileButtons;
    std::vector<engine::Ref<engine::Text>> _profileNames;
    std::vector<engine::Ref<engine::Image>> _profileAvatars;
    engine::Ref<engine::Toggle> _friendsToggle;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Button> _failButton;

    void Ask(const std::vector<platform::SocialProfileChoice>& profiles, const std::vector<std::string>& permissions,
             Answer answer) override;
    // The real dialog's side of Ask.
    virtual void Present(const std::vector<platform::SocialProfileChoice>& profiles,
                         const std::vector<std::string>& permissions, Answer answer);
    virtual void OnProfileClick(int index);
    virtual void OnCancelClick();
    virtual void OnFailClick();

    void OnStarted() override;
    void OnCloseClick() override;
    void OnAfterHide() override;
    void WriteDumpEntry(nlohmann::json& entry) override;
    void OnCreated() override;
    void OnDestroyed() override;
    void Update() override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    void Reply(const platform::SocialPromptAnswer& answer);
    std::vector<platform::SocialProfileChoice> _profiles;
    std::vector<std::string> _permissions;
    Answer _answer;
};

}  // namespace game

#pragma once
// The social manager's core for the social network: logs in through the social SDK with the one
// permission it needs, then reads the user's names from the graph; reports errors as texts.
#include <memory>
#include <string>
#include <vector>

#include "game/online/SocialManagerCoreBase.h"

namespace platform {
struct SocialGraphResult;
}

namespace game {

class FacebookSocialManagerCore : public SocialManagerCoreBase {
public:
    static const std::vector<std::string>& REQUIRED_READ_PERMISSIONS();

    ~FacebookSocialManagerCore() override;

    void Init() override;
    bool IsInit() const;
    bool IsLoggedIn() const override;
    void Login() override;
    void Logout(bool complete) override;
    std::string AccessToken() const override;
    std::string UserId() const override;
    void SendHelpRequest() override;
    void ShowInviteBox() override;
    void SendGift(const std::string& objectID) override;

    // What the graph's answer to "/me?fields=first_name,last_name,gender" makes of the login.
    void OnFBGetCurrentUserCallback(const platform::SocialGraphResult& result);

private:
    void OnInitComplete();
    void OnLoginAnswer(const std::string& error, const std::string& rawResult);

    bool isInit = false;
    bool isLoggedIn = false;
    // The SDK may answer after the core is gone; its callbacks check this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game

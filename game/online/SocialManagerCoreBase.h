#pragma once
// The base of every social network's core in the social manager: a login and init report (an
// error text, empty on success) and the user's stored details. Here every operation does nothing.
#include <string>

#include "engine/core/Event.h"

namespace game {

class SocialManagerCoreBase {
public:
    virtual ~SocialManagerCoreBase() = default;

    engine::Event<const std::string&> onLoginDelegates;
    engine::Event<const std::string&> onInitCompletedDelegates;

    std::string UserFirstName;
    std::string UserSecondName;
    std::string UserGender;
    std::string UserBirthday;

    virtual void SetupAllEventListners() {}
    virtual void RemoveAllEventListners() {}
    virtual void Init() {}
    virtual void Reset() {}
    virtual bool IsLoggedIn() const { return false; }
    virtual void Login() {}
    virtual void Logout(bool complete) { (void)complete; }
    virtual std::string AccessToken() const { return _accessToken; }
    virtual void SetAccessToken(const std::string& value) { _accessToken = value; }
    virtual std::string UserId() const { return _userId; }
    virtual void SetUserId(const std::string& value) { _userId = value; }
    virtual void SendHelpRequest() {}
    virtual void ShowInviteBox() {}
    virtual void SendGift(const std::string& objectID) { (void)objectID; }

private:
    std::string _accessToken;
    std::string _userId;
};

}  // namespace game

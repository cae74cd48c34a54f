#pragma once
// A general social module over one core per network (the first core is the social network's).
// It remembers in the prefs which networks the player was connected to and logs in again
// automatically once a core is up. Nothing in the game creates or calls it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/CreatedSingleton.h"
#include "game/online/ESocialTarget.h"
#include "game/online/SocialManagerCoreBase.h"

namespace game {

class SocialManager1 : public CreatedSingleton<SocialManager1> {
public:
    static constexpr const char* PrefsPrefix = "SocialConnectedTo";

    engine::Event<const std::string&, ESocialTarget> onLoginDelegates;
    engine::Event<ESocialTarget> onLogoutDelegates;
    engine::Event<const std::string&, ESocialTarget> onInitCompletedDelegates;

    // Made on first use, reset for every network.
    static SocialManager1* Instance();

    // Adds the cores (at least one; the first is the social network's) and starts each.
    static void Init(const std::vector<std::shared_ptr<SocialManagerCoreBase>>& cores);
    static void Reset(ESocialTarget target);
    static void Login(ESocialTarget target);
    static void Logout(ESocialTarget target, bool complete);
    // Every network, then the manager itself is dropped: the next use makes a new one.
    static void Logout(bool complete);
    static bool IsLoggedIn(ESocialTarget target);
    static bool IsConnectedTo(ESocialTarget target);

    static std::string GetUserId(ESocialTarget target);
    static std::string GetAccessToken(ESocialTarget target);
    static std::string GetUserFirstName(ESocialTarget target);
    static std::string GetUserSecondName(ESocialTarget target);
    static std::string GetUserBirthday(ESocialTarget target);
    static std::string GetUserGender(ESocialTarget target);

    std::string CurrentSocialUserId() const;
    std::string CurrentSocialUserFirstName() const;
    std::string CurrentSocialUserName() const;
    std::string CurrentSocialUserBirthday() const;
    // This year less the birthday's year; 0 without a birthday (or an unreadable one).
    int CurrentSocialUserAge() const;
    std::string CurrentSocialUserGender() const;
    bool IsLoginedToSocial() const;

    void SendInviteRequest(ESocialTarget target);
    void SendHelpRequest(ESocialTarget target);
    bool SendGift(ESocialTarget target, const std::string& objectID);

    const std::shared_ptr<SocialManagerCoreBase>& fbManager() const { return _fbManager; }
    const std::vector<std::shared_ptr<SocialManagerCoreBase>>& allSocialManagers() const { return _allSocialManagers; }

private:
    void SetupEventListeners();
    void RemoveEventListeners();
    void OnFBInitCompleted(const std::string& error);
    void OnFBLogin(const std::string& error);
    // The social network's core while it is logged in, else null.
    SocialManagerCoreBase* LoggedInFacebook() const;
    static void SetConnected(ESocialTarget target, bool connected);

    std::shared_ptr<SocialManagerCoreBase> _fbManager;
    std::vector<std::shared_ptr<SocialManagerCoreBase>> _allSocialManagers;
};

}  // namespace game

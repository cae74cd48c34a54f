/*
 * Relays login, logout and init reports from the first core to the manager's own events, and
 * stores in the prefs whether the player was connected. Init stores the cores, attaches the
 * listeners and then starts the cores; a completed start may lead straight into Login, whose
 * result comes back through OnFBLogin. The static calls reach shared state through Instance, which
 * makes the manager when there is none. User details are read from the first core, and the full
 * Logout detaches the listeners before dropping the manager.
 */
#include "game/online/SocialManager1.h"

#include <cstdio>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/EPrefsKey.h"
#include "game/core/PrefsManager.h"

namespace game {

namespace {

// The year of a birthday as the network writes it (MM/dd/yyyy) or as a device does (yyyy-MM-dd,
// dd.MM.yyyy); none when it is no date.
std::optional<int> BirthdayYear(const std::string& text) {
    int a = 0, b = 0, c = 0;
    // Catches any character after the third number: a full match must give exactly 3, so trailing
    // text (4) and a date without a year (2) both fail.
    char tail = 0;
    int year = 0, month = 0, day = 0;
    // The separator decides the order: "12/31/1990" gives month 12, day 31, while "31.12.1990"
    // matches only the last pattern and gives the same date.
    if (std::sscanf(text.c_str(), "%d/%d/%d%c", &a, &b, &c, &tail) == 3) year = c, month = a, day = b;
    else if (std::sscanf(text.c_str(), "%d-%d-%d%c", &a, &b, &c, &tail) == 3) year = a, month = b, day = c;
    else if (std::sscanf(text.c_str(), "%d.%d.%d%c", &a, &b, &c, &tail) == 3) year = c, month = b, day = a;
    else return std::nullopt;
    // Refuses numbers that form no calendar date, such as month 13.
    if (!engine::DateTime::FromCivil(year, month, day)) return std::nullopt;
    return year;
}

}  // namespace

SocialManager1* SocialManager1::Instance() {
    // Must be read before the next line creates the instance. Reset calls Instance again, and by
    // then this is false, which ends the recursion.
    bool made = !HasInstance();
    SocialManager1* inst = CreatedSingleton<SocialManager1>::Instance();
    if (made && inst) Reset(ESocialTarget::SocialAll);
    return inst;
}

void SocialManager1::Init(const std::vector<std::shared_ptr<SocialManagerCoreBase>>& cores) {
    // The first core must not be null, because SetupEventListeners uses it unchecked; later null
    // entries are skipped.
    if (cores.empty() || !cores.front()) {
        engine::Log::Error("SocialManager1 -> Init -> at least one core is required");
        return;
    }
    auto* self = Instance();
    self->_allSocialManagers.insert(self->_allSocialManagers.end(), cores.begin(), cores.end());
    self->_fbManager = cores.front();
    self->RemoveEventListeners();
    // Listeners are attached before the cores start, as a core may report its result from within
    // Init and the report would be lost.
    self->SetupEventListeners();
    // A core may drop the manager while starting; the list is copied first.
    auto all = self->_allSocialManagers;
    for (const auto& core : all)
        if (core) core->Init();
}

void SocialManager1::SetupEventListeners() {
    _fbManager->onInitCompletedDelegates.Add(this, &SocialManager1::OnFBInitCompleted);
    _fbManager->onLoginDelegates.Add(this, &SocialManager1::OnFBLogin);
    for (const auto& core : _allSocialManagers)
        if (core) core->SetupAllEventListners();
}

// Unlike the setup, this allows for a missing first core, since the manager can be logged out
// without ever having been initialised.
void SocialManager1::RemoveEventListeners() {
    if (_fbManager) {
        _fbManager->onInitCompletedDelegates.Remove(this, &SocialManager1::OnFBInitCompleted);
        _fbManager->onLoginDelegates.Remove(this, &SocialManager1::OnFBLogin);
    }
    for (const auto& core : _allSocialManagers)
        if (core) core->RemoveAllEventListners();
}

void SocialManager1::OnFBInitCompleted(const std::string& error) {
    onInitCompletedDelegates.Invoke(error, ESocialTarget::Facebook);
    // A player who was connected before is logged in again.
    if (IsConnectedTo(ESocialTarget::Facebook)) Login(ESocialTarget::Facebook);
}

void SocialManager1::OnFBLogin(const std::string& error) {
    onLoginDelegates.Invoke(error, ESocialTarget::Facebook);
    // A failed login also clears the stored mark, so the next start does not log in by itself.
    // Listeners were told first and still see the old mark.
    SetConnected(ESocialTarget::Facebook, error.empty());
}

void SocialManager1::SetConnected(ESocialTarget target, bool connected) {
    // Kept per network under its enum name; IsConnectedTo reads the same key and takes a missing
    // entry as not connected.
    PrefsManager::SetInt(EPrefsKey::SocialConnectedTo, engine::EnumToString(target), connected ? 1 : 0, false, true);
}

void SocialManager1::Reset(ESocialTarget target) {
    auto* self = Instance();
    if (target == ESocialTarget::Facebook) {
        if (self->_fbManager) self->_fbManager->Reset();
    } else if (target == ESocialTarget::SocialAll) {
        for (const auto& core : self->_allSocialManagers)
            if (core) core->Reset();
    }
}

void SocialManager1::Login(ESocialTarget target) {
    // Resets all cores, not just the target's, before the login begins.
    Reset(ESocialTarget::SocialAll);
    auto* self = Instance();
    if (target == ESocialTarget::Facebook && self->_fbManager) {
        auto core = self->_fbManager;  // kept alive through the call
        core->Login();
        return;
    }
    // Reached for another network or when there is no first core. The non-empty text marks a
    // failure, and the stored connection is left as it was.
    self->onLoginDelegates.Invoke(
        engine::EnumToString(target) + " platform not supported. Please use define symbols to setup supported platforms",
        target);
}

void SocialManager1::Logout(ESocialTarget target, bool complete) {
    auto* self = Instance();
    if (target == ESocialTarget::Facebook && self->_fbManager) {
        auto core = self->_fbManager;
        core->Logout(complete);
    }
    // The event and the cleared mark follow for any target, even one without a core.
    self->onLogoutDelegates.Invoke(target);
    SetConnected(target, false);
}

void SocialManager1::Logout(bool complete) {
    for (const auto& entry : engine::EnumEntries<ESocialTarget>()) Logout(entry.value, complete);
    // The cores are shared and may outlive the manager, so its handlers must come off before it is
    // deleted.
    Instance()->RemoveEventListeners();
    DeleteInstance();
}

bool SocialManager1::IsLoggedIn(ESocialTarget target) {
    // Only Facebook has a login state here; other targets answer true.
    if (target != ESocialTarget::Facebook) return true;
    const auto& core = Instance()->_fbManager;
    return core && core->IsLoggedIn();
}

bool SocialManager1::IsConnectedTo(ESocialTarget target) {
    return PrefsManager::GetInt(EPrefsKey::SocialConnectedTo, engine::EnumToString(target), 0) == 1;
}

namespace {
// Holds the shared guards of the getters below: another network or a missing core gives an empty
// text. The login is not checked here; the CurrentSocialUser methods do that.
template <class Read>
std::string FromFacebook(ESocialTarget target, Read read) {
    if (target != ESocialTarget::Facebook) return {};
    const auto& core = SocialManager1::Instance()->fbManager();
    return core ? read(*core) : std::string();
}
}  // namespace

std::string SocialManager1::GetUserId(ESocialTarget t) {
    return FromFacebook(t, [](const SocialManagerCoreBase& c) { return c.UserId(); });
}
std::string SocialManager1::GetAccessToken(ESocialTarget t) {
    return FromFacebook(t, [](const SocialManagerCoreBase& c) { return c.AccessToken(); });
}
std::string SocialManager1::GetUserFirstName(ESocialTarget t) {
    return FromFacebook(t, [](const SocialManagerCoreBase& c) { return c.UserFirstName; });
}
std::string SocialManager1::GetUserSecondName(ESocialTarget t) {
    return FromFacebook(t, [](const SocialManagerCoreBase& c) { return c.UserSecondName; });
}
std::string SocialManager1::GetUserBirthday(ESocialTarget t) {
    return FromFacebook(t, [](const SocialManagerCoreBase& c) { return c.UserBirthday; });
}
std::string SocialManager1::GetUserGender(ESocialTarget t) {
    return FromFacebook(t, [](const SocialManagerCoreBase& c) { return c.UserGender; });
}

std::string SocialManager1::CurrentSocialUserId() const {
    return IsLoggedIn(ESocialTarget::Facebook) ? GetUserId(ESocialTarget::Facebook) : std::string();
}
std::string SocialManager1::CurrentSocialUserFirstName() const {
    return IsLoggedIn(ESocialTarget::Facebook) ? GetUserFirstName(ESocialTarget::Facebook) : std::string();
}
std::string SocialManager1::CurrentSocialUserName() const {
    // Checked up front, because joining two empty names would give a lone space instead of an
    // empty text.
    if (!IsLoggedIn(ESocialTarget::Facebook)) return {};
    return GetUserFirstName(ESocialTarget::Facebook) + " " + GetUserSecondName(ESocialTarget::Facebook);
}
std::string SocialManager1::CurrentSocialUserBirthday() const {
    return IsLoggedIn(ESocialTarget::Facebook) ? GetUserBirthday(ESocialTarget::Facebook) : std::string();
}
std::string SocialManager1::CurrentSocialUserGender() const {
    return IsLoggedIn(ESocialTarget::Facebook) ? GetUserGender(ESocialTarget::Facebook) : std::string();
}

// In 2024 a birthday of "12/31/1990" gives 34 even in January. A result of 0 can mean an unknown
// birthday as well as one in the current year.
int SocialManager1::CurrentSocialUserAge() const {
    std::string birthday = CurrentSocialUserBirthday();
    if (birthday.empty()) return 0;
    auto year = BirthdayYear(birthday);
    if (!year) {
        engine::Log::Warning("SocialManager1 -> CurrentSocialUserAge -> '{0}' is no date; age 0", birthday);
        return 0;
    }
    // By the years alone, as the network's age ranges count.
    return engine::Runtime::Current().Clock().NowLocal().Year() - *year;
}

bool SocialManager1::IsLoginedToSocial() const { return _fbManager && _fbManager->IsLoggedIn(); }

// The pointer is borrowed from _fbManager, so use it at once and do not store it.
SocialManagerCoreBase* SocialManager1::LoggedInFacebook() const {
    return _fbManager && _fbManager->IsLoggedIn() ? _fbManager.get() : nullptr;
}

void SocialManager1::SendInviteRequest(ESocialTarget target) {
    if (target != ESocialTarget::Facebook) return;
    if (auto* core = LoggedInFacebook()) core->ShowInviteBox();
}

void SocialManager1::SendHelpRequest(ESocialTarget target) {
    if (target != ESocialTarget::Facebook) return;
    if (auto* core = LoggedInFacebook()) core->SendHelpRequest();
}

// True means the request was handed to a logged-in core, not that the gift arrived, as the core's
// call returns nothing.
bool SocialManager1::SendGift(ESocialTarget target, const std::string& objectID) {
    if (target != ESocialTarget::Facebook) return false;
    auto* core = LoggedInFacebook();
    if (!core) return false;
    core->SendGift(objectID);
    return true;
}

}  // namespace game

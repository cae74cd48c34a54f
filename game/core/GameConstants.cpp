/*
 * Builds the store addresses from an environment setting, a fixed listing path and the app id. Two
 * templates are kept in shared state, filled on first use and replaceable through the setters. The
 * id is put in only when an address is asked for, so a replaced template may carry the token too.
 */
#include "game/core/GameConstants.h"

#include <cstdlib>

#include "engine/core/StaticValue.h"

namespace game {

namespace {

std::string Setting(const char* name) {
    // getenv gives null for an unset name, and a std::string must not be built from null.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The listing template: the store host setting followed by the listing path.
std::string ListingTemplate() { return Setting(GameConstants::StoreHostSetting) + GameConstants::StoreListingPath; }

struct Formats {
    bool set = false;
    std::string upgradeBuild;
    std::string rate;
};
engine::StaticValue<Formats> formats;

Formats& F() {
    auto& f = formats.Get();
    // Every access comes through here, setters included, so the defaults are in place before a
    // setter writes and cannot overwrite its value later.
    if (!f.set) {
        f.set = true;
        f.upgradeBuild = ListingTemplate();
        f.rate = ListingTemplate();
    }
    return f;
}

std::string WithAppId(std::string text) {
    static constexpr std::string_view token = "$APP_ID";
    // Replaces each token, so "id=$APP_ID" becomes "id=brindlemoor.free". The search resumes at
    // the replaced spot, which ends only because the id does not contain the token itself.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
        text.replace(at, token.size(), GameConstants::AppStoreAppId);
    return text;
}

}  // namespace

std::string GameConstants::FBPageId() { return Setting("BRINDLEMOOR_FB_PAGE_ID"); }
std::string GameConstants::upgradeBuildURLFormat() { return F().upgradeBuild; }
void GameConstants::SetUpgradeBuildURLFormat(const std::string& value) { F().upgradeBuild = value; }
std::string GameConstants::RateURLFormat() { return F().rate; }
void GameConstants::SetRateURLFormat(const std::string& value) { F().rate = value; }
std::string GameConstants::RateUrl() { return WithAppId(RateURLFormat()); }

std::string GameConstants::UpgradeBuildURL() {
    const std::string format = upgradeBuildURLFormat();
    if (format.empty()) return "Empty URL";
    return WithAppId(format);
}

}  // namespace game

#pragma once
// What the local advertising network is told to do, kept in "ads.json" in the data folder beside the
// consent-dialog state the mediation start reads from the same file:
//   {"fill": {"rewarded": true, "interstitial": true, "banner": true}, "latency": 1,
//    "loadFailureCode": 204, "displayFailureCode": -23,
//    "failDisplay": {"rewarded": false, "interstitial": false},
//    "videoSeconds": {"rewarded": 15, "interstitial": 5}}
// A member that is missing keeps its default; one of the wrong kind or out of range is reported and
// keeps its default too.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform {

struct AdNetworkSettings {
    static constexpr const char* FileName = "ads.json";
    static constexpr double MaxLatency = 60;
    static constexpr double MinVideoSeconds = 1;
    static constexpr double MaxVideoSeconds = 120;

    bool fillRewarded = true;
    bool fillInterstitial = true;
    bool fillBanner = true;
    // Real seconds from a load request to its answer.
    double latency = 1;
    // The codes of a load without fill and of a display failure, as the network reports them.
    int loadFailureCode = 204;
    int displayFailureCode = -23;
    bool failDisplayRewarded = false;
    bool failDisplayInterstitial = false;
    double rewardedSeconds = 15;
    double interstitialSeconds = 5;

    // Reads the members of `doc` (anything but an object gives the defaults and one problem).
    static AdNetworkSettings Read(const nlohmann::json& doc, std::vector<std::string>& problems);
    // Writes the members into `doc`, keeping what else it holds.
    void WriteInto(nlohmann::json& doc) const;

    bool operator==(const AdNetworkSettings&) const = default;
};

}  // namespace platform

/*
 * Turns a parsed JSON document into ad settings and back. Reading starts from the defaults, and
 * each helper looks up one member and overwrites its target only when the value passes the checks,
 * so a bad member costs no more than itself. Complaints gather as text in the caller's list, which
 * is added to and never cleared. Writing goes the other way and leaves unrelated members of the
 * document alone.
 */
#include "platform/ads/AdNetworkSettings.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

void Flag(const nlohmann::json& doc, const char* group, const char* name, bool& out,
          std::vector<std::string>& problems) {
    auto g = doc.find(group);
    if (g == doc.end()) return;
    // A group of the wrong kind is reported once for each member asked of it, so a bad "fill"
    // gives three problems.
    if (!g->is_object()) {
        problems.push_back(std::string("'") + group + "' is not an object");
        return;
    }
    auto it = g->find(name);
    if (it == g->end()) return;
    if (it->is_boolean()) out = it->get<bool>();
    else problems.push_back(std::string("'") + group + "." + name + "' is not true or false");
}

// A null `group` looks the name up at the top level, as for the latency; otherwise the search is
// inside that object and the label becomes, for example, 'videoSeconds.rewarded'. Both bounds are
// allowed values: a length of 120 is taken, 120.5 is reported.
void Number(const nlohmann::json& doc, const char* group, const char* name, double min, double max, double& out,
            std::vector<std::string>& problems) {
    const nlohmann::json* holder = &doc;
    std::string label = name;
    if (group) {
        auto g = doc.find(group);
        if (g == doc.end()) return;
        if (!g->is_object()) {
            problems.push_back(std::string("'") + group + "' is not an object");
            return;
        }
        holder = &*g;
        label = std::string(group) + "." + name;
    }
    auto it = holder->find(name);
    if (it == holder->end()) return;
    if (!it->is_number()) {
        problems.push_back("'" + label + "' is not a number");
        return;
    }
    const double v = it->get<double>();
    // NaN compares false with both bounds, so only the finite test refuses it.
    if (!std::isfinite(v) || v < min || v > max) {
        problems.push_back("'" + label + "' is out of range");
        return;
    }
    out = v;
}

void Code(const nlohmann::json& doc, const char* name, int& out, std::vector<std::string>& problems) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    // The unsigned test catches values beyond long long: 18446744073709551615 would convert to -1
    // and pass the two range tests before it.
    if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<int>::min() ||
        it->get<long long>() > std::numeric_limits<int>::max() ||
        (it->is_number_unsigned() && it->get<unsigned long long>() > std::numeric_limits<int>::max())) {
        problems.push_back(std::string("'") + name + "' is not a 32-bit whole number");
        return;
    }
    out = static_cast<int>(it->get<long long>());
}

}  // namespace

AdNetworkSettings AdNetworkSettings::Read(const nlohmann::json& doc, std::vector<std::string>& problems) {
    AdNetworkSettings s;
    if (!doc.is_object()) {
        problems.emplace_back("the document is not an object");
        return s;
    }
    Flag(doc, "fill", "rewarded", s.fillRewarded, problems);
    Flag(doc, "fill", "interstitial", s.fillInterstitial, problems);
    Flag(doc, "fill", "banner", s.fillBanner, problems);
    Number(doc, nullptr, "latency", 0, MaxLatency, s.latency, problems);
    Code(doc, "loadFailureCode", s.loadFailureCode, problems);
    Code(doc, "displayFailureCode", s.displayFailureCode, problems);
    Flag(doc, "failDisplay", "rewarded", s.failDisplayRewarded, problems);
    Flag(doc, "failDisplay", "interstitial", s.failDisplayInterstitial, problems);
    Number(doc, "videoSeconds", "rewarded", MinVideoSeconds, MaxVideoSeconds, s.rewardedSeconds, problems);
    Number(doc, "videoSeconds", "interstitial", MinVideoSeconds, MaxVideoSeconds, s.interstitialSeconds, problems);
    return s;
}

void AdNetworkSettings::WriteInto(nlohmann::json& doc) const {
    if (!doc.is_object()) doc = nlohmann::json::object();
    // Each group is assigned whole, so it ends up with exactly the names listed here; other
    // top-level members, such as the consent-dialog state, stay.
    doc["fill"] = {{"rewarded", fillRewarded}, {"interstitial", fillInterstitial}, {"banner", fillBanner}};
    doc["latency"] = latency;
    doc["loadFailureCode"] = loadFailureCode;
    doc["displayFailureCode"] = displayFailureCode;
    doc["failDisplay"] = {{"rewarded", failDisplayRewarded}, {"interstitial", failDisplayInterstitial}};
    doc["videoSeconds"] = {{"rewarded", rewardedSeconds}, {"interstitial", interstitialSeconds}};
}

}  // namespace platform

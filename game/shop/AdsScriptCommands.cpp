/*
 * Turns the words of a play-script "ads" line into one action on the local network or on the ads
 * facade. Parse checks the words and fills a Words value, or returns nothing and leaves an error
 * text; Run takes that value, acts on it, logs it and lets a few frames pass. The two are tied by
 * the word lists: the last branches in Run test no word, so they count on Parse having refused
 * anything unlisted. A new word in Parse therefore needs its own branch in Run.
 */
#include "game/shop/AdsScriptCommands.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/script/ScriptCommands.h"
#include "engine/script/ScriptContext.h"
#include "game/shop/AdsController.h"
#include "platform/ads/LocalAdNetwork.h"

namespace game {

namespace {

// One parsed command. A verb leaves the fields it does not use at their defaults, so what stays
// empty for latency and no-hide.
struct Words {
    std::string verb;
    std::string what;
    bool on = false;
    double seconds = 0;
};

// The network answers through the dispatcher and the adapter through it again: a few frames let
// the game hear it.
constexpr int kAnswerFrames = 3;

// The verb counts as a word in the size checks: "fill banner off" has size 3, "latency 2" has size
// 2 and "no-hide" has size 1. Extra words are refused, not ignored.
std::optional<Words> Parse(const engine::ScriptWords& w, std::string& e) {
    auto oneOf = [&](const std::string& word, std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (word == n) return true;
        e = "unknown '" + word + "'";
        return false;
    };
    auto onOff = [&](const std::string& word, bool& out) {
        if (word == "on" || word == "off") {
            out = word == "on";
            return true;
        }
        e = "expected on or off";
        return false;
    };
    if (w.empty()) {
        e = "expected fill, latency, fail-display, no-hide, video or show";
        return std::nullopt;
    }
    Words a;
    a.verb = w[0];
    if (a.verb == "fill" || a.verb == "fail-display") {
        if (w.size() != 3) {
            e = a.verb + " takes a type and on or off";
            return std::nullopt;
        }
        // The banner is accepted for fill but not for fail-display, because Run has a
        // display-failure setting for the other two types alone.
        const bool typeOk = a.verb == "fill" ? oneOf(w[1], {"rewarded", "interstitial", "banner"})
                                             : oneOf(w[1], {"rewarded", "interstitial"});
        // The test stops at the first bad word, so a wrong type keeps its own message instead of
        // having it replaced by the on/off one.
        if (!typeOk || !onOff(w[2], a.on)) return std::nullopt;
        a.what = w[1];
        return a;
    }
    if (a.verb == "latency") {
        if (w.size() != 2) {
            e = "latency takes seconds";
            return std::nullopt;
        }
        auto v = engine::ScriptCommands::Number(w[1], "latency", 0, platform::AdNetworkSettings::MaxLatency, e);
        if (!v) return std::nullopt;
        a.seconds = *v;
        return a;
    }
    if (a.verb == "no-hide") {
        if (w.size() != 1) {
            e = "no-hide takes nothing";
            return std::nullopt;
        }
        return a;
    }
    if (a.verb == "video" || a.verb == "show") {
        if (w.size() != 2) {
            e = a.verb + " takes one word";
            return std::nullopt;
        }
        const bool ok = a.verb == "video" ? oneOf(w[1], {"watch", "close", "click", "fail"})
                                          : oneOf(w[1], {"interstitial", "banner", "hide-banner"});
        if (!ok) return std::nullopt;
        a.what = w[1];
        return a;
    }
    e = "unknown '" + a.verb + "'";
    return std::nullopt;
}

engine::ScriptResult Run(engine::ScriptContext& context, const Words& a) {
    auto& network = platform::LocalAdNetwork::Instance();
    // The settings are taken as a local copy, one field is changed, and the whole set is handed
    // back through ChangeSettings, so the other fields keep their values. "fill banner off" falls
    // through both type tests and sets fillBanner to false.
    auto settings = network.Settings();
    if (a.verb == "fill") {
        (a.what == "rewarded" ? settings.fillRewarded : a.what == "interstitial" ? settings.fillInterstitial
                                                                                 : settings.fillBanner) = a.on;
        network.ChangeSettings(settings);
    } else if (a.verb == "fail-display") {
        (a.what == "rewarded" ? settings.failDisplayRewarded : settings.failDisplayInterstitial) = a.on;
        network.ChangeSettings(settings);
    } else if (a.verb == "latency") {
        settings.latency = a.seconds;
        network.ChangeSettings(settings);
    } else if (a.verb == "no-hide") {
        network.SetNoHide();
    } else if (a.verb == "video") {
        bool done = false;
        if (a.what == "watch") done = network.Watch();
        else if (a.what == "close") done = network.Close();
        else if (a.what == "click") done = network.Click();
        else done = network.FailDisplay();
        // With no ad to act on, the script gets a failure at once: nothing is logged as done and
        // no frames are waited.
        if (!done) return engine::ScriptResult::Fail("ads video " + a.what + ": no ad on screen");
    } else if (a.what == "interstitial") {
        AdsController::ShowInterstitial(EAdsPlacement::default_, nullptr, false);
    } else if (a.what == "banner") {
        AdsController::ShowBanner(EAdsPlacement::default_, true);
    } else {
        AdsController::HideBanner(true);
    }
    engine::Log::Info("Script -> ads {0} {1}", a.verb, a.what);
    // A false answer means the wait was cut short, so the command ends with the context's stop
    // reason instead of going on to the next one.
    if (!context.Frames(kAnswerFrames)) return engine::ScriptResult::Quit(context.StopReason());
    return engine::ScriptResult::Next();
}

}  // namespace

void AdsScriptCommands::Register(engine::ScriptCommands& commands) {
    commands.Register<Words>("ads",
                             "ads fill rewarded|interstitial|banner on|off | latency SECONDS | fail-display "
                             "rewarded|interstitial on|off | no-hide | video watch|close|click|fail | show "
                             "interstitial|banner|hide-banner",
                             Parse, Run);
}

}  // namespace game

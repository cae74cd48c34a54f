#pragma once
// The play-script commands of the local advertising network:
//   ads fill rewarded|interstitial|banner on|off      whether the network has ads of that type
//   ads latency SECONDS                               real seconds from a load request to its answer
//   ads fail-display rewarded|interstitial on|off     shows of that type fail to display
//   ads no-hide                                       the next interstitial never reports hidden
//   ads video watch|close|click|fail                  the ad on screen: to the end and closed, closed
//                                                     now, clicked, failed to display
//   ads show interstitial|banner|hide-banner          as the developer panels ask
// Settings changes are kept in ads.json.
namespace engine {
class ScriptCommands;
}

namespace game {

class AdsScriptCommands {
public:
    static void Register(engine::ScriptCommands& commands);
};

}  // namespace game

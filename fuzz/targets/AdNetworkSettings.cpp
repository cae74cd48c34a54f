// The local advertising network's settings in "ads.json", read as its start reads them, then one
// load and show so whatever was read drives the network.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "platform/ads/LocalAdNetwork.h"

namespace {

void Ads(std::string_view bytes) {
    fuzz::FuzzWorld world;
    world.WriteDataFile(platform::AdNetworkSettings::FileName, bytes);
    auto& network = platform::LocalAdNetwork::Instance();
    network.LoadSettings();
    const auto& s = network.Settings();
    fuzz::Require(s.latency >= 0 && s.latency <= platform::AdNetworkSettings::MaxLatency, "latency in range");
    fuzz::Require(s.rewardedSeconds >= platform::AdNetworkSettings::MinVideoSeconds &&
                      s.rewardedSeconds <= platform::AdNetworkSettings::MaxVideoSeconds,
                  "video length in range");
    // What it writes back reads back the same.
    const auto kept = s;
    network.ChangeSettings(kept);
    network.LoadSettings();
    fuzz::Require(network.Settings() == kept, "the written settings read back");
    network.Load(platform::AdFormat::Rewarded, "unit");
    network.Advance(platform::AdNetworkSettings::MaxLatency);
    network.Show(platform::AdFormat::Rewarded, "unit");
    network.Watch();
}

const fuzz::FuzzTarget kAds("ads_network_json", Ads);

}  // namespace

#pragma once
// The players the backend makes up so a leaderboard is never empty: 1,200 of them, each with a row
// in every week from the week's start and points that grow through the week, and the profiles of
// the social stand-in (each with friends among them). Everything is derived from the index, so
// every run and every test sees the same world.
#include <cstdint>
#include <string>
#include <vector>

namespace backend {

struct SimulatedPlayer {
    std::string id;        // 16 hex digits
    std::string name;      // may be empty, long, Cyrillic or look like markup
    std::string socialId;  // "sim-<index>"
    int avatar = 0;        // avatar picture number, 0 = the default one
    bool hasProfile = true;
    int index = 0;
};

struct SocialProfile {
    std::string key;  // what the login dialog and the script name
    std::string socialId;
    std::string firstName, lastName, email;
    int avatar = 0;
    std::vector<std::string> friends;  // social ids
};

class SimulatedWorld {
public:
    static constexpr int PlayerCount = 1200;

    SimulatedWorld();
    const std::vector<SimulatedPlayer>& Players() const { return _players; }
    const std::vector<SocialProfile>& Profiles() const { return _profiles; }
    const SocialProfile* FindProfile(const std::string& key) const;
    const SocialProfile* FindProfileBySocialId(const std::string& socialId) const;
    const SimulatedPlayer* FindBySocialId(const std::string& socialId) const;
    // The player's points in week `version` after `fraction` (0..1) of it.
    static int Score(const SimulatedPlayer& p, int version, double fraction);
    static uint64_t Mix(uint64_t x);

private:
    std::vector<SimulatedPlayer> _players;
    std::vector<SocialProfile> _profiles;
};

}  // namespace backend

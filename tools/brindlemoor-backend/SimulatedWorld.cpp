/*
 * Builds a fixed cast of players and social profiles in memory, with no random source or stored
 * state. Nearly everything about a player comes from hashing its index with Mix, so each start
 * gives the same ids, names and pictures. Score hashes the index with the week in the same way and
 * computes points on demand. The finders return pointers into vectors filled by the constructor,
 * so they last only as long as the world does.
 */
#include "SimulatedWorld.h"

#include <cmath>
#include <cstdio>

namespace backend {

namespace {

// The constructor picks with a fixed % 24 here and % 8 for the last names, so those numbers must
// change with the lists.
const char* const FirstNames[] = {"Ada",   "Bruno", "Clara", "Dmitri", "Elena", "Felix", "Greta", "Hugo",
                                  "Ines",  "Jonas", "Kira",  "Luca",   "Mila",  "Nils",  "Olga",  "Pablo",
                                  "Quinn", "Rosa",  "Sven",  "Tara",   "Uma",   "Viktor", "Wren", "Yara"};
const char* const LastNames[] = {"Moor", "Brindle", "Fenwick", "Hale", "Ortega", "Lindqvist", "Novak", "Reyes"};
// Names a list must show as plain text, cut whole, or replace by the row's default.
const char* const OddNames[] = {
    "",
    "Maximilian Alexander Bartholomew of the Far Brindle Moor",
    "Анастасия Петрова",
    "Ёжик в тумане",
    "<b>Bold</b> player",
    "<color=#ff0000>Red</color>",
    "<size=200>HUGE</size>",
    "Владимир Константинович Преображенский",
    "a",
    "Émilie Ñandú",
};

}  // namespace

// Each step can be reversed modulo 2^64, so different inputs never collide and the player ids stay
// unique.
uint64_t SimulatedWorld::Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

SimulatedWorld::SimulatedWorld() {
    _players.reserve(PlayerCount);
    for (int i = 0; i < PlayerCount; ++i) {
        SimulatedPlayer p;
        p.index = i;
        char id[17];
        std::snprintf(id, sizeof id, "%016llX", static_cast<unsigned long long>(Mix(uint64_t(i) + 7)));
        p.id = id;
        uint64_t h = Mix(uint64_t(i) * 31 + 3);
        // Indices 5, 42, 79 and so on take odd names in turn: 5 gets the empty one, 42 the very
        // long one.
        if (i % 37 == 5) {
            p.name = OddNames[(i / 37) % (sizeof OddNames / sizeof *OddNames)];
        } else {
            p.name = std::string(FirstNames[h % 24]) + " " + LastNames[(h >> 8) % 8];
        }
        p.socialId = "sim-" + std::to_string(i);
        p.avatar = int((h >> 16) % 9);  // 0: the default picture
        // Players 11, 64, 117 and so on have no profile.
        p.hasProfile = (i % 53) != 11;
        _players.push_back(std::move(p));
    }
    struct Seed {
        const char* key;
        const char* first;
        const char* last;
        int avatar;
    };
    const Seed seeds[] = {{"anna", "Anna", "Fenwick", 1},
                          {"boris", "Борис", "Смирнов", 2},
                          {"chen", "Chen", "Wei", 3},
                          {"dolores", "Dolores", "Ortega", 4},
                          {"emil", "Emil", "Lindqvist", 5}};
    int n = 0;
    for (const Seed& s : seeds) {
        SocialProfile p;
        p.key = s.key;
        p.socialId = std::string("fb-") + s.key;
        p.firstName = s.first;
        p.lastName = s.last;
        p.email = std::string(s.key) + "@example.invalid";
        p.avatar = s.avatar;
        // The profile's number shifts the start and 47 spaces the picks: n = 1, k = 2 gives 211 +
        // 94 = 305. The modulo keeps each id within the players that exist.
        for (int k = 0; k < 24; ++k) p.friends.push_back("sim-" + std::to_string((n * 211 + k * 47) % PlayerCount));
        for (const Seed& other : seeds)
            if (&other != &s) p.friends.push_back(std::string("fb-") + other.key);
        _profiles.push_back(std::move(p));
        ++n;
    }
}

const SocialProfile* SimulatedWorld::FindProfile(const std::string& key) const {
    for (const auto& p : _profiles)
        if (p.key == key) return &p;
    return nullptr;
}

const SocialProfile* SimulatedWorld::FindProfileBySocialId(const std::string& socialId) const {
    for (const auto& p : _profiles)
        if (p.socialId == socialId) return &p;
    return nullptr;
}

// Works by position, so _players must stay in index order.
const SimulatedPlayer* SimulatedWorld::FindBySocialId(const std::string& socialId) const {
    if (socialId.rfind("sim-", 0) != 0) return nullptr;
    int i = std::atoi(socialId.c_str() + 4);
    if (i < 0 || i >= PlayerCount) return nullptr;
    return &_players[size_t(i)];
}

int SimulatedWorld::Score(const SimulatedPlayer& p, int version, double fraction) {
    // The multiplier keeps player and week pairs apart; the cast through uint32_t stops a negative
    // version from sign extending.
    uint64_t h = Mix(uint64_t(p.index) * 1000003 + uint64_t(uint32_t(version)));
    // Most players gather a few hundred points a week, a few thousands.
    int target = int(h % 900) + ((h >> 20) % 10 == 0 ? int((h >> 32) % 6000) : 0);
    // Some play early in the week, some late.
    double shape = 0.6 + double((h >> 12) % 100) / 100.0;
    // `fraction` is the part of the week gone, 0 to 1; points start at 0, never fall and end at
    // the target. With a target of 400 at half the week, shape 0.6 gives 263 and shape 1.59 gives
    // 132.
    return int(std::floor(target * std::pow(fraction, shape)));
}

}  // namespace backend

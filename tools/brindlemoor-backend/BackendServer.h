#pragma once
// The game's backend on 127.0.0.1: accounts (device and social logins, links), weekly statistics,
// leaderboards and their cloud scripts, the social stand-in, the cloud slot, and with `admin` the
// test-only path that moves the clock and injects latency, errors and bad answers.
// Every call is POST <path> with a JSON object; answers are {"code", "status", "data"} or
// {"code", "status", "error", "errorCode", "errorMessage"}. Session tickets are never logged.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "BackendClock.h"
#include "BackendStore.h"
#include "SimulatedWorld.h"

namespace httplib {
class Server;
}

namespace backend {

struct ApiError {
    int http = 400;
    std::string error;
    std::string message;
};

struct CallContext {
    std::string accountId;  // the caller, empty before login
    std::string baseUrl;    // http://127.0.0.1:PORT
};

class BackendServer {
public:
    static constexpr size_t MaxRequestBytes = 64 * 1024;
    static constexpr int MaxRows = 100;
    static constexpr int MaxIncrement = 100000;
    static constexpr int64_t TokenLifetime = 60LL * 24 * 3600;

    // `cacheRankings` false ranks every player on every query (the naive way the bench compares).
    BackendServer(const std::string& dataDir, bool admin, bool cacheRankings = true);
    ~BackendServer();

    // Binds 127.0.0.1:`port` (0: a free one) and answers the port, or -1.
    int Bind(int port);
    void Run();  // blocks until Stop
    void Stop();
    const std::string& StoreNote() const { return _store.movedAside(); }
    bool StoreOk() const { return _store.ok(); }

    // One call as the HTTP route makes it (tests of the program use the HTTP side).
    nlohmann::json Call(const std::string& path, const nlohmann::json& body, const std::string& ticket);

private:
    using Handler = std::function<nlohmann::json(const nlohmann::json&, CallContext&)>;
    struct Injection {
        int latencyMs = 0;
        std::string fault;  // "", "error", "truncated", "garbage", "form", "oversized"
        int count = -1;     // calls left, -1 for every call
    };

    void Route(const std::string& path, bool needsSession, Handler h);
    void RegisterClient();
    void RegisterSocial();
    void RegisterCloud();
    void RegisterAdmin();

    // The leaderboard of one week, best first (ties by id).
    struct Entry {
        std::string id;
        std::string name;
        std::string avatarUrl;
        std::string socialId;
        bool hasProfile = true;
        int value = 0;
    };
    using RankingRows = std::shared_ptr<const std::vector<Entry>>;
    // A week's ranking, kept until the store changes or its minute of simulated points passes.
    RankingRows Ranking(const std::string& statistic, int version, const CallContext& ctx);
    std::vector<Entry> RankAll(const std::string& statistic, int version, double fraction, const CallContext& ctx);
    std::vector<Entry> FriendsOf(const std::vector<Entry>& ranking, const CallContext& ctx);
    nlohmann::json EntryJson(const Entry& e, int position, const nlohmann::json& constraints) const;
    nlohmann::json LeaderboardResult(const std::vector<Entry>& rows, size_t start, size_t count, int version,
                                     const nlohmann::json& constraints) const;
    nlohmann::json AroundPlayer(const std::vector<Entry>& rows, const CallContext& ctx, int count, int version,
                                const nlohmann::json& constraints) const;
    int ResolveVersion(const nlohmann::json& body) const;
    nlohmann::json PlayerLeaderboard(const std::string& statistic, int countVersions, CallContext& ctx);
    std::string SocialIdOfToken(const std::string& token, std::string* permissions = nullptr);
    std::string AvatarUrl(int avatar, const CallContext& ctx) const;
    std::string NewId(int hexDigits);
    nlohmann::json Login(const std::optional<Account>& found, bool create, const std::function<void(const Account&)>& onCreate,
                         CallContext& ctx);

    std::unique_ptr<httplib::Server> _http;
    BackendStore _store;
    BackendClock _clock;
    SimulatedWorld _world;
    bool _admin = false;
    int _port = 0;
    std::map<std::string, std::pair<bool, Handler>> _routes;
    std::mutex _injectLock;
    std::map<std::string, Injection> _injections;  // by path, "*" for every path
    std::mutex _idLock;
    uint64_t _idState = 0;
    struct CachedRanking {
        std::string statistic;
        std::string baseUrl;
        int version = 0;
        int64_t minute = 0;
        uint64_t writes = 0;
        RankingRows rows;
    };
    bool _cacheRankings = true;
    std::mutex _rankingLock;
    std::vector<CachedRanking> _rankings;  // a few weeks and names at most
};

}  // namespace backend

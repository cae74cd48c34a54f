/*
 * Serves a game backend as JSON over HTTP on the loopback address: logins, weekly statistics,
 * leaderboards, social profiles, cloud saves and optional admin calls. The constructor fills a
 * table from path to handler; one POST route parses the body, applies an injected fault if there
 * is one, and passes the request to Call, which checks the session and runs the handler. Handlers
 * refuse a request by throwing an ApiError. Leaderboards merge simulated players with stored
 * accounts into one sorted ranking, from which the calls cut their rows. Bind has to come before
 * Run. Requests may run on several threads, so injections, id state and cached rankings each have
 * a lock.
 */
#include "BackendServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <thread>

namespace backend {

using nlohmann::json;

namespace {

// Statistic refuses a name that is not in this set, and GetPlayerStatistics walks the set, so a
// name added here is accepted and reported at once.
const std::set<std::string> WeeklyNames = {"Weekly_Android", "Weekly_Dev"};

ApiError Bad(const std::string& error, const std::string& message, int http = 400) { return {http, error, message}; }

// A missing field yields a shared null, so callers treat it the same as an explicit null.
// Otherwise the result refers into `body` and must not outlive it.
const json& Member(const json& body, const char* name) {
    static const json null;
    auto it = body.find(name);
    return it == body.end() ? null : *it;
}

// Code points of valid UTF-8, or -1.
int CodePoints(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte gives the length of the sequence: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4
        // is 14, so three. A continuation byte such as 0x80 matches no case and gives 0, which is
        // refused below.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Also refuses a sequence cut off by the end of the text, before the inner loop could read
        // past it.
        if (len == 0 || i + len > s.size()) return -1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return -1;
        i += len;
        ++n;
    }
    return n;
}

// `required` only asks for the field to be present: an empty text still passes, so callers that
// need content check for it themselves. The limit counts bytes, not characters.
std::string Text(const json& body, const char* name, size_t maxBytes, bool required = true) {
    const json& v = Member(body, name);
    if (v.is_null()) {
        if (required) throw Bad("InvalidParams", std::string(name) + " is missing");
        return {};
    }
    if (!v.is_string()) throw Bad("InvalidParams", std::string(name) + " is not a text");
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() > maxBytes) throw Bad("InvalidParams", std::string(name) + " is too long");
    if (CodePoints(s) < 0) throw Bad("InvalidParams", std::string(name) + " is not UTF-8");
    return s;
}

// Missing or null counts as false; a number or a text such as "true" is refused rather than
// converted.
bool Flag(const json& body, const char* name) {
    const json& v = Member(body, name);
    if (v.is_null()) return false;
    if (!v.is_boolean()) throw Bad("InvalidParams", std::string(name) + " is not a flag");
    return v.get<bool>();
}

// The fallback is returned without a range check, so it may lie outside `lo`..`hi`; calls that
// pass `required` never use it.
int Int(const json& body, const char* name, int lo, int hi, int fallback, bool required = false) {
    const json& v = Member(body, name);
    if (v.is_null()) {
        if (required) throw Bad("InvalidParams", std::string(name) + " is missing");
        return fallback;
    }
    if (!v.is_number_integer()) throw Bad("InvalidParams", std::string(name) + " is not a whole number");
    // Compared as 64 bits before narrowing: 4294967297 is refused as out of range, where a plain
    // int could have wrapped to 1.
    auto n = v.get<int64_t>();
    if (n < lo || n > hi) throw Bad("InvalidParams", std::string(name) + " is out of range");
    return int(n);
}

std::string Statistic(const json& body, const char* name = "StatisticName") {
    std::string s = Text(body, name, 64);
    if (!WeeklyNames.count(s)) throw Bad("StatisticNotFound", "unknown statistic");
    return s;
}

std::string StatusText(int http) {
    switch (http) {
        case 200: return "OK";
        case 401: return "Unauthorized";
        case 404: return "NotFound";
        case 413: return "PayloadTooLarge";
        case 500: return "InternalServerError";
        default: return "BadRequest";
    }
}

json ErrorBody(const ApiError& e) {
    // The numeric code follows from the HTTP status alone (404 gives 1404), so two different
    // refusals with status 400 are told apart by `error`.
    return json{{"code", e.http}, {"status", StatusText(e.http)}, {"error", e.error}, {"errorCode", 1000 + e.http},
                {"errorMessage", e.message}};
}

}  // namespace

BackendServer::BackendServer(const std::string& dataDir, bool admin, bool cacheRankings)
    : _http(std::make_unique<httplib::Server>()), _store(dataDir), _admin(admin), _cacheRankings(cacheRankings) {
    std::random_device rd;
    // Starting point for NewId. It differs from run to run because accounts and sessions of
    // earlier runs may still be in the store under their old ids.
    _idState = (uint64_t(rd()) << 32) ^ rd() ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    if (_store.ok()) {
        // Restores the offset saved by /Admin/AdvanceClock, so that the current week does not fall
        // back after a restart. This happens even when the admin calls are switched off.
        if (auto offset = _store.Meta("clock_offset")) _clock.SetOffset(std::atoll(offset->c_str()));
    }
    // The route table is read without a lock while requests are served, so it has to be complete
    // before Run.
    RegisterClient();
    RegisterSocial();
    RegisterCloud();
    if (_admin) RegisterAdmin();

    _http->set_payload_max_length(MaxRequestBytes);
    _http->set_read_timeout(5, 0);
    _http->set_write_timeout(5, 0);
    // The pattern takes every POST path; Call answers the unknown ones, so they get the same JSON
    // error form as other refusals.
    _http->Post(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        json answer;
        int status = 200;
        json body;
        try {
            body = json::parse(req.body);
        } catch (...) {
            // A body that cannot be parsed becomes null and is refused further down. Going on from
            // here lets injected latency and spoiled answers apply to bad requests too.
            body = json();
        }
        Injection inj;
        {
            // Held only for the lookup. The sleep comes after the lock is released, so a slow path
            // does not hold up requests to others.
            std::lock_guard g(_injectLock);
            // An injection for the exact path wins over the "*" one, and only the one that matched
            // is counted down.
            for (const char* key : {req.path.c_str(), "*"}) {
                auto it = _injections.find(key);
                if (it == _injections.end()) continue;
                // Copied first, because the next line may erase the entry.
                inj = it->second;
                // A count of 2 serves two requests and then the entry is gone. A count of 0 or -1
                // is not counted down and stays until it is replaced or cleared.
                if (it->second.count > 0 && --it->second.count == 0) _injections.erase(it);
                break;
            }
        }
        if (inj.latencyMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(inj.latencyMs));
        if (!body.is_object()) {
            answer = ErrorBody(Bad("InvalidRequest", "the body is not a JSON object"));
        } else if (inj.fault == "error") {
            // Call is skipped here, so an injected error leaves the store unchanged. The faults
            // applied to the text further down come after the handler has run, so its writes stand
            // although the client gets a spoiled answer.
            answer = ErrorBody(Bad("ServiceUnavailable", "injected failure", 500));
        } else {
            answer = Call(req.path, body, req.get_header_value("X-Authorization"));
        }
        status = answer.value("code", 200);
        // Invalid UTF-8 in a value is replaced; the default handler would throw, and this line is
        // outside the try block of Call.
        std::string text = answer.dump(-1, ' ', false, json::error_handler_t::replace);
        // Only the body is spoiled from here on; the HTTP status stays that of the real answer.
        // The oversized form puts 4 MiB of spaces in front, which is still valid JSON, so it tests
        // a size limit rather than a parser.
        if (inj.fault == "truncated") text = text.substr(0, text.size() / 2);
        else if (inj.fault == "garbage") text = "\x01\x02<html>not json";
        else if (inj.fault == "form") text = R"({"code":200,"status":"OK","data":[1,2,3]})";
        else if (inj.fault == "oversized") text = std::string(4 << 20, ' ') + text;
        res.status = status;
        res.set_content(text, "application/json");
        std::fprintf(stderr, "backend -> %s -> %d\n", req.path.c_str(), status);
    });
    // Anything else (a GET, an unknown method) is refused by the library with its own status.
}

// Defined here because the unique_ptr needs the complete httplib::Server type to delete it.
BackendServer::~BackendServer() = default;

// Port 0 lets the system choose a free port. The result is the port in use, or -1 when the
// requested one cannot be bound. Call builds the base URL of the avatar links from the stored
// value.
int BackendServer::Bind(int port) {
    if (port == 0) _port = _http->bind_to_any_port("127.0.0.1");
    else _port = _http->bind_to_port("127.0.0.1", port) ? port : -1;
    return _port;
}

// Blocks the calling thread until Stop is called, which therefore has to come from another thread.
void BackendServer::Run() { _http->listen_after_bind(); }
void BackendServer::Stop() { _http->stop(); }

void BackendServer::Route(const std::string& path, bool needsSession, Handler h) {
    _routes[path] = {needsSession, std::move(h)};
}

// Turns the outcome of a handler into the answer envelope: data on success, the handler's own
// error for an ApiError, and status 500 for other standard exceptions. It works without an HTTP
// request, as it takes only the path, the body and the ticket.
json BackendServer::Call(const std::string& path, const json& body, const std::string& ticket) {
    try {
        auto it = _routes.find(path);
        // The order decides which error wins: an unknown path gives 404 even when the store is
        // closed, and the store is checked before the session because the session is looked up in
        // it.
        if (it == _routes.end()) throw Bad("APINotFound", "no such call", 404);
        if (!_store.ok()) throw Bad("ServiceUnavailable", "the store is not open", 500);
        CallContext ctx;
        ctx.baseUrl = "http://127.0.0.1:" + std::to_string(_port);
        if (it->second.first) {
            // An empty or overlong ticket counts as no session, without asking the store.
            auto account = ticket.empty() || ticket.size() > 128 ? std::nullopt : _store.SessionAccount(ticket);
            if (!account) throw Bad("NotAuthenticated", "no valid session", 401);
            ctx.accountId = *account;
        }
        json data = it->second.second(body, ctx);
        return json{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
    } catch (const ApiError& e) {
        return ErrorBody(e);
    } catch (const std::exception& e) {
        return ErrorBody(Bad("InternalError", e.what(), 500));
    }
}

// Each round of mixing adds 16 hex digits. For 40 digits three rounds give 48, and the last 8 are
// cut off. The lock keeps two requests from drawing from the same state.
std::string BackendServer::NewId(int hexDigits) {
    std::lock_guard g(_idLock);
    std::string out;
    while (int(out.size()) < hexDigits) {
        _idState = SimulatedWorld::Mix(_idState);
        // 16 digits and the closing zero byte.
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(_idState));
        out += buf;
    }
    return out.substr(0, size_t(hexDigits));
}

// Numbers from 0 down mean no picture. The empty result is also what /Social/Graph uses to report
// a silhouette.
std::string BackendServer::AvatarUrl(int avatar, const CallContext& ctx) const {
    return avatar <= 0 ? std::string() : ctx.baseUrl + "/avatars/" + std::to_string(avatar);
}

// Resolves an access token to the social id it was issued for and throws when it is missing, too
// long, unknown or expired. `permissions` may be null.
std::string BackendServer::SocialIdOfToken(const std::string& token, std::string* permissions) {
    if (token.empty() || token.size() > 256) throw Bad("InvalidFacebookToken", "no token");
    auto t = _store.Token(token);
    if (!t) throw Bad("InvalidFacebookToken", "unknown token");
    // A token is already expired in the second it names. The time is the backend's own, so
    // advancing the clock also ages tokens.
    if (t->expires <= _clock.Now()) throw Bad("InvalidFacebookToken", "the token expired");
    if (permissions) *permissions = t->permissions;
    return t->socialId;
}

// Shared end of both logins. An existing account is used as it is; a new one is made only if the
// client asked for it. `onCreate` then ties the device or social id to the new account, without
// which the next login would not find it again.
json BackendServer::Login(const std::optional<Account>& found, bool create,
                          const std::function<void(const Account&)>& onCreate, CallContext& ctx) {
    bool made = false;
    Account account;
    if (found) {
        account = *found;
    } else {
        if (!create) throw Bad("AccountNotFound", "no account for this login");
        account = _store.CreateAccount(NewId(16), _clock.Now());
        onCreate(account);
        made = true;
    }
    // The ticket has to stay within the 128 characters that Call accepts.
    std::string ticket = NewId(32) + "-" + account.id;
    _store.PutSession(ticket, account.id, _clock.Now());
    ctx.accountId = account.id;
    return json{{"PlayFabId", account.id}, {"SessionTicket", ticket}, {"NewlyCreated", made}};
}

void BackendServer::RegisterClient() {
    Route("/Client/LoginWithAndroidDeviceID", false, [this](const json& b, CallContext& ctx) {
        std::string device = Text(b, "AndroidDeviceId", 128);
        if (device.empty()) throw Bad("InvalidParams", "AndroidDeviceId is empty");
        // Checked for its form only; the value is not used.
        Text(b, "TitleId", 64, false);
        return Login(_store.FindByDevice(device), Flag(b, "CreateAccount"),
                     [&](const Account& a) { _store.LinkDevice(device, a.id); }, ctx);
    });
    Route("/Client/LoginWithFacebook", false, [this](const json& b, CallContext& ctx) {
        std::string social = SocialIdOfToken(Text(b, "AccessToken", 256));
        Text(b, "TitleId", 64, false);
        return Login(_store.FindBySocial(social), Flag(b, "CreateAccount"),
                     [&](const Account& a) { _store.LinkSocial(a.id, social); }, ctx);
    });
    Route("/Client/LinkFacebookAccount", true, [this](const json& b, CallContext& ctx) {
        std::string social = SocialIdOfToken(Text(b, "AccessToken", 256));
        bool force = Flag(b, "ForceLink");
        auto self = _store.FindAccount(ctx.accountId);
        // Linking the same social login again passes. A different one is refused even with
        // ForceLink, so the old one has to be unlinked first.
        if (self && !self->socialId.empty() && self->socialId != social)
            throw Bad("AccountAlreadyLinked", "this account has another social login linked");
        auto owner = _store.FindBySocial(social);
        // ForceLink matters only here, when another account already holds the social login.
        if (owner && owner->id != ctx.accountId && !force)
            throw Bad("LinkedAccountAlreadyClaimed", "the social login belongs to another account");
        _store.LinkSocial(ctx.accountId, social);
        return json::object();
    });
    Route("/Client/LinkAndroidDeviceID", true, [this](const json& b, CallContext& ctx) {
        std::string device = Text(b, "AndroidDeviceId", 128);
        if (device.empty()) throw Bad("InvalidParams", "AndroidDeviceId is empty");
        auto owner = _store.FindByDevice(device);
        if (owner && owner->id != ctx.accountId && !Flag(b, "ForceLink"))
            throw Bad("LinkedDeviceAlreadyClaimed", "the device belongs to another account");
        _store.LinkDevice(device, ctx.accountId);
        return json::object();
    });
    Route("/Client/UnlinkFacebookAccount", true, [this](const json&, CallContext& ctx) {
        auto self = _store.FindAccount(ctx.accountId);
        if (!self || self->socialId.empty()) throw Bad("AccountNotLinked", "no social login is linked");
        _store.UnlinkSocial(ctx.accountId);
        return json::object();
    });
    Route("/Client/GetAccountInfo", true, [this](const json&, CallContext& ctx) {
        auto a = _store.FindAccount(ctx.accountId);
        if (!a) throw Bad("AccountNotFound", "no account");
        json info{{"PlayFabId", a->id},
                  {"Created", a->created},
                  {"TitleInfo", {{"DisplayName", a->displayName}, {"AvatarUrl", a->avatarUrl}}}};
        // The field is left out when nothing is linked, so its presence tells the client about the
        // link.
        if (!a->socialId.empty()) info["FacebookInfo"] = {{"FacebookId", a->socialId}};
        return json{{"AccountInfo", info}};
    });
    Route("/Client/UpdateUserTitleDisplayName", true, [this](const json& b, CallContext& ctx) {
        std::string name = Text(b, "DisplayName", 200);
        // The limit that counts is in characters: 25 characters of four bytes are 100 bytes, well
        // within the 200 that Text allows.
        int n = CodePoints(name);
        if (n < 1 || n > 25) throw Bad("InvalidParams", "a display name has 1 to 25 characters of UTF-8");
        _store.SetDisplayName(ctx.accountId, name);
        return json{{"DisplayName", name}};
    });
    Route("/Client/UpdateAvatarUrl", true, [this](const json& b, CallContext& ctx) {
        std::string url = Text(b, "ImageUrl", 1024);
        if (CodePoints(url) < 0) throw Bad("InvalidParams", "ImageUrl is not UTF-8");
        _store.SetAvatarUrl(ctx.accountId, url);
        return json::object();
    });
    Route("/Client/GetUserInventory", true, [](const json&, CallContext&) {
        return json{{"Inventory", json::array()}, {"VirtualCurrency", json::object()}};
    });
    // The inventory is always reported as empty, so a well-formed request ends in NoRemainingUses.
    // The fields are checked first, so a malformed one still gets InvalidParams.
    Route("/Client/ConsumeItem", true, [](const json& b, CallContext&) -> json {
        Text(b, "ItemInstanceId", 64);
        Int(b, "ConsumeCount", 1, 1000000, 0, true);
        throw Bad("NoRemainingUses", "no such item");
    });
    // Both event calls share one handler, which checks the event and answers with a new id; the
    // event itself is not stored.
    for (const char* path : {"/Client/WriteTitleEvent", "/Client/WritePlayerEvent"}) {
        Route(path, true, [this](const json& b, CallContext&) {
            Text(b, "EventName", 64);
            const json& body = Member(b, "Body");
            if (!body.is_null() && !body.is_object()) throw Bad("InvalidParams", "Body is not an object");
            return json{{"EventId", NewId(16)}};
        });
    }
    Route("/Client/UpdatePlayerStatistics", true, [this](const json& b, CallContext& ctx) {
        const json& list = Member(b, "Statistics");
        if (!list.is_array() || list.empty() || list.size() > 10) throw Bad("InvalidParams", "Statistics is not a list of 1 to 10");
        std::vector<std::pair<std::string, int>> updates;
        // The whole list is checked before the first update is stored, so a bad entry in the
        // middle does not leave the earlier ones written.
        for (const json& u : list) {
            if (!u.is_object()) throw Bad("InvalidParams", "a statistic update is not an object");
            updates.emplace_back(Statistic(u), Int(u, "Value", 1, MaxIncrement, 0, true));
        }
        // Read once, so that the updates of one request land in the same week even if the week
        // turns meanwhile.
        int version = _clock.Version();
        for (auto& [name, value] : updates) _store.AddStat(ctx.accountId, name, version, value);
        return json::object();
    });
    Route("/Client/GetPlayerStatistics", true, [this](const json&, CallContext& ctx) {
        json out = json::array();
        int version = _clock.Version();
        // A statistic with no value this week is left out rather than reported as 0.
        for (const std::string& name : WeeklyNames)
            if (auto v = _store.Stat(ctx.accountId, name, version))
                out.push_back({{"StatisticName", name}, {"Value", *v}, {"Version", version}});
        return json{{"Statistics", out}};
    });
    Route("/Client/GetLeaderboard", true, [this](const json& b, CallContext& ctx) {
        std::string name = Statistic(b);
        int count = Int(b, "MaxResultsCount", 1, MaxRows, 10);
        int start = Int(b, "StartPosition", 0, 1000000, 0);
        int version = ResolveVersion(b);
        // The temporary shared pointer lives until the end of this statement, which keeps the rows
        // alive while the answer is built from them.
        return LeaderboardResult(*Ranking(name, version, ctx), size_t(start), size_t(count), version,
                                 Member(b, "ProfileConstraints"));
    });
    Route("/Client/GetLeaderboardAroundPlayer", true, [this](const json& b, CallContext& ctx) {
        std::string name = Statistic(b);
        int count = Int(b, "MaxResultsCount", 1, MaxRows, 10);
        int version = ResolveVersion(b);
        return AroundPlayer(*Ranking(name, version, ctx), ctx, count, version, Member(b, "ProfileConstraints"));
    });
    Route("/Client/GetFriendLeaderboard", true, [this](const json& b, CallContext& ctx) {
        std::string name = Statistic(b);
        int count = Int(b, "MaxResultsCount", 1, MaxRows, 10);
        int start = Int(b, "StartPosition", 0, 1000000, 0);
        int version = ResolveVersion(b);
        auto all = Ranking(name, version, ctx);
        std::vector<Entry> rows;
        // The rows are cut down before they are numbered, so positions count among friends: a
        // player ranked 40th overall can be at position 0 here.
        if (Flag(b, "IncludeFacebookFriends")) rows = FriendsOf(*all, ctx);
        else
            for (auto& e : *all)
                if (e.id == ctx.accountId) rows.push_back(e);
        return LeaderboardResult(rows, size_t(start), size_t(count), version, Member(b, "ProfileConstraints"));
    });
    Route("/Client/GetFriendLeaderboardAroundPlayer", true, [this](const json& b, CallContext& ctx) {
        std::string name = Statistic(b);
        int count = Int(b, "MaxResultsCount", 1, MaxRows, 10);
        int version = ResolveVersion(b);
        auto all = Ranking(name, version, ctx);
        auto rows = Flag(b, "IncludeFacebookFriends") ? FriendsOf(*all, ctx) : std::vector<Entry>{};
        return AroundPlayer(rows, ctx, count, version, Member(b, "ProfileConstraints"));
    });
    Route("/Client/ExecuteCloudScript", true, [this](const json& b, CallContext& ctx) {
        std::string fn = Text(b, "FunctionName", 64);
        const json& args = Member(b, "FunctionParameter");
        if (!args.is_object()) throw Bad("InvalidParams", "FunctionParameter is not an object");
        json result;
        // The script calls reuse the same checks and rankings as the plain calls, but their field
        // names start with a small letter.
        if (fn == "getLeaderboard") {
            std::string name = Statistic(args, "statisticName");
            int count = Int(args, "maxResultsCount", 1, MaxRows, 10);
            const json& v = Member(args, "version");
            // Same rule as ResolveVersion, which looks for the capitalised name and so cannot be
            // used here.
            int version = v.is_null() ? _clock.Version() : Int(args, "version", 0, _clock.Version(), 0);
            result = LeaderboardResult(*Ranking(name, version, ctx), 0, size_t(count), version,
                                       Member(args, "profileConstraints"));
        } else if (fn == "getPlayerLeaderboard") {
            result = PlayerLeaderboard(Statistic(args, "statisticName"), Int(args, "countVersions", 1, 10, 2), ctx);
        } else if (fn == "clearPlayerStatistic") {
            _store.ClearStat(ctx.accountId, Statistic(args, "statisticName"), _clock.Version());
            result = json::object();
        } else {
            throw Bad("CloudScriptNotFound", "no such cloud script");
        }
        return json{{"FunctionName", fn}, {"FunctionResult", result}};
    });
}

// No version means the current week. Past weeks down to 0 may be asked for; a future one is
// refused.
int BackendServer::ResolveVersion(const json& body) const {
    const json& v = Member(body, "Version");
    if (v.is_null()) return _clock.Version();
    return Int(body, "Version", 0, _clock.Version(), 0);
}

// The rows are shared and constant, so a caller can go on reading its ranking while another
// request replaces the cached one. Without caching, each call ranks anew with the exact time.
BackendServer::RankingRows BackendServer::Ranking(const std::string& statistic, int version, const CallContext& ctx) {
    if (!_cacheRankings)
        return std::make_shared<const std::vector<Entry>>(RankAll(statistic, version, _clock.WeekFraction(version), ctx));
    // The simulated points move once a minute; the real ones with every write to the store.
    const int64_t minute = _clock.Now() / 60;
    // Read before the rows are built: a write that lands during the build leaves the older count
    // on the entry, so the next call builds it again.
    const uint64_t writes = _store.Writes();
    // Held through the build as well, so parallel requests for the same ranking wait and share one
    // result instead of each sorting it.
    std::lock_guard g(_rankingLock);
    for (auto& c : _rankings)
        if (c.version == version && c.statistic == statistic && c.baseUrl == ctx.baseUrl) {
            // A stale entry is rebuilt in place. The time is rounded down to the minute, so at
            // second 125 the minute is 2 and the points are those of second 120, the same for
            // every request within that minute.
            if (c.minute != minute || c.writes != writes) {
                c.rows = std::make_shared<const std::vector<Entry>>(
                    RankAll(statistic, version, BackendClock::WeekFractionAt(version, minute * 60), ctx));
                c.minute = minute;
                c.writes = writes;
            }
            return c.rows;
        }
    // Drops the entry that was added first, not the one used least recently. The base URL is part
    // of the key because the rows contain finished avatar links.
    if (_rankings.size() >= 8) _rankings.erase(_rankings.begin());
    CachedRanking c{statistic, ctx.baseUrl, version, minute, writes,
                    std::make_shared<const std::vector<Entry>>(
                        RankAll(statistic, version, BackendClock::WeekFractionAt(version, minute * 60), ctx))};
    _rankings.push_back(c);
    return c.rows;
}

// Gathers one row for each simulated player, with points computed from the week and its elapsed
// fraction, and one for each stored statistic of that week, then sorts them together. Accounts
// without a stored value get no row; callers handle that case.
std::vector<BackendServer::Entry> BackendServer::RankAll(const std::string& statistic, int version, double fraction,
                                                         const CallContext& ctx) {
    std::vector<Entry> rows;
    rows.reserve(SimulatedWorld::PlayerCount + 16);
    for (const auto& p : _world.Players()) {
        Entry e;
        e.id = p.id;
        e.name = p.name;
        e.avatarUrl = AvatarUrl(p.avatar, ctx);
        e.socialId = p.socialId;
        e.hasProfile = p.hasProfile;
        e.value = SimulatedWorld::Score(p, version, fraction);
        rows.push_back(std::move(e));
    }
    // Loaded once into a map, so that names and pictures need no separate store query for each
    // row.
    std::map<std::string, Account> accounts;
    for (auto& a : _store.AllAccounts()) accounts[a.id] = a;
    for (const StatRow& s : _store.Stats(statistic, version)) {
        Entry e;
        e.id = s.accountId;
        e.value = s.value;
        // A value whose account is not found still ranks, only without a name or picture.
        if (auto it = accounts.find(s.accountId); it != accounts.end()) {
            e.name = it->second.displayName;
            e.avatarUrl = it->second.avatarUrl;
            e.socialId = it->second.socialId;
        }
        rows.push_back(std::move(e));
    }
    std::sort(rows.begin(), rows.end(), [](const Entry& a, const Entry& b) {
        // Equal points are ordered by id. The sort is not stable by itself, and without a fixed
        // order tied players could change places between two pages. B with 50, A with 50 and C
        // with 70 come out as C, A, B.
        return a.value != b.value ? a.value > b.value : a.id < b.id;
    });
    return rows;
}

// Keeps the caller and those whose social id is on the friend list of the caller's linked profile.
// The order of the ranking is kept, so the result needs no new sorting. Without a linked login
// only the caller's own row remains.
std::vector<BackendServer::Entry> BackendServer::FriendsOf(const std::vector<Entry>& ranking, const CallContext& ctx) {
    std::set<std::string> friends;
    if (auto self = _store.FindAccount(ctx.accountId); self && !self->socialId.empty())
        if (const SocialProfile* p = _world.FindProfileBySocialId(self->socialId))
            friends.insert(p->friends.begin(), p->friends.end());
    std::vector<Entry> out;
    for (const Entry& e : ranking)
        if (e.id == ctx.accountId || (!e.socialId.empty() && friends.count(e.socialId))) out.push_back(e);
    return out;
}

// The constraints shape only the nested profile; the name on the row itself is sent regardless.
// Missing constraints show both name and picture, and an entry without a profile gets no Profile
// field at all.
json BackendServer::EntryJson(const Entry& e, int position, const json& constraints) const {
    bool showName = !constraints.is_object() || constraints.value("ShowDisplayName", true);
    bool showAvatar = !constraints.is_object() || constraints.value("ShowAvatarUrl", true);
    json row{{"PlayFabId", e.id}, {"Position", position}, {"StatValue", e.value}, {"DisplayName", e.name}};
    if (e.hasProfile) {
        json profile{{"PlayerId", e.id}};
        if (showName) profile["DisplayName"] = e.name;
        if (showAvatar) profile["AvatarUrl"] = e.avatarUrl;
        row["Profile"] = profile;
    }
    return row;
}

json BackendServer::LeaderboardResult(const std::vector<Entry>& rows, size_t start, size_t count, int version,
                                      const json& constraints) const {
    json list = json::array();
    // The position is the index in `rows`, counted from 0: start 20 and count 3 give 20, 21 and
    // 22. A start past the end gives an empty list.
    for (size_t i = start; i < rows.size() && i < start + count; ++i) list.push_back(EntryJson(rows[i], int(i), constraints));
    // The reset is the start of the week after the requested one, so for a past week it lies in
    // the past.
    return json{{"Leaderboard", list}, {"NextReset", BackendClock::WeekStart(version + 1)}, {"Version", version}};
}

json BackendServer::AroundPlayer(const std::vector<Entry>& rows, const CallContext& ctx, int count, int version,
                                 const json& constraints) const {
    // The size of the list stands for "not found", as no index can reach it.
    size_t self = rows.size();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == ctx.accountId) self = i;
    if (self == rows.size()) {
        // A player with no points this week stands after everyone else.
        json list = json::array();
        Entry e;
        e.id = ctx.accountId;
        if (auto a = const_cast<BackendStore&>(_store).FindAccount(ctx.accountId)) {
            e.name = a->displayName;
            e.avatarUrl = a->avatarUrl;
        }
        // The position is one past the last index. The player comes back alone, without
        // neighbours, whatever `count` asks for.
        list.push_back(EntryJson(e, int(rows.size()), constraints));
        return json{{"Leaderboard", list}, {"NextReset", BackendClock::WeekStart(version + 1)}, {"Version", version}};
    }
    // With count 10 a player at 12 gets rows 7 to 16, and one at 3 gets 0 to 9. Near the end the
    // window is not moved back: at 99 of 100 rows it holds only 94 to 99.
    size_t half = size_t(count) / 2;
    size_t start = self > half ? self - half : 0;
    return LeaderboardResult(rows, start, size_t(count), version, constraints);
}

// Lists the player's position and points week by week, newest first, for up to `countVersions`
// weeks and not beyond week 0. Each week needs its own full ranking, since a position follows from
// everyone's points.
json BackendServer::PlayerLeaderboard(const std::string& statistic, int countVersions, CallContext& ctx) {
    auto a = _store.FindAccount(ctx.accountId);
    if (!a) throw Bad("AccountNotFound", "no account");
    int current = _clock.Version();
    json stats = json::array();
    for (int k = 0; k < countVersions && current - k >= 0; ++k) {
        int version = current - k;
        auto ranking = Ranking(statistic, version, ctx);
        const std::vector<Entry>& rows = *ranking;
        size_t self = rows.size();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == ctx.accountId) self = i;
        // The first earlier week without points ends the list. Points this week and two weeks ago
        // but none last week therefore give a single row.
        if (self == rows.size()) {
            // The current week always has the player's entry; an earlier week only with points.
            if (k > 0) break;
            stats.push_back({{"Position", int(rows.size())}, {"StatValue", 0}, {"Version", version}});
        } else {
            stats.push_back({{"Position", int(self)}, {"StatValue", rows[self].value}, {"Version", version}});
        }
    }
    return json{{"PlayFabId", a->id},
                {"PlayerProfile", {{"PlayerId", a->id}, {"DisplayName", a->displayName}, {"AvatarUrl", a->avatarUrl}}},
                {"ResetTime", BackendClock::WeekStart(current + 1)},
                {"Stats", stats}};
}

void BackendServer::RegisterSocial() {
    // The social calls need no session. Those that act for a user take an access token instead,
    // which /Social/Login hands out.
    Route("/Social/Profiles", false, [this](const json&, CallContext& ctx) {
        json list = json::array();
        for (const auto& p : _world.Profiles())
            list.push_back({{"Key", p.key}, {"Name", p.firstName + " " + p.lastName}, {"Avatar", AvatarUrl(p.avatar, ctx)}});
        return json{{"Profiles", list}};
    });
    Route("/Social/Login", false, [this](const json& b, CallContext&) {
        const SocialProfile* p = _world.FindProfile(Text(b, "Profile", 64));
        if (!p) throw Bad("UnknownProfile", "no such profile");
        const json& perms = Member(b, "Permissions");
        if (!perms.is_array() || perms.size() > 16) throw Bad("InvalidParams", "Permissions is not a list");
        std::string joined;
        json granted = json::array();
        for (const json& x : perms) {
            if (!x.is_string() || x.get_ref<const std::string&>().size() > 64) throw Bad("InvalidParams", "a permission is not a text");
            // The store keeps the permissions as one text, such as "email,friends", while the
            // answer returns them as a list.
            joined += (joined.empty() ? "" : ",") + x.get<std::string>();
            granted.push_back(x);
        }
        // 44 characters in all, within the 256 that the calls taking a token accept.
        std::string token = "tok-" + NewId(40);
        int64_t expires = _clock.Now() + TokenLifetime;
        _store.PutToken(token, {p->socialId, joined, expires});
        return json{{"AccessToken", token}, {"UserId", p->socialId}, {"Expires", expires}, {"Permissions", granted}};
    });
    Route("/Social/Graph", false, [this](const json& b, CallContext& ctx) {
        std::string social = SocialIdOfToken(Text(b, "AccessToken", 256));
        std::string path = Text(b, "Path", 64);
        // A token opens only its own user, named either as "me" or by the social id.
        if (path != "me" && path != social) throw Bad("OAuthException", "not allowed to read that user");
        const SocialProfile* p = _world.FindProfileBySocialId(social);
        if (!p) throw Bad("OAuthException", "no such user");
        std::string url = AvatarUrl(p->avatar, ctx);
        return json{{"id", p->socialId},
                    {"name", p->firstName + " " + p->lastName},
                    {"first_name", p->firstName},
                    {"last_name", p->lastName},
                    {"email", p->email},
                    {"picture", {{"data", {{"url", url}, {"height", 100}, {"width", 100}, {"is_silhouette", url.empty()}}}}}};
    });
    Route("/Social/Friends", false, [this](const json& b, CallContext&) {
        std::string social = SocialIdOfToken(Text(b, "AccessToken", 256));
        const SocialProfile* p = _world.FindProfileBySocialId(social);
        // A user without a profile gets an empty list here, where /Social/Graph answers with an
        // error.
        return json{{"Friends", p ? json(p->friends) : json::array()}};
    });
    // An invitation or a gift to friends: checked and numbered; nobody receives it here.
    Route("/Social/AppRequest", false, [this](const json& b, CallContext&) {
        // Called only for its checks: it throws on a bad token, and the social id is not needed.
        SocialIdOfToken(Text(b, "AccessToken", 256));
        if (Text(b, "Message", 256).empty()) throw Bad("InvalidParams", "Message is empty");
        Text(b, "ObjectId", 64, false);
        return json{{"Request", "req-" + NewId(16)}};
    });
}

void BackendServer::RegisterCloud() {
    Route("/Cloud/LoadGame", true, [this](const json&, CallContext& ctx) {
        auto data = _store.CloudData(ctx.accountId);
        // Null means that nothing was saved yet, which the client can tell apart from a save that
        // is an empty text.
        return json{{"Data", data ? json(*data) : json()}};
    });
    Route("/Cloud/SaveGame", true, [this](const json& b, CallContext& ctx) {
        // The save is kept as plain text without looking inside; it has to be UTF-8 and at most
        // 16384 bytes.
        std::string data = Text(b, "Data", 16 * 1024);
        _store.SetCloudData(ctx.accountId, data);
        return json::object();
    });
}

void BackendServer::RegisterAdmin() {
    Route("/Admin/AdvanceClock", false, [this](const json& b, CallContext&) {
        const json& days = Member(b, "Days");
        // Fractions are allowed: 0.5 days move the clock by 43200 seconds. Negative values are
        // refused, so this call cannot turn the clock back.
        if (!days.is_number() || days.get<double>() < 0 || days.get<double>() > 3650) throw Bad("InvalidParams", "Days");
        _clock.Advance(int64_t(days.get<double>() * 86400));
        // Stores the total offset and not this step, as repeated calls add up.
        _store.SetMeta("clock_offset", std::to_string(_clock.Offset()));
        return json{{"Now", _clock.Now()}, {"Version", _clock.Version()}};
    });
    Route("/Admin/Inject", false, [this](const json& b, CallContext&) {
        Injection inj;
        inj.latencyMs = Int(b, "LatencyMs", 0, 60000, 0);
        // Without a fault only the latency applies.
        inj.fault = Text(b, "Fault", 16, false);
        static const std::set<std::string> faults = {"", "error", "truncated", "garbage", "form", "oversized"};
        if (!faults.count(inj.fault)) throw Bad("InvalidParams", "Fault");
        inj.count = Int(b, "Count", -1, 1000, -1);
        std::string path = Text(b, "Path", 128, false);
        std::lock_guard g(_injectLock);
        // There is one injection per path; a new one replaces the old together with its remaining
        // count. Without a path it covers every POST call that has no injection of its own, admin
        // calls included.
        _injections[path.empty() ? "*" : path] = inj;
        return json::object();
    });
    Route("/Admin/ClearInjections", false, [this](const json&, CallContext&) {
        std::lock_guard g(_injectLock);
        _injections.clear();
        return json::object();
    });
    Route("/Admin/Now", false, [this](const json&, CallContext&) {
        return json{{"Now", _clock.Now()}, {"Version", _clock.Version()}};
    });
}

}  // namespace backend

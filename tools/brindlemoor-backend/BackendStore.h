#pragma once
// The backend's data: accounts with their device and social ids, session tickets, weekly
// statistics (one row per account, name and week; old weeks are kept), the cloud slot and the
// social stand-in's tokens, in one SQLite file. A file that cannot be opened or fails its check is
// moved aside (kept) and a fresh one made. Calls are serialised by one lock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace backend {

struct Account {
    std::string id;
    std::string displayName;
    std::string avatarUrl;
    std::string socialId;  // empty when none is linked
    int64_t created = 0;
};

struct StatRow {
    std::string accountId;
    int value = 0;
};

struct SocialToken {
    std::string socialId;
    std::string permissions;  // comma separated
    int64_t expires = 0;
};

class BackendStore {
public:
    // Opens (or makes) `dir`/backend.db; the folder is made when missing.
    explicit BackendStore(const std::string& dir);
    ~BackendStore();
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    bool ok() const { return _db != nullptr; }
    const std::string& movedAside() const { return _movedAside; }

    std::optional<Account> FindAccount(const std::string& id);
    std::optional<Account> FindByDevice(const std::string& deviceId);
    std::optional<Account> FindBySocial(const std::string& socialId);
    Account CreateAccount(const std::string& id, int64_t now);
    void LinkDevice(const std::string& deviceId, const std::string& accountId);
    void LinkSocial(const std::string& accountId, const std::string& socialId);  // moves it from any other account
    void UnlinkSocial(const std::string& accountId);
    void SetDisplayName(const std::string& accountId, const std::string& name);
    void SetAvatarUrl(const std::string& accountId, const std::string& url);
    std::vector<Account> AllAccounts();

    void PutSession(const std::string& ticket, const std::string& accountId, int64_t now);
    std::optional<std::string> SessionAccount(const std::string& ticket);

    // Adds `delta` to the week's value (a missing row counts as 0) and answers the new value.
    int AddStat(const std::string& accountId, const std::string& name, int version, int delta);
    std::optional<int> Stat(const std::string& accountId, const std::string& name, int version);
    std::vector<StatRow> Stats(const std::string& name, int version);
    void ClearStat(const std::string& accountId, const std::string& name, int version);

    std::optional<std::string> CloudData(const std::string& accountId);
    void SetCloudData(const std::string& accountId, const std::string& data);

    void PutToken(const std::string& token, const SocialToken& t);
    std::optional<SocialToken> Token(const std::string& token);

    std::optional<std::string> Meta(const std::string& key);
    void SetMeta(const std::string& key, const std::string& value);
    // Counts the statements that may have changed the store, so what is read from it can be kept
    // until the next one.
    uint64_t Writes() const { return _writes.load(); }

private:
    bool Open(const std::string& path);
    void Exec(const char* sql);
    // Runs one statement with text/int bindings; `onRow` gets each row's columns as text.
    void Run(const char* sql, const std::vector<std::string>& args,
             const std::function<void(const std::vector<std::string>&)>& onRow = {});

    sqlite3* _db = nullptr;
    std::string _movedAside;
    std::recursive_mutex _lock;
    std::atomic<uint64_t> _writes{0};
};

}  // namespace backend

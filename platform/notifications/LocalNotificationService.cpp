/*
 * Keeps a list of planned notifications, mirrored in a JSON file, and delivers them when their
 * time has come. Open reads the list back, Schedule and CancelAll change it and rewrite the file,
 * and Poll, given the current time by its caller, passes the due ones to Deliver. Nothing fires by
 * itself: without Poll the list just waits. With an empty data folder everything stays in memory
 * and no file is read or written.
 */
#include "platform/notifications/LocalNotificationService.h"

#include "engine/json/JsonReader.h"
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace platform {

namespace fs = std::filesystem;

LocalNotificationService& LocalNotificationService::Current() {
    return engine::Runtime::Current().Service<LocalNotificationService>();
}

namespace {

nlohmann::json ToJson(const LocalNotification& n) {
    return {{"id", n.id},       {"type", n.type},           {"group", n.group},         {"title", n.title},
            {"body", n.body},   {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"time", n.deliveryUnixMs}};
}

// The icons may be absent. Another missing field, or one of the wrong type, gives false and may
// leave n half filled, so the caller drops it.
bool FromJson(const nlohmann::json& j, LocalNotification& n) {
    if (!j.is_object()) return false;
    try {
        n.id = j.at("id").get<int>();
        n.type = j.at("type").get<int>();
        n.group = j.at("group").get<std::string>();
        n.title = j.at("title").get<std::string>();
        n.body = j.at("body").get<std::string>();
        n.smallIcon = j.value("smallIcon", "");
        n.largeIcon = j.value("largeIcon", "");
        n.deliveryUnixMs = j.at("time").get<int64_t>();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The desktop's notification service, when this session has one.
void ShowOnDesktop(const LocalNotification& n) {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    std::vector<std::string> args = {"notify-send", "--app-name=Brindlemoor", n.title, n.body};
    std::vector<char*> argv;
    // posix_spawnp wants a null-terminated array of mutable pointers. They point into args, which
    // must not change before the call.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv.data(), environ) != 0) return;
    // Reaped without waiting: a second, later poll collects it.
    waitpid(pid, nullptr, WNOHANG);
}

}  // namespace

void LocalNotificationService::Open(const std::string& dataDir) {
    _dataDir = dataDir;
    // Cleared first, so a missing file does not leave entries from an earlier folder pending.
    _pending.clear();
    auto path = fs::path(dataDir) / PendingFileName;
    std::error_code ec;
    if (dataDir.empty() || !fs::is_regular_file(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string parseError;
    // Files above 1 << 20 = 1048576 bytes are not parsed; doc then stays null, fails the array
    // test and counts as unreadable.
    if (text.str().size() <= (1u << 20)) engine::JsonReader::TryParse(text.str(), doc, parseError);
    bool good = doc.is_array();
    std::vector<LocalNotification> read;
    if (good)
        for (const auto& j : doc) {
            LocalNotification n;
            if (!FromJson(j, n)) {
                // One bad entry rejects the whole file; those read before it are not kept.
                good = false;
                break;
            }
            read.push_back(std::move(n));
        }
    if (!good) {
        // Moved aside because the next SavePending would replace it; the time in the name tells
        // several such files apart.
        auto aside = path.string() + ".corrupt-" + std::to_string(std::time(nullptr));
        fs::rename(path, aside, ec);
        engine::Log::Warning("LocalNotificationService -> Open -> '{0}' cannot be read; moved to '{1}', none pending",
                             path.string(), aside);
        return;
    }
    _pending = std::move(read);
}

void LocalNotificationService::Initialize(const std::vector<std::string>& channelIds) {
    _channels = channelIds;
    _initialized = true;
}

void LocalNotificationService::SavePending() const {
    if (_dataDir.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : _pending) list.push_back(ToJson(n));
    auto path = fs::path(_dataDir) / PendingFileName;
    // The new list goes to a side file first, so the old one is not truncated while writing. The
    // inner block closes the stream, and so flushes it, before the rename.
    auto tmp = path.string() + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << list.dump();
        if (!out) {
            engine::Log::Warning("LocalNotificationService -> cannot write '{0}'", tmp);
            return;
        }
    }
    fs::rename(tmp, path, ec);
}

void LocalNotificationService::Schedule(const LocalNotification& n) {
    // Scheduling an id again replaces its earlier plan instead of adding a second one.
    _pending.erase(std::remove_if(_pending.begin(), _pending.end(), [&](const auto& p) { return p.id == n.id; }),
                   _pending.end());
    _pending.push_back(n);
    SavePending();
}

void LocalNotificationService::CancelAll() {
    if (_pending.empty()) return;
    _pending.clear();
    SavePending();
}

// Forgets only the last delivered notification; pending ones and the delivered ids stay.
void LocalNotificationService::DismissAll() { _last.reset(); }

void LocalNotificationService::Deliver(const LocalNotification& n) {
    engine::Log::Info("LocalNotificationService -> Deliver -> Id = {0} -> {1}", n.id, n.title);
    if (!_dataDir.empty()) {
        std::ofstream out(fs::path(_dataDir) / DeliveredFileName, std::ios::binary | std::ios::app);
        out << ToJson(n).dump() << '\n';
    }
    if (_desktop) ShowOnDesktop(n);
    // Recorded before the event is raised, so its handlers already see this notification as the
    // last one.
    _deliveredIds.push_back(n.id);
    _last = n;
    onDelivered.Invoke(n);
}

void LocalNotificationService::Poll(int64_t nowUnixMs) {
    if (_pending.empty()) return;
    // Due entries are taken out and saved before the first is delivered, so a handler may call
    // Schedule or CancelAll without disturbing the loop. At now = 1000, times 1500, 1000 and 900
    // leave 1500 pending and deliver 900, then 1000.
    std::vector<LocalNotification> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->deliveryUnixMs <= nowUnixMs) {
            due.push_back(*it);
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.deliveryUnixMs < b.deliveryUnixMs; });
    SavePending();
    for (const auto& n : due) Deliver(n);
}

}  // namespace platform

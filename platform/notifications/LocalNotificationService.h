#pragma once
// Our stand-in for the device's local-notification service. Planned notifications are kept in a
// file of the data folder, so those that fall due while the game is closed are delivered at the
// next start. A due one becomes a log line and a line in notifications.jsonl, and goes to the
// desktop's notification service when the session has one (notify-send, an argument list, never a
// shell). A runtime service; Poll delivers, called once a frame by its owner.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/notifications/LocalNotification.h"

namespace platform {

class LocalNotificationService {
public:
    static constexpr const char* PendingFileName = "notifications_pending.json";
    static constexpr const char* DeliveredFileName = "notifications.jsonl";
    static LocalNotificationService& Current();

    // Reads the pending file of `dataDir` (a garbled one is set aside: none pending).
    void Open(const std::string& dataDir);
    void Initialize(const std::vector<std::string>& channelIds);
    bool IsInitialized() const { return _initialized; }
    const std::vector<std::string>& Channels() const { return _channels; }

    void Schedule(const LocalNotification& n);
    void CancelAll();
    void DismissAll();
    const std::vector<LocalNotification>& Scheduled() const { return _pending; }
    // Ids delivered this run, in order.
    const std::vector<int>& DeliveredIds() const { return _deliveredIds; }
    // The notification delivered last and not dismissed since.
    const std::optional<LocalNotification>& LastNotification() const { return _last; }

    // Delivers what is due at `nowUnixMs`.
    void Poll(int64_t nowUnixMs);

    engine::Event<const LocalNotification&> onDelivered;
    engine::Event<const LocalNotification&> onExpired;

    // Turns the desktop notifications off (tests) or on.
    void SetDesktop(bool enabled) { _desktop = enabled; }

private:
    void SavePending() const;
    void Deliver(const LocalNotification& n);

    std::string _dataDir;
    bool _initialized = false;
    bool _desktop = true;
    std::vector<std::string> _channels;
    std::vector<LocalNotification> _pending;
    std::vector<int> _deliveredIds;
    std::optional<LocalNotification> _last;
};

}  // namespace platform

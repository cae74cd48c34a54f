#pragma once
// The logged-in backend session, as the backend's client library would hold it: the player's id
// and session ticket, and calls that carry the ticket. The ticket never leaves this object except
// in the call header. A runtime service.
#include <string>

#include "platform/backend/BackendClient.h"

namespace platform {

class BackendSession {
public:
    static BackendSession& Current();

    bool IsLoggedIn() const { return !_ticket.empty(); }
    const std::string& playerId() const { return _playerId; }
    void SetLogin(const std::string& playerId, const std::string& ticket) {
        _playerId = playerId;
        _ticket = ticket;
    }
    // Forgets every credential.
    void LogOut() {
        _playerId.clear();
        _ticket.clear();
    }
    // A call with the session's ticket (none before login).
    void Call(BackendClient& client, const std::string& path, nlohmann::json body, BackendClient::Done done) const {
        client.Post(path, std::move(body), _ticket, std::move(done));
    }

private:
    std::string _playerId;
    std::string _ticket;
};

}  // namespace platform

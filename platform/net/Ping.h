#pragma once
// A ping in flight: polled once per frame, never blocking. time() is the round trip in milliseconds
// once done, negative when no reply came.
#include <memory>
#include <string>

namespace platform {

class IPing {
public:
    virtual ~IPing() = default;
    virtual bool isDone() = 0;
    virtual int time() const = 0;
};

// A TCP connection attempt to host:port (an IPv4 address): done when the connection is made
// (the round trip is the time it took) or refused or failed (negative time). No thread: the
// non-blocking socket is polled on each isDone call.
class TcpPing : public IPing {
public:
    TcpPing(const std::string& host, int port);
    ~TcpPing() override;
    TcpPing(const TcpPing&) = delete;
    TcpPing& operator=(const TcpPing&) = delete;

    bool isDone() override;
    int time() const override { return _time; }

private:
    void Finish(bool replied);

    int _fd = -1;
    bool _done = false;
    int _time = -1;
    double _start = 0;  // monotonic seconds
};

}  // namespace platform

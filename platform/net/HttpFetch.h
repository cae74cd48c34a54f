#pragma once
// One download by address, run off the main thread with the HTTP library; the result is handed to
// the main thread through the runtime's dispatcher, so isDone() and result() are read there.
// Only http and https (redirects too), a size cap and a time-out; a picture can be decoded on the
// worker as well. Downloads are cancelled and their workers joined when the runtime ends.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace platform {

struct HttpFetchSettings {
    size_t maxBytes = 8u << 20;
    // A small file can still unpack into a huge picture: PNGs above this many pixels are refused
    // before decoding, any picture above it after.
    size_t maxPixels = 4096u * 4096u;
    long timeoutMs = 30000;
    long connectTimeoutMs = 10000;
};

struct HttpFetchResult {
    bool ok = false;
    long status = 0;        // HTTP status, 0 when none came
    std::string error;      // why it failed; empty when ok
    std::string body;       // empty when decoded into `image`
    std::shared_ptr<engine::Bitmap> image;
};

class HttpFetch {
public:
    enum class Kind { Bytes, Image };

    // Starts a download; an address that is not http or https fails at once (logged).
    static std::shared_ptr<HttpFetch> Start(const std::string& url, Kind kind = Kind::Bytes);
    static std::shared_ptr<HttpFetch> Start(const std::string& url, Kind kind, const HttpFetchSettings& settings);
    // The settings new downloads of the current runtime use.
    static HttpFetchSettings& DefaultSettings();
    static bool IsAllowedAddress(const std::string& url);

    const std::string& url() const { return _url; }
    bool isDone() const { return _done; }
    const HttpFetchResult& result() const { return _result; }
    // Stops the transfer soon; no result is delivered afterwards.
    void Cancel() { _cancelled = true; }
    bool cancelled() const { return _cancelled; }

    // For the worker.
    struct Job;

private:
    std::string _url;
    bool _done = false;
    HttpFetchResult _result;
    std::atomic<bool> _cancelled{false};
};

}  // namespace platform

/*
 * Downloads addresses on a small pool of worker threads and hands each result back on the main
 * thread. Start checks the address, wraps the request in a Job and queues it; a worker runs the
 * transfer with libcurl, decodes a picture if asked, and posts the outcome to the runtime's
 * dispatcher, where Deliver fills the HttpFetch. The workers never write the result or the done
 * flag themselves, so these need no lock, while the cancel and stop flags are atomic because
 * workers read them during a transfer.
 */
#include "platform/net/HttpFetch.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace platform {

// One queued download. The shared pointer keeps the HttpFetch alive even if the caller drops it;
// the settings are a copy, so later changes to the defaults do not touch it.
struct HttpFetch::Job {
    std::shared_ptr<HttpFetch> fetch;
    Kind kind = Kind::Bytes;
    HttpFetchSettings settings;
    engine::Runtime* runtime = nullptr;
    const std::atomic<bool>* stopping = nullptr;

    bool Stopped() const { return fetch->_cancelled.load() || stopping->load(); }
    void Run();
    static void Deliver(const std::shared_ptr<HttpFetch>& fetch, HttpFetchResult result) {
        // Checked again here because Cancel may come after the worker has posted the result.
        if (fetch->_cancelled) return;
        fetch->_result = std::move(result);
        fetch->_done = true;
    }
};

namespace {

constexpr size_t kMaxWorkers = 4;

// The runtime's download workers: a few threads fed from a queue, all joined when the runtime ends.
class HttpWorkers {
public:
    HttpWorkers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);  // once here, not racing on the workers
    }
    // The order matters: the flag is set under the lock so that no worker misses the wake-up,
    // running transfers see it through OnProgress, and libcurl is cleaned up only once every
    // thread is joined.
    ~HttpWorkers() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            _queue.clear();
        }
        _wake.notify_all();
        for (auto& t : _threads) t.join();
        curl_global_cleanup();
    }
    void Push(std::shared_ptr<HttpFetch::Job> job) {
        // Set before queueing, as a worker may take the job as soon as the lock is released.
        job->stopping = &_stopping;
        {
            std::lock_guard lock(_mutex);
            _queue.push_back(std::move(job));
            // The pool grows only while no worker is waiting, up to four. The new thread blocks on
            // the mutex in Loop until this scope ends.
            if (_idle == 0 && _threads.size() < kMaxWorkers) _threads.emplace_back([this] { Loop(); });
        }
        _wake.notify_one();
    }

private:
    void Loop() {
        while (true) {
            std::shared_ptr<HttpFetch::Job> job;
            {
                std::unique_lock lock(_mutex);
                ++_idle;
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                --_idle;
                if (_stopping) break;
                job = std::move(_queue.front());
                _queue.pop_front();
            }
            job->Run();
        }
        SDL_TLSCleanup();  // the picture decoder's per-thread error text
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<HttpFetch::Job>> _queue;
    std::vector<std::thread> _threads;
    size_t _idle = 0;
    std::atomic<bool> _stopping{false};
};

struct Transfer {
    const HttpFetch::Job* job;
    std::string body;
    bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // With a cap of 100 and 90 bytes held, a chunk of 10 is kept and one of 11 aborts. tooLarge
    // keeps the reason, which libcurl itself would report only as a write error.
    if (t->body.size() + n > t->job->settings.maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

// Non-zero makes libcurl abort. It is also called while no data arrives, so a stalled transfer
// still notices a cancel or the shutdown.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->job->Stopped() ? 1 : 0;
}

// Ignores case in s only, so the prefix must be given in lower case.
bool StartsWith(const std::string& s, const char* prefix) {
    const size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Width times height from a PNG's header; 0 when the bytes are not a PNG.
size_t PngPixels(const std::string& bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are 8 of signature, 4 of chunk length and 4 of chunk type, then the width at 16
    // and the height at 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return 0;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // PNG numbers are big-endian: 00 00 01 00 gives 256. The unsigned cast stops bytes from
        // 0x80 up from being sign-extended.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<size_t>(v);
    };
    return be32(16) * be32(20);
}

}  // namespace

void HttpFetch::Job::Run() {
    HttpFetchResult result;
    Transfer transfer{this, {}, false};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "the HTTP library did not start";
    } else {
        curl_easy_setopt(curl, CURLOPT_URL, fetch->_url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // Keeps libcurl from using signals for its time-outs, which does not go with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Proxies from the environment are not followed: the address given is the one contacted.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, settings.timeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
        // Refuses early when the server announces a size over the cap; OnData covers answers whose
        // length is not known beforehand.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        curl_easy_cleanup(curl);
        // Tested first, since an abort by OnData also leaves an error in code, with a less telling
        // text.
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = "the answer is larger than " + std::to_string(settings.maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            result.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
        } else if (result.status >= 400) {
            result.error = "HTTP error " + std::to_string(result.status);
        } else if (kind == Kind::Image && PngPixels(transfer.body) > settings.maxPixels) {
            result.error = "the picture is larger than " + std::to_string(settings.maxPixels) + " pixels";
        } else if (kind == Kind::Image) {
            // The stream reads transfer.body in place, so the body must stay until decoding ends.
            // The 1 makes IMG_Load_RW close the stream, on failure too.
            SDL_RWops* rw = SDL_RWFromConstMem(transfer.body.data(), static_cast<int>(transfer.body.size()));
            SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
            if (!surface) {
                result.error = std::string("not a picture: ") + IMG_GetError();
            } else if (static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) > settings.maxPixels) {
                result.error = "the picture is larger than " + std::to_string(settings.maxPixels) + " pixels";
                SDL_FreeSurface(surface);
            } else {
                result.image = engine::Bitmap::FromSurface(surface);
                SDL_FreeSurface(surface);
                result.ok = result.image && !result.image->empty();
                if (!result.ok) result.error = "an empty picture";
            }
        } else {
            result.body = std::move(transfer.body);
            result.ok = true;
        }
    }
    // A stopped job posts nothing, so a download cancelled before delivery never becomes done.
    if (Stopped()) return;
    // The posted call holds its own reference, as the Job may be gone when the main thread runs
    // it.
    auto target = fetch;
    runtime->MainThread().Post([target, r = std::move(result)]() mutable { Deliver(target, std::move(r)); });
}

bool HttpFetch::IsAllowedAddress(const std::string& url) {
    return (StartsWith(url, "http://") && url.size() > 7) || (StartsWith(url, "https://") && url.size() > 8);
}

HttpFetchSettings& HttpFetch::DefaultSettings() {
    return engine::Runtime::Current().Singletons().Get<HttpFetchSettings>();
}

std::shared_ptr<HttpFetch> HttpFetch::Start(const std::string& url, Kind kind) {
    return Start(url, kind, DefaultSettings());
}

std::shared_ptr<HttpFetch> HttpFetch::Start(const std::string& url, Kind kind, const HttpFetchSettings& settings) {
    auto fetch = std::make_shared<HttpFetch>();
    fetch->_url = url;
    if (!IsAllowedAddress(url)) {
        engine::Log::Warning("HttpFetch -> Start -> only http and https addresses are fetched: '{0}'", url);
        // A refused address comes back already done, with no job queued.
        fetch->_result.error = "only http and https addresses are fetched";
        fetch->_done = true;
        return fetch;
    }
    auto job = std::make_shared<Job>();
    job->fetch = fetch;
    job->kind = kind;
    job->settings = settings;
    job->runtime = &engine::Runtime::Current();
    engine::Runtime::Current().Singletons().Get<HttpWorkers>().Push(std::move(job));
    return fetch;
}

}  // namespace platform

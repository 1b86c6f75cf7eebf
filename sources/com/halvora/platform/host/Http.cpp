#include "com/halvora/platform/host/Http.h"

#include <curl/curl.h>

#include <mutex>

#include "com/halvora/platform/host/Clock.h"
#include "com/halvora/platform/host/LinkOpener.h"
#include "com/halvora/platform/host/Sdl.h"

namespace com::halvora::platform::host {
namespace {

constexpr long MAX_REDIRECTS = 5;
constexpr const char* PROTOCOLS = "http,https";

class Transfer {
public:
    explicit Transfer(const HttpRequest& request) : _request(request) {
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
        set(CURLOPT_PROTOCOLS_STR, PROTOCOLS);
        set(CURLOPT_REDIR_PROTOCOLS_STR, PROTOCOLS);
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise giving up while a name is being looked up waits for the look-up, however long it stalls.
        set(CURLOPT_QUICK_EXIT, 1L);
        set(CURLOPT_CONNECTTIMEOUT, long{request.timeoutSeconds});
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
        setContent();
    }

    std::optional<std::string> run() {
        const Owned<CURLM, curl_multi_cleanup> multi(curl_multi_init());
        curl_multi_add_handle(multi.get(), _easy.get());
        std::optional<std::string> error = pump(multi.get());
        curl_multi_remove_handle(multi.get(), _easy.get());

        if (!error && !reportHead()) error = "aborted";
        return error;
    }

private:
    void set(CURLoption option, auto value) { curl_easy_setopt(_easy.get(), option, value); }

    void addHeader(const std::string& line) {
        _headers.reset(curl_slist_append(_headers.release(), line.c_str()));
    }

    void setContent() {
        addHeader("Expect:");
        for (const auto& [name, value] : _request.headers) addHeader(name + ": " + value);
        set(CURLOPT_HTTPHEADER, _headers.get());

        if (_request.body || _request.method == "POST") {
            const std::span<const char> body = _request.body.value_or(std::span<const char>());
            set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{std::ssize(body)});
            set(CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
        }
        if (_request.method != "POST") set(CURLOPT_CUSTOMREQUEST, _request.method.c_str());
    }

    /// Drives the transfer by hand, so that a request to stop ends it at once.
    std::optional<std::string> pump(CURLM* multi) {
        const std::stop_callback wakeOnStop(_request.stop, [multi] { curl_multi_wakeup(multi); });
        const SystemClock clock;
        const Microseconds start = clock.now();
        Microseconds lastProgress = start;
        curl_off_t moved = 0;

        int running = 0;
        while (curl_multi_perform(multi, &running) == CURLM_OK && running > 0) {
            if (_request.stop.stop_requested()) return "aborted";
            if (std::exchange(moved, bytesMoved()) != bytesMoved()) lastProgress = clock.now();
            if (clock.now() - lastProgress >= _request.timeoutSeconds * SECOND) return "timed out";
            if (_request.totalTimeoutSeconds > 0 &&
                clock.now() - start >= _request.totalTimeoutSeconds * SECOND)
                return "timed out";
            curl_multi_poll(multi, nullptr, 0, 250, nullptr);
        }

        int waiting = 0;
        const CURLMsg* done = curl_multi_info_read(multi, &waiting);
        const CURLcode result = done ? done->data.result : CURLE_FAILED_INIT;
        if (result == CURLE_OK) return std::nullopt;
        return curl_easy_strerror(result);
    }

    curl_off_t bytesMoved() const {
        curl_off_t down = 0;
        curl_off_t up = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_SIZE_DOWNLOAD_T, &down);
        curl_easy_getinfo(_easy.get(), CURLINFO_SIZE_UPLOAD_T, &up);
        return down + up;
    }

    /// Not before the first byte of the body, or a clean end: only then is a head known to be the final one.
    bool reportHead() {
        if (std::exchange(_headReported, true) || !_request.onHead) return true;

        long status = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        HttpHeaders headers;
        for (curl_header* field = nullptr;
             (field = curl_easy_nextheader(_easy.get(), CURLH_HEADER, -1, field));) {
            headers[field->name] = field->value;
        }
        return _request.onHead(static_cast<int>(status), headers);
    }

    static std::size_t receive(char* data, std::size_t /*one*/, std::size_t size, void* context) {
        auto& transfer = *static_cast<Transfer*>(context);
        const bool wanted =
            transfer.reportHead() && (!transfer._request.onData || transfer._request.onData({data, size}));
        return wanted ? size : 0;
    }

    const HttpRequest& _request;
    Owned<curl_slist, curl_slist_free_all> _headers;
    Owned<CURL, curl_easy_cleanup> _easy{curl_easy_init()};
    bool _headReported = false;
};

}  // namespace

void initializeHttp() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::optional<std::string> performHttpRequest(const HttpRequest& request) {
    if (!isWebLink(request.url)) return "not an http or https address";
    if (request.stop.stop_requested()) return "aborted";

    initializeHttp();
    return Transfer(request).run();
}

}  // namespace com::halvora::platform::host

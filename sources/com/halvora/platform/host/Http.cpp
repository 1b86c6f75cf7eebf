#include "com/halvora/platform/host/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "com/halvora/platform/host/Clock.h"
#include "com/halvora/platform/host/LinkOpener.h"
#include "com/halvora/platform/host/Log.h"
#include "com/halvora/platform/host/Sdl.h"

namespace com::halvora::platform::host {
namespace {

constexpr long MAX_REDIRECTS = 5;
constexpr const char* PROTOCOLS = "http,https";
constexpr const char* TOO_LARGE = "answer too large";
constexpr const char* ELSEWHERE = "redirected to another server";

std::string text(std::string_view line) {
    constexpr std::string_view BLANKS = " \t\r\n";
    line.remove_prefix(std::min(line.find_first_not_of(BLANKS), line.size()));
    return std::string(line.substr(0, line.find_last_not_of(BLANKS) + 1));
}

/// What a part of an address is, as curl reads it; empty when it cannot be told.
std::string partOf(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK) return {};
    std::string result = value;
    curl_free(value);
    return result;
}

/// The absolute address that a redirect names, seen from the one that it answers; empty when it is none.
std::string resolved(const char* base, const std::string& location) {
    const Owned<CURLU, curl_url_cleanup> url(curl_url());
    if (curl_url_set(url.get(), CURLUPART_URL, base, 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, location.c_str(), CURLU_ALLOW_SPACE) != CURLUE_OK)
        return {};
    return partOf(url.get(), CURLUPART_URL);
}

/// Scheme, host and port, in lower case and with the scheme's port when none is written.
std::optional<std::string> serverOf(const std::string& address) {
    const Owned<CURLU, curl_url_cleanup> url(curl_url());
    if (!isWebLink(address) || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    std::string server = partOf(url.get(), CURLUPART_SCHEME) + "://" + partOf(url.get(), CURLUPART_HOST) +
                         ":" + partOf(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    std::ranges::transform(server, server.begin(), [](unsigned char c) { return std::tolower(c); });
    return server;
}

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
        // The server comes from the settings, but what it answers is still outside input. So a redirect is
        // followed only within that server: a report posted again elsewhere would hand its key and device
        // identifier to a stranger. And a body has a bound: one that never ended took all memory, or the
        // disk.
        set(CURLOPT_HEADERFUNCTION, &Transfer::receiveHeader);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t{request.maxBodyBytes});
        setContent();
    }

    std::optional<std::string> run() {
        const Owned<CURLM, curl_multi_cleanup> multi(curl_multi_init());
        curl_multi_add_handle(multi.get(), _easy.get());
        std::optional<std::string> error = pump(multi.get());
        curl_multi_remove_handle(multi.get(), _easy.get());

        if (_refusal) return _refusal;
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
            if (_refusal) return _refusal;
            // Also the body of a redirect, which curl reads to its end and hands to nobody.
            if (bytesDownloaded() > _request.maxBodyBytes) return refuseTooLarge();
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
        if (result == CURLE_FILESIZE_EXCEEDED) return refuseTooLarge();  // by the length that the head gave
        return curl_easy_strerror(result);
    }

    /// Logs why the transfer stops, once.
    const char* refuse(const char* error, const std::string& reason) {
        if (!_refusal) log("%s: %s; the transfer is stopped", _request.url.c_str(), reason.c_str());
        _refusal = error;
        return error;
    }

    const char* refuseTooLarge() {
        return refuse(TOO_LARGE,
                      "the answer is larger than " + std::to_string(_request.maxBodyBytes) + " bytes");
    }

    /// Stops at a redirect that would leave the server, before it is followed.
    bool checkHeader(std::string_view line) {
        constexpr std::string_view LOCATION = "location:";
        if (line.starts_with("HTTP/")) {
            const std::size_t status = line.find(' ') + 1;
            _redirecting = status > 0 && status < line.size() && line[status] == '3';
            return true;
        }
        if (!_redirecting || line.size() < LOCATION.size() ||
            SDL_strncasecmp(line.data(), LOCATION.data(), LOCATION.size()) != 0)
            return true;

        const char* current = nullptr;
        curl_easy_getinfo(_easy.get(), CURLINFO_EFFECTIVE_URL, &current);
        const std::string target = resolved(current, text(line.substr(LOCATION.size())));
        if (isSameServer(_request.url, target)) return true;
        refuse(ELSEWHERE, "a redirect to " + text(line.substr(LOCATION.size())) + " leaves the server");
        return false;
    }

    curl_off_t bytesDownloaded() const {
        curl_off_t down = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_SIZE_DOWNLOAD_T, &down);
        return down;
    }

    curl_off_t bytesMoved() const {
        curl_off_t up = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_SIZE_UPLOAD_T, &up);
        return bytesDownloaded() + up;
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
        transfer._received += static_cast<std::int64_t>(size);
        if (transfer._received > transfer._request.maxBodyBytes) {
            transfer.refuseTooLarge();
            return 0;
        }
        const bool wanted =
            transfer.reportHead() && (!transfer._request.onData || transfer._request.onData({data, size}));
        return wanted ? size : 0;
    }

    static std::size_t receiveHeader(char* data, std::size_t /*one*/, std::size_t size, void* context) {
        return static_cast<Transfer*>(context)->checkHeader({data, size}) ? size : 0;
    }

    const HttpRequest& _request;
    Owned<curl_slist, curl_slist_free_all> _headers;
    Owned<CURL, curl_easy_cleanup> _easy{curl_easy_init()};
    bool _headReported = false;
    bool _redirecting = false;  ///< the head that is arriving is that of a redirect
    std::int64_t _received = 0;
    std::optional<std::string> _refusal;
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

bool isSameServer(const std::string& first, const std::string& second) {
    const std::optional<std::string> server = serverOf(first);
    return server && server == serverOf(second);
}

}  // namespace com::halvora::platform::host

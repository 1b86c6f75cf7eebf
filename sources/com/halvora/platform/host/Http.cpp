#include "com/halvora/platform/host/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>

#include "com/halvora/platform/host/Clock.h"
#include "com/halvora/platform/host/LinkOpener.h"
#include "com/halvora/platform/host/Log.h"
#include "com/halvora/platform/host/Sdl.h"

namespace com::halvora::platform::host {
namespace {

constexpr int MAX_REDIRECTS = 5;
constexpr const char* PROTOCOLS = "http,https";

/// Scheme, host and port, in lower case and with the scheme's port when none is written.
std::optional<std::string> serverOf(const std::string& address) {
    const auto partOf = [](CURLU* url, CURLUPart part, unsigned flags = 0) {
        char* value = nullptr;
        if (curl_url_get(url, part, &value, flags) != CURLUE_OK) return std::string();
        std::string result = value;
        curl_free(value);
        return result;
    };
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
        set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
        set(CURLOPT_PROTOCOLS_STR, PROTOCOLS);
        set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise giving up while a name is being looked up waits for the look-up, however long it stalls.
        set(CURLOPT_QUICK_EXIT, 1L);
        set(CURLOPT_CONNECTTIMEOUT, long{request.timeoutSeconds});
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_ERRORBUFFER, _curlError.data());
        // The server comes from the settings, but what it answers is still outside input. So a redirect is
        // followed only within that server: a report posted again elsewhere would hand its key and device
        // identifier to a stranger. Redirects are followed here rather than by curl, so that the next
        // address is checked before anything is sent to it, whatever the status line looks like. And a body
        // has a bound, which `receive` holds: one that never ended took all memory, or the disk.
        set(CURLOPT_FOLLOWLOCATION, 0L);
        setContent();
    }

    std::optional<std::string> run() {
        std::string url = _request.url;
        for (int redirects = 0;; ++redirects) {
            set(CURLOPT_URL, url.c_str());
            _received = 0;
            if (std::optional<std::string> error = perform()) return error;

            const std::optional<std::string> next = redirect();
            if (!next) break;
            if (redirects == MAX_REDIRECTS) {
                return fail(
                    curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS),
                    "more than " + std::to_string(MAX_REDIRECTS) + " redirects; the transfer is given up");
            }
            if (!isSameServer(_request.url, *next))
                return refuse(REDIRECTED_ELSEWHERE, "a redirect to " + *next + " leaves the server");
            url = *next;
            followWithMethodOf(status());
        }
        if (!reportHead()) return std::string(ABORTED);
        return std::nullopt;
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

        _posting = _request.body || _request.method == "POST";
        if (_posting) {
            const std::span<const char> body = _request.body.value_or(std::span<const char>());
            set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{std::ssize(body)});
            set(CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
        }
        if (_request.method != "POST") set(CURLOPT_CUSTOMREQUEST, _request.method.c_str());
    }

    /// As curl would have it: 307 and 308 ask again with the same method and body, while 301, 302 and 303
    /// turn a post into a GET without one.
    void followWithMethodOf(long redirectStatus) {
        if (!_posting || (redirectStatus != 301 && redirectStatus != 302 && redirectStatus != 303)) return;
        set(CURLOPT_CUSTOMREQUEST, static_cast<const char*>(nullptr));
        set(CURLOPT_HTTPGET, 1L);
        _posting = false;
    }

    long status() const {
        long code = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    /// Whether the head that curl has read, by its own reading of the status line, is a redirect.
    bool isRedirecting() const {
        curl_header* location = nullptr;
        return status() >= 300 && status() <= 399 &&
               curl_easy_header(_easy.get(), "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK;
    }

    /// The absolute address that the answer just read redirects to, if it does.
    std::optional<std::string> redirect() const {
        const char* next = nullptr;
        curl_easy_getinfo(_easy.get(), CURLINFO_REDIRECT_URL, &next);
        if (!next || status() < 300 || status() > 399) return std::nullopt;
        return next;
    }

    std::optional<std::string> perform() {
        const Owned<CURLM, curl_multi_cleanup> multi(curl_multi_init());
        curl_multi_add_handle(multi.get(), _easy.get());
        _curlError.fill('\0');
        std::optional<std::string> error = pump(multi.get());
        curl_multi_remove_handle(multi.get(), _easy.get());
        return _failure ? _failure : error;
    }

    /// Drives one request by hand, so that a request to stop ends it at once.
    std::optional<std::string> pump(CURLM* multi) {
        const std::stop_callback wakeOnStop(_request.stop, [multi] { curl_multi_wakeup(multi); });
        _pace = {.lastMove = _clock.now(), .spanStart = _clock.now()};

        int running = 0;
        while (curl_multi_perform(multi, &running) == CURLM_OK && running > 0) {
            if (_request.stop.stop_requested()) return std::string(ABORTED);
            if (_failure) return _failure;
            if (std::optional<std::string> overdue = checkPace()) return overdue;
            curl_multi_poll(multi, nullptr, 0, 250, nullptr);
        }

        int waiting = 0;
        const CURLMsg* done = curl_multi_info_read(multi, &waiting);
        const CURLcode result = done ? done->data.result : CURLE_FAILED_INIT;
        if (result == CURLE_OK) return std::nullopt;
        if (_failure) return _failure;
        if (_aborted) return std::string(ABORTED);
        // curl's own words say more than the code's: which head line it could not read, say.
        const std::string detail = _curlError[0] != '\0' ? _curlError.data() : curl_easy_strerror(result);
        return fail(curl_easy_strerror(result), detail + "; the transfer failed");
    }

    /// Gives up on a server that lets nothing move for too long, takes too long in all, or dribbles.
    std::optional<std::string> checkPace() {
        const Microseconds now = _clock.now();
        if (const curl_off_t moved = bytesMoved(); moved != _pace.moved) {
            _pace.moved = moved;
            _pace.lastMove = now;
        }
        const auto after = [](int seconds) {
            return std::to_string(seconds) + " s; the transfer is given up";
        };
        if (now - _pace.lastMove >= _request.timeoutSeconds * SECOND)
            return fail(TIMED_OUT, "nothing moved for " + after(_request.timeoutSeconds));
        if (_request.totalTimeoutSeconds > 0 && now - _start >= _request.totalTimeoutSeconds * SECOND)
            return fail(TIMED_OUT, "no end after " + after(_request.totalTimeoutSeconds));

        if (_request.lowSpeedSeconds <= 0 || now - _pace.spanStart < _request.lowSpeedSeconds * SECOND)
            return std::nullopt;
        if (_pace.moved - _pace.movedBeforeSpan <
            _request.lowSpeedBytesPerSecond * _request.lowSpeedSeconds) {
            return fail(TOO_SLOW, "under " + std::to_string(_request.lowSpeedBytesPerSecond) +
                                      " bytes a second for " + after(_request.lowSpeedSeconds));
        }
        _pace.spanStart = now;
        _pace.movedBeforeSpan = _pace.moved;
        return std::nullopt;
    }

    /// Logs why the transfer ends, once, and answers `error`.
    std::string fail(std::string_view error, const std::string& reason) {
        if (!_failure) {
            log("%s: %s", _request.url.c_str(), reason.c_str());
            _failure = std::string(error);
        }
        return *_failure;
    }

    std::string refuse(std::string_view error, const std::string& reason) {
        return fail(error, reason + "; the transfer is stopped");
    }

    std::string refuseTooLarge() {
        return refuse(ANSWER_TOO_LARGE,
                      "the answer is larger than " + std::to_string(_request.maxBodyBytes) + " bytes");
    }

    /// The length of the body that the head just read gives, as curl reads it.
    std::optional<std::int64_t> announcedLength() const {
        curl_off_t length = -1;
        curl_easy_getinfo(_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length < 0) return std::nullopt;
        return length;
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

    /// Not before the first byte of the final answer's body, or its clean end: only then is a head known to
    /// be the final one.
    bool reportHead() {
        if (std::exchange(_headReported, true) || !_request.onHead) return true;

        HttpHeaders headers;
        for (curl_header* field = nullptr;
             (field = curl_easy_nextheader(_easy.get(), CURLH_HEADER, -1, field));) {
            headers[field->name] = field->value;
        }
        return _request.onHead(static_cast<int>(status()), headers, announcedLength());
    }

    /// The one place that holds a body to its bound, a redirect's too, whose body is handed to nobody. A
    /// length that the head announces is held against it at the first piece, before any of the body is
    /// taken; a body without one is held as it grows.
    static std::size_t receive(char* data, std::size_t /*one*/, std::size_t size, void* context) {
        auto& transfer = *static_cast<Transfer*>(context);
        transfer._received += static_cast<std::int64_t>(size);
        const std::int64_t length = std::max(transfer._received, transfer.announcedLength().value_or(0));
        if (length > transfer._request.maxBodyBytes) {
            transfer.refuseTooLarge();
            return 0;
        }
        if (transfer.isRedirecting()) return size;
        const bool wanted =
            transfer.reportHead() && (!transfer._request.onData || transfer._request.onData({data, size}));
        transfer._aborted = !wanted;
        return wanted ? size : 0;
    }

    const HttpRequest& _request;
    const SystemClock _clock;
    const Microseconds _start = _clock.now();
    Owned<curl_slist, curl_slist_free_all> _headers;
    Owned<CURL, curl_easy_cleanup> _easy{curl_easy_init()};
    bool _posting = false;  ///< the next request carries the body
    bool _headReported = false;
    std::int64_t _received = 0;  ///< of the body of the answer that is arriving
    bool _aborted = false;       ///< by the request's own callbacks
    struct Pace {
        Microseconds lastMove = 0;
        curl_off_t moved = 0;  ///< up and down, in this request
        Microseconds spanStart = 0;
        curl_off_t movedBeforeSpan = 0;
    } _pace;
    std::optional<std::string> _failure;
    std::array<char, CURL_ERROR_SIZE> _curlError = {};
};

}  // namespace

void initializeHttp() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::optional<std::string> performHttpRequest(const HttpRequest& request) {
    if (!isWebLink(request.url)) {
        log("%s: not an http or https address; nothing is asked", request.url.c_str());
        return "not an http or https address";
    }
    if (request.stop.stop_requested()) return std::string(ABORTED);

    initializeHttp();
    return Transfer(request).run();
}

bool isRefusal(const std::optional<std::string>& error) {
    return error == ANSWER_TOO_LARGE || error == REDIRECTED_ELSEWHERE;
}

bool isSameServer(const std::string& first, const std::string& second) {
    const std::optional<std::string> server = serverOf(first);
    return server && server == serverOf(second);
}

}  // namespace com::halvora::platform::host

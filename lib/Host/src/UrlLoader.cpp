/*
 * Fetches one http or https address on a worker thread with libcurl and hands what arrives to a
 * Delegate on the caller's thread. start checks the address with parseUrl, builds the loader and
 * launches run on the worker. run drives the easy handle through a multi handle and retries failed
 * lookups and connects. It and the libcurl callbacks onData and onHeader queue Events under a
 * mutex, and poll drains that queue into the delegate. Destroying the loader sets the cancel flag,
 * wakes the worker and joins it before the handles are freed.
 */
#include "host/UrlLoader.h"

#include "CurlSupport.h"
#include "host/NetSettings.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace host
{

namespace
{
// Waits of the worker between checks of a cancel that did not wake it.
constexpr int kWaitSliceMs = 100;
// Redirects followed at most.
constexpr long kMaxRedirects = 5;

// Stores the message only when a destination is given and always returns false, so a caller can
// write return setError(...).
bool setError(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
    return false;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The status is the last response code. It matters only for CURLE_UNSUPPORTED_PROTOCOL: status 302
// gives 302 / 100 == 3, so Redirect, while status 0 or 200 gives BadReply.
UrlLoader::Failure failureOf(CURLcode code, long status)
{
    switch (code)
    {
    case CURLE_OPERATION_TIMEDOUT:
        return UrlLoader::Failure::TimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
        return UrlLoader::Failure::HostNotFound;
    case CURLE_COULDNT_CONNECT:
        return UrlLoader::Failure::CannotConnect;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return UrlLoader::Failure::SecureConnection;
    case CURLE_TOO_MANY_REDIRECTS:
        return UrlLoader::Failure::Redirect;
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_OUT_OF_MEMORY: // a header beyond libcurl's limit
        return UrlLoader::Failure::TooLarge;
    case CURLE_UNSUPPORTED_PROTOCOL: // a reply that is not HTTP, unless a redirect led elsewhere
        return status / 100 == 3 ? UrlLoader::Failure::Redirect : UrlLoader::Failure::BadReply;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
        return UrlLoader::Failure::BadReply;
    default:
        return UrlLoader::Failure::Other;
    }
}

// Builds the text passed to didFail. The host messages quote the URL as given, the secure,
// redirect and malformed messages append libcurl's text for the code, and Other is that text
// alone.
std::string describe(UrlLoader::Failure failure, const std::string& url, CURLcode code)
{
    const std::string detail = curl_easy_strerror(code);
    switch (failure)
    {
    case UrlLoader::Failure::TimedOut:
        return "the request timed out";
    case UrlLoader::Failure::HostNotFound:
        return "cannot find the host of " + url;
    case UrlLoader::Failure::CannotConnect:
        return "cannot connect to " + url;
    case UrlLoader::Failure::SecureConnection:
        return "the secure connection failed: " + detail;
    case UrlLoader::Failure::Redirect:
        return "the redirect cannot be followed: " + detail;
    case UrlLoader::Failure::TooLarge:
        return "the reply is too large";
    case UrlLoader::Failure::BadReply:
        return "the reply is malformed: " + detail;
    default:
        return detail;
    }
}
} // namespace

bool UrlLoader::parseUrl(const std::string& url, Target& target, std::string* error)
{
    const bool tls = url.size() >= 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
    const size_t schemeLength = tls ? 8 : 7;
    if (url.size() <= schemeLength || !(tls || strncasecmp(url.c_str(), "http://", 7) == 0))
        return setError(error, "not an http or https URL");
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return setError(error, "the URL holds a blank or a control character");

    // With no '/', '?' or '#', npos minus schemeLength makes substr take the rest of the string as
    // the authority.
    const size_t authorityEnd = url.find_first_of("/?#", schemeLength);
    const std::string authority = url.substr(schemeLength, authorityEnd - schemeLength);
    if (authority.find('@') != std::string::npos)
        return setError(error, "the URL has a user part");
    // The first colon splits host from port. Hosts may hold only letters, digits, dots and
    // hyphens, so a bracketed IPv6 literal is refused.
    const size_t colon = authority.find(':');
    target.host = authority.substr(0, colon);
    if (target.host.empty() || !std::all_of(target.host.begin(), target.host.end(), isHostCharacter))
        return setError(error, "the URL's host is missing or malformed");
    target.tls = tls;
    target.port = tls ? 443 : 80;
    if (colon != std::string::npos)
    {
        const std::string port = authority.substr(colon + 1);
        // At most five digits are allowed before stoi, so it cannot throw. "99999" passes this
        // check and is caught by the range check, as is "0".
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit))
            return setError(error, "the URL's port is malformed");
        target.port = std::stoi(port);
        if (target.port < 1 || target.port > 65535)
            return setError(error, "the URL's port is out of range");
    }
    // The fragment is dropped and an empty path becomes "/"; a query directly after the authority,
    // such as "?q", becomes "/?q".
    std::string rest = authorityEnd == std::string::npos ? std::string() : url.substr(authorityEnd);
    rest = rest.substr(0, rest.find('#'));
    if (rest.empty() || rest[0] != '/')
        rest.insert(0, "/");
    target.pathAndQuery = rest;
    return true;
}

// The other Request fields keep their defaults.
std::unique_ptr<UrlLoader> UrlLoader::start(const std::string& url, double timeoutSeconds, size_t maxBodyBytes,
                                            std::string* error)
{
    Request request;
    request.timeoutSeconds = timeoutSeconds;
    request.maxBodyBytes = maxBodyBytes;
    return start(url, request, error);
}

// The URL is checked before anything is built, so a bad address creates no handles and no thread.
std::unique_ptr<UrlLoader> UrlLoader::start(const std::string& url, const Request& request, std::string* error)
{
    Target target;
    if (!parseUrl(url, target, error))
        return nullptr;
    initialiseCurl();
    std::unique_ptr<UrlLoader> loader(new UrlLoader(url, request));
    // The constructor cannot report failure, so the two libcurl handles are checked here.
    if (!loader->m_easy || !loader->m_multi)
    {
        setError(error, "cannot make a connection");
        return nullptr;
    }
    // The worker gets a raw pointer; the destructor joins the thread before freeing anything it
    // uses.
    loader->m_worker = std::thread([raw = loader.get()]() { raw->run(); });
    return loader;
}

UrlLoader::UrlLoader(const std::string& url, const Request& request) : m_url(url), m_request(request)
{
    // A zero, negative, NaN or infinite timeout becomes 60 seconds.
    if (!(m_request.timeoutSeconds > 0.0) || !std::isfinite(m_request.timeoutSeconds))
        m_request.timeoutSeconds = 60.0;
    CURL* easy = curl_easy_init();
    m_easy = easy;
    m_multi = curl_multi_init();
    if (!easy)
        return;
    // The timeout is capped at one hour. The max below keeps a tiny positive timeout such as
    // 0.0004 s, which truncates to 0 ms, from reaching libcurl as 0, which means no timeout.
    const long timeoutMs = static_cast<long>(std::min(m_request.timeoutSeconds, 3600.0) * 1000.0);
    const std::string caFile = NetSettings::caFile();
    curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
    // Keeps libcurl from using signals for its timeouts, which a transfer on a worker thread must
    // avoid.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A redirect to any other scheme fails with CURLE_UNSUPPORTED_PROTOCOL, which failureOf
    // reports as Redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, m_request.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(timeoutMs, 1L));
    // Lets libcurl refuse a body announced as larger than the limit; onData enforces the same
    // limit on the bytes actually received.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &UrlLoader::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // The header callback only reports redirects, so it is installed only when they are followed.
    if (m_request.followRedirects)
    {
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &UrlLoader::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    }
    if (!caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    if (m_request.post)
    {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl keeps a pointer to the body rather than a copy, so m_request.body must stay
        // unchanged while the transfer runs.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.body.size()));
    }
    if (m_request.http10)
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    if (!m_request.requestTarget.empty())
        curl_easy_setopt(easy, CURLOPT_REQUEST_TARGET, m_request.requestTarget.c_str());
    if (!m_request.headers.empty())
    {
        curl_slist* headers = nullptr;
        for (const std::string& header : m_request.headers)
            headers = curl_slist_append(headers, header.c_str());
        // libcurl does not copy the header list; m_headers owns it until the destructor frees it.
        m_headers = headers;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }
    // Tries are clamped to the range 1 to 10; for example, 0 becomes 1 and 25 becomes 10.
    m_request.lookupTries = std::min(std::max(m_request.lookupTries, 1), 10);
    m_request.connectTries = std::min(std::max(m_request.connectTries, 1), 10);
}

UrlLoader::~UrlLoader()
{
    m_cancelled = true;
    // The wakeup ends the worker's curl_multi_poll at once, so it sees the flag without waiting
    // out the slice.
    if (m_multi)
        curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    if (m_worker.joinable())
        m_worker.join();
    if (m_easy)
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
    if (m_multi)
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    // This runs after the join because the easy handle refers to the list; m_headers is null when
    // no headers were given.
    curl_slist_free_all(static_cast<curl_slist*>(m_headers));
}

// The mutex is shared with poll, which swaps the whole queue out.
void UrlLoader::push(Event event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(std::move(event));
}

// The callbacks run outside the lock, so a slow delegate does not block the worker. run always
// queues Finish or Fail last, so stopping there drops nothing. Every later call returns true
// without touching the delegate.
bool UrlLoader::poll(Delegate& delegate)
{
    if (m_delivered)
        return true;
    std::vector<Event> events;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        events.swap(m_events);
    }
    for (const Event& event : events)
    {
        switch (event.kind)
        {
        case Event::Response:
            delegate.didReceiveResponse(event.status);
            break;
        case Event::Data:
            delegate.didReceiveData(event.text.data(), event.text.size());
            break;
        case Event::Finish:
            m_delivered = true;
            delegate.didFinishLoading();
            return true;
        case Event::Fail:
            m_delivered = true;
            m_failure = event.failure;
            delegate.didFail(event.text);
            return true;
        case Event::Retry:
            delegate.didRetry(event.failure, event.status);
            break;
        case Event::Redirect:
            delegate.willRedirect(event.text);
            break;
        }
    }
    return false;
}

// Runs on the worker. Returning anything other than length makes libcurl abort the transfer.
size_t UrlLoader::onData(char* data, size_t size, size_t count, void* self)
{
    auto* loader = static_cast<UrlLoader*>(self);
    const size_t length = size * count;
    if (loader->m_cancelled)
        return 0;
    // The test is written as a subtraction, so it cannot overflow while m_bodyBytes stays at or
    // below the limit. With a limit of 1000, 900 bytes received and a 200-byte chunk, 200 > 100
    // sets m_tooLarge.
    if (length > loader->m_request.maxBodyBytes - loader->m_bodyBytes)
    {
        loader->m_tooLarge = true;
        return 0;
    }
    loader->m_bodyBytes += length;
    // The first chunk queues the status before any data, so the delegate sees the response before
    // the body.
    if (!loader->m_responded)
    {
        long status = 0;
        curl_easy_getinfo(static_cast<CURL*>(loader->m_easy), CURLINFO_RESPONSE_CODE, &status);
        loader->push({Event::Response, static_cast<int>(status), std::string()});
        loader->m_responded = true;
    }
    loader->push({Event::Data, 0, std::string(data, length)});
    return length;
}

// Sees the header lines of every reply while redirects are followed: the Location of a redirect
// that will be followed (a 301, 302, 303, 307 or 308 to http or https, within the five allowed) is
// made absolute against the address that answered and reported.
size_t UrlLoader::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* loader = static_cast<UrlLoader*>(self);
    const size_t length = size * count;
    static const char kLocation[] = "location:";
    const size_t nameLength = sizeof(kLocation) - 1;
    // Only header lines longer than "location:" are looked at, and only while fewer than five
    // redirects have been reported in this try.
    if (length <= nameLength || strncasecmp(data, kLocation, nameLength) != 0 || loader->m_redirects >= kMaxRedirects)
        return length;
    CURL* easy = static_cast<CURL*>(loader->m_easy);
    long status = 0;
    // The response code read here is the one of the reply whose headers are being delivered.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return length;
    std::string location(data + nameLength, length - nameLength);
    // Trims leading blanks and the trailing CR LF, so "Location:  /next\r\n" yields "/next".
    const size_t first = location.find_first_not_of(" \t");
    const size_t last = location.find_last_not_of(" \t\r\n");
    if (first == std::string::npos || last == std::string::npos || last < first)
        return length;
    location = location.substr(first, last - first + 1);
    char* current = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
    CURLU* resolver = curl_url();
    char* next = nullptr;
    if (resolver && current && curl_url_set(resolver, CURLUPART_URL, current, 0) == CURLUE_OK &&
        curl_url_set(resolver, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
        curl_url_get(resolver, CURLUPART_URL, &next, 0) == CURLUE_OK)
    {
        Target target;
        // Only a target that parseUrl accepts counts toward the limit and is reported.
        if (parseUrl(next, target))
        {
            ++loader->m_redirects;
            loader->push({Event::Redirect, static_cast<int>(status), next});
        }
    }
    // Both calls accept null, so cleanup is the same whether or not resolution succeeded.
    curl_free(next);
    curl_url_cleanup(resolver);
    return length;
}

// Each try adds the same easy handle to the multi handle, drives it until libcurl reports it done,
// then removes it, so the options from the constructor carry over to every try.
void UrlLoader::run()
{
    CURL* easy = static_cast<CURL*>(m_easy);
    CURLM* multi = static_cast<CURLM*>(m_multi);
    CURLcode result = CURLE_OK;
    int lookups = 0;
    int connects = 0;
    for (bool again = true; again;)
    {
        curl_multi_add_handle(multi, easy);
        result = CURLE_OK;
        m_redirects = 0; // a new try starts again from the first address
        for (bool done = false; !done;)
        {
            // Cancellation is checked once per pass, after a wakeup or at most one 100 ms slice
            // later.
            if (m_cancelled)
            {
                curl_multi_remove_handle(multi, easy);
                push({Event::Fail, 0, "cancelled", Failure::Cancelled});
                return;
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            // The CURLMSG_DONE message carries the easy handle's final result.
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE)
                {
                    result = message->data.result;
                    done = true;
                }
            if (!done)
                curl_multi_poll(multi, nullptr, 0, kWaitSliceMs, nullptr);
        }
        curl_multi_remove_handle(multi, easy);
        // A host that cannot be looked up or does not take the connection is tried again, as
        // often as the request allows; nothing has been received then.
        again = false;
        // With lookupTries of 3, each failure queues Retry 1, 2 and 3. After the third, again is
        // false and the result falls through to Fail.
        if (result == CURLE_COULDNT_RESOLVE_HOST)
        {
            push({Event::Retry, ++lookups, std::string(), Failure::HostNotFound});
            again = lookups < m_request.lookupTries;
        }
        else if (result == CURLE_COULDNT_CONNECT)
        {
            push({Event::Retry, ++connects, std::string(), Failure::CannotConnect});
            again = connects < m_request.connectTries;
        }
    }
    if (result != CURLE_OK)
    {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // A body over the limit ends with the write error that onData's 0 causes, so m_tooLarge
        // takes precedence over the code mapping.
        const Failure failure = m_tooLarge ? Failure::TooLarge : failureOf(result, status);
        push({Event::Fail, 0, describe(failure, m_url, result), failure});
        return;
    }
    // A reply with an empty body never reaches onData, so its status is queued here before Finish.
    if (!m_responded)
    {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        push({Event::Response, static_cast<int>(status), std::string()});
    }
    push({Event::Finish, 0, std::string()});
}

} // namespace host

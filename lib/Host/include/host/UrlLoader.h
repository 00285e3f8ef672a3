// URL loading: one HTTP GET or POST of an "http://" or "https://" URL over libcurl, run on a worker
// thread, with a time-out. The owner polls from its own thread (the frame loop) and receives the
// connection's events there, in order: the response (status code), the body in pieces, then either
// the finish or a failure. Destroying the loader cancels a request that still runs at once.
//
// TLS peers are checked against host::NetSettings' certificate authority (or the system's store)
// and their host name. Redirects are followed only when asked, at most five, over http and https.
// Replies are outside data: the body is limited to the size the owner gives.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host
{

class UrlLoader
{
public:
    //! Why a request failed.
    enum class Failure
    {
        None,
        Cancelled,
        TimedOut,
        HostNotFound,
        CannotConnect,
        SecureConnection, //!< the TLS handshake or the peer's certificate
        Redirect,         //!< too many redirects, or one to another scheme
        TooLarge,
        BadReply,
        Other
    };

    //! The connection's events, delivered by poll on the polling thread.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void didReceiveResponse(int statusCode) = 0;
        virtual void didReceiveData(const char* bytes, size_t length) = 0;
        virtual void didFinishLoading() = 0;
        virtual void didFail(const std::string& error) = 0;
        //! A try that could not look the host up or connect, before the loader tries again (or,
        //! after the last try, before didFail); attempt counts the tries of that kind from 1.
        virtual void didRetry(Failure /*kind*/, int /*attempt*/) {}
        //! A redirect the loader follows (only when the request follows redirects), with the
        //! absolute address it goes to next; before the response of the address it lands on.
        virtual void willRedirect(const std::string& /*url*/) {}
    };

    //! The parts of an http(s) URL; false (with *error) when it is not one this loader can
    //! request: another scheme, no host, a user part, a bad port, blanks or control characters.
    struct Target
    {
        std::string host;
        int port = 80;            //!< 443 for https without a port
        std::string pathAndQuery; //!< "/" when the URL has no path; the fragment is dropped
        bool tls = false;
    };
    static bool parseUrl(const std::string& url, Target& target, std::string* error = nullptr);

    struct Request
    {
        double timeoutSeconds = 60.0; //!< bounds the whole request; not positive and finite: 60 s
        size_t maxBodyBytes = 1 << 20;
        bool post = false;
        std::string body; //!< the POST body
        std::string contentType = "application/x-www-form-urlencoded";
        bool followRedirects = false;
        bool http10 = false;              //!< an HTTP/1.0 request
        std::string requestTarget;        //!< the request line's target when not the URL's path
        std::vector<std::string> headers; //!< "Name: value" lines sent with the request
        int lookupTries = 1;              //!< tries when the host name cannot be looked up (1 ... 10)
        int connectTries = 1;             //!< tries when the host does not accept the connection (1 ... 10)
    };

    //! Starts a GET. Null with *error when the URL cannot be requested.
    static std::unique_ptr<UrlLoader> start(const std::string& url, double timeoutSeconds, size_t maxBodyBytes,
                                            std::string* error = nullptr);
    static std::unique_ptr<UrlLoader> start(const std::string& url, const Request& request,
                                            std::string* error = nullptr);

    ~UrlLoader();
    UrlLoader(const UrlLoader&) = delete;
    UrlLoader& operator=(const UrlLoader&) = delete;

    //! Delivers the events that arrived since the last poll. True once the last event (the finish
    //! or the failure) has been delivered; later polls deliver nothing and return true. The
    //! delegate must not destroy the loader during the call.
    bool poll(Delegate& delegate);

    const std::string& url() const { return m_url; }
    //! The kind of the failure delivered, None otherwise.
    Failure failure() const { return m_failure; }

private:
    struct Event
    {
        enum Kind
        {
            Response,
            Data,
            Finish,
            Fail,
            Retry,
            Redirect
        } kind;
        int status = 0;   //!< the status, or the attempt of a retry
        std::string text; //!< the data, or the failure's description
        Failure failure = Failure::None;
    };

    UrlLoader(const std::string& url, const Request& request);
    void run();
    void push(Event event);
    static size_t onData(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);

    std::string m_url;
    Request m_request;
    void* m_easy = nullptr;
    void* m_multi = nullptr;
    void* m_headers = nullptr;
    std::atomic<bool> m_cancelled{false};
    bool m_responded = false; //!< worker side: the response event was pushed
    size_t m_bodyBytes = 0;   //!< worker side
    bool m_tooLarge = false;  //!< worker side
    int m_redirects = 0;      //!< worker side: the redirects reported
    std::mutex m_mutex;
    std::vector<Event> m_events;
    bool m_delivered = false;
    Failure m_failure = Failure::None;
    std::thread m_worker;
};

} // namespace host

// URL loading: one HTTP GET of an "http://" URL, made on a worker thread over a plain socket, with
// a time-out. The owner polls from its own thread (the frame loop) and receives the connection's
// events there, in order: the response (status code), the body in pieces, then either the finish
// or a failure. Destroying the loader cancels a request that still runs and joins the worker.
//
// The request is HTTP/1.0 with "Connection: close"; the reply's body ends with the connection or
// at its Content-Length. Replies are outside data: the header is limited to 16 KiB, the body to
// the size the owner gives, and a malformed reply is a failure. Only http is spoken (no TLS).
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
    //! The connection's events, delivered by poll on the polling thread.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void didReceiveResponse(int statusCode) = 0;
        virtual void didReceiveData(const char* bytes, size_t length) = 0;
        virtual void didFinishLoading() = 0;
        virtual void didFail(const std::string& error) = 0;
    };

    //! The parts of an http URL; false (with *error) when it is not one this loader can request:
    //! another scheme, no host, a user part, a bad port, blanks or control characters.
    struct Target
    {
        std::string host;
        int port = 80;
        std::string pathAndQuery; //!< "/" when the URL has no path; the fragment is dropped
    };
    static bool parseUrl(const std::string& url, Target& target, std::string* error = nullptr);

    //! Starts the request. timeoutSeconds bounds the whole request (values that are not positive
    //! and finite mean 60 s); maxBodyBytes bounds the body. Null with *error when the URL cannot
    //! be requested.
    static std::unique_ptr<UrlLoader> start(const std::string& url, double timeoutSeconds, size_t maxBodyBytes,
                                            std::string* error = nullptr);

    ~UrlLoader();
    UrlLoader(const UrlLoader&) = delete;
    UrlLoader& operator=(const UrlLoader&) = delete;

    //! Delivers the events that arrived since the last poll. True once the last event (the finish
    //! or the failure) has been delivered; later polls deliver nothing and return true. The
    //! delegate must not destroy the loader during the call.
    bool poll(Delegate& delegate);

    const std::string& url() const { return m_url; }

private:
    struct Event
    {
        enum Kind
        {
            Response,
            Data,
            Finish,
            Fail
        } kind;
        int status = 0;
        std::string text; //!< the data, or the failure's description
    };

    UrlLoader(const std::string& url, const Target& target, double timeoutSeconds, size_t maxBodyBytes);
    void run();
    void push(Event event);
    bool fail(const std::string& why);

    std::string m_url;
    Target m_target;
    double m_timeoutSeconds;
    size_t m_maxBodyBytes;
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    std::vector<Event> m_events;
    bool m_delivered = false;
    std::thread m_worker;
};

} // namespace host

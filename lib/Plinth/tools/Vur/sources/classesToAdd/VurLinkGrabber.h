// Resolves the catalogue's buy and video links through the advertising redirector, and pokes the
// promotion server once at start-up to see whether it can be reached. The answer of a link request
// is the final address as plain text; the root opens it.
//
// Requests are host::UrlLoader transfers whose events the root's frame delivers (update), so the
// grabber's status changes on the main thread only.
#pragma once

#include "host/UrlLoader.h"

#include <memory>
#include <string>

class VurLinkGrabber : public host::UrlLoader::Delegate
{
public:
    //! Grabber states.
    enum
    {
        STATUS_FAILED = -1,
        STATUS_IDLE = 0,
        STATUS_RESOLVING = 1,
        STATUS_RECEIVED = 2,
        STATUS_POKING = 3,
    };

    //! Longest final link kept, in bytes.
    static const int kMaxLinkBytes = 254;

    VurLinkGrabber() = default;
    ~VurLinkGrabber() override;
    VurLinkGrabber(const VurLinkGrabber&) = delete;
    VurLinkGrabber& operator=(const VurLinkGrabber&) = delete;

    //! Requests "/empty.txt" on the promotion server (10 s); the answer is ignored.
    void pokeConnectivity();
    //! Resolves the link (13 s); without a connection the status fails at once.
    void getRedirectLink(const std::string& link);

    //! Delivers the request's events; the main thread calls it once per frame.
    void update();

    int currentStatus() const { return m_status; }
    const char* getFinalLink() const { return m_finalLink.c_str(); }

    void didReceiveResponse(int statusCode) override;
    void didReceiveData(const char* bytes, size_t length) override;
    void didFinishLoading() override;
    void didFail(const std::string& error) override;

private:
    //! Starts the request; false (status failed) when it cannot be made.
    bool getLink(const std::string& link, double timeoutSeconds);

    int m_status = STATUS_IDLE;
    long long m_bytesReceived = 0;
    int m_responseStatus = 0;
    std::string m_finalLink;
    std::string m_receivedData;
    std::unique_ptr<host::UrlLoader> m_connection;
};

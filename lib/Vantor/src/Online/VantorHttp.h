// One web request of the kit at a time: builds the GET or POST text for a URL of the form
// "http://host[:port]/path" (or "https://"), starts the socket and keeps the reply body. The owner
// advances the request once a frame with UpdateRequest.
#pragma once

#include "VantorSocket.h"

#include <memory>
#include <string>

class VantorHttp : public VantorSocketObserver
{
public:
    //! The request text is refused rather than built past these sizes.
    static constexpr size_t kRequestBytes = 1024;
    static constexpr size_t kHostBytes = 256;

    VantorHttp(const char* host, const char* version, const char* path,
               VantorKit& kit = VantorKit::Leaderboard());
    ~VantorHttp() override;

    //! "GET url?params&v=version"; false (nothing sent) for null arguments or a text that does
    //! not fit the request buffer.
    bool sendByGet(const char* url, const char* params);
    //! The same request without the version parameter.
    bool sendByGetWithNoVer(const char* url, const char* params);
    //! POSTs body + "&v=" + version as a form.
    bool sendByPost(const char* url, const char* body);

    void UpdateRequest() { m_socket->Run(); }
    bool IsInProgress() const { return m_socket->IsInProgress(); }
    bool IsErrorOccurred() const { return m_socket->IsErrorOccurred(); }
    void Cancel();

    //! The reply body, zero-terminated; null before any reply.
    const char* GetResponse() const { return m_hasReply ? m_reply.c_str() : nullptr; }
    int GetResponseLen() const { return m_replyLength; }
    VantorSocket& Socket() { return *m_socket; }

    const char* GetRequestData() override { return m_request.data(); }
    int GetRequestLength() override { return static_cast<int>(m_request.size()); }
    void SetResponseData(const char* data, int length) override;
    void SetResponseLen(int length) override { m_replyLength = length; }

private:
    bool SendGet(const char* url, const char* params, bool withVersion);
    //! Points the socket at the URL's server; false when the URL has no usable host.
    bool Target(const std::string& url, std::string& hostHeader);
    void Begin(std::string request);

    VantorKit& m_kit;
    std::string m_host;
    std::string m_version;
    std::string m_path;
    std::unique_ptr<VantorSocket> m_socket;
    std::string m_request;
    bool m_post = false;
    std::string m_reply;
    bool m_hasReply = false;
    int m_replyLength = 0;
};

namespace kivra
{
//! The community client kit's request.
class VantorHttp : public ::VantorHttp
{
public:
    VantorHttp(const char* host, const char* version, const char* path)
        : ::VantorHttp(host, version, path, VantorKit::Client())
    {
    }
};
} // namespace kivra

// TLS for the chat stream, through GnuTLS. The server's certificate must chain to the configured
// authority file (host::NetSettings::caFile) or, without one, to the system's store, and must be
// issued for the chat domain; the outcome goes to the client as the certificate's status, and the
// chat layer accepts the stream only when it is fully trusted.
#pragma once

#include <gloox/tlsbase.h>

#include <gnutls/gnutls.h>

#include <string>

namespace kivra
{

class VantorChatTls : public gloox::TLSBase
{
public:
    //! domain is the name the certificate must carry; an empty caFile means the system's store.
    VantorChatTls(gloox::TLSHandler* handler, const std::string& domain, const std::string& caFile);
    ~VantorChatTls() override;
    VantorChatTls(const VantorChatTls&) = delete;
    VantorChatTls& operator=(const VantorChatTls&) = delete;

    bool init(const std::string& clientKey = gloox::EmptyString, const std::string& clientCerts = gloox::EmptyString,
              const gloox::StringList& cacerts = gloox::StringList()) override;
    bool encrypt(const std::string& data) override;
    int decrypt(const std::string& data) override;
    void cleanup() override;
    bool handshake() override;
    void setCACerts(const gloox::StringList&) override {}
    void setClientCert(const std::string&, const std::string&) override {}

private:
    static ssize_t Push(gnutls_transport_ptr_t self, const void* data, size_t size);
    static ssize_t Pull(gnutls_transport_ptr_t self, void* data, size_t size);
    void Verify();
    void ReadRecords();

    std::string m_caFile;
    gnutls_session_t m_session = nullptr;
    gnutls_certificate_credentials_t m_credentials = nullptr;
    std::string m_received; //!< encrypted bytes not yet taken by GnuTLS
    bool m_handshakeDone = false;
};

} // namespace kivra

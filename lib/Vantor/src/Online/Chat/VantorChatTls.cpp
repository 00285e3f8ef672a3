/*
 * Runs a GnuTLS client session over the chat connection without a socket of its own. Push hands
 * encrypted output to the handler, while decrypt buffers incoming bytes that Pull feeds to GnuTLS.
 * init builds the credentials and the session once. Each decrypt drives handshake until it
 * completes; then Verify fills in the certificate status, and the handler gets that status
 * together with the result. After that, decrypt delivers plaintext records through the handler and
 * encrypt sends records. cleanup returns everything to the uninitialised state.
 */
#include "VantorChatTls.h"

#include <gnutls/x509.h>

#include <cerrno>
#include <cstring>

namespace kivra
{

VantorChatTls::VantorChatTls(gloox::TLSHandler* handler, const std::string& domain, const std::string& caFile)
    : gloox::TLSBase(handler, domain), m_caFile(caFile)
{
}

VantorChatTls::~VantorChatTls()
{
    cleanup();
}

bool VantorChatTls::init(const std::string&, const std::string&, const gloox::StringList&)
{
    // A repeated init keeps the session that already exists.
    if (m_valid)
        return true;
    if (gnutls_certificate_allocate_credentials(&m_credentials) != GNUTLS_E_SUCCESS)
        return false;
    // Both calls return the number of authorities loaded or a negative error, so zero loaded is
    // treated as a failure as well.
    const int authorities =
        m_caFile.empty() ? gnutls_certificate_set_x509_system_trust(m_credentials)
                         : gnutls_certificate_set_x509_trust_file(m_credentials, m_caFile.c_str(), GNUTLS_X509_FMT_PEM);
    if (authorities <= 0 || gnutls_init(&m_session, GNUTLS_CLIENT | GNUTLS_NONBLOCK) != GNUTLS_E_SUCCESS)
    {
        // Frees the credentials allocated above and leaves m_valid false.
        cleanup();
        return false;
    }
    gnutls_set_default_priority(m_session);
    gnutls_credentials_set(m_session, GNUTLS_CRD_CERTIFICATE, m_credentials);
    // Sends the chat domain as the server name, so the server can present the certificate for that
    // name.
    gnutls_server_name_set(m_session, GNUTLS_NAME_DNS, m_server.data(), m_server.size());
    // this becomes the transport pointer that Push and Pull cast back to the object.
    gnutls_transport_set_ptr(m_session, this);
    gnutls_transport_set_push_function(m_session, &VantorChatTls::Push);
    gnutls_transport_set_pull_function(m_session, &VantorChatTls::Pull);
    m_valid = true;
    return true;
}

ssize_t VantorChatTls::Push(gnutls_transport_ptr_t self, const void* data, size_t size)
{
    auto* tls = static_cast<VantorChatTls*>(self);
    tls->m_handler->handleEncryptedData(tls, std::string(static_cast<const char*>(data), size));
    // Reports the whole buffer as written, so GnuTLS never has to retry a push.
    return static_cast<ssize_t>(size);
}

ssize_t VantorChatTls::Pull(gnutls_transport_ptr_t self, void* data, size_t size)
{
    auto* tls = static_cast<VantorChatTls*>(self);
    if (tls->m_received.empty())
    {
        // EAGAIN makes GnuTLS return GNUTLS_E_AGAIN from the handshake or record read, which then
        // waits for the next decrypt to bring bytes.
        gnutls_transport_set_errno(tls->m_session, EAGAIN);
        return -1;
    }
    // With 10 bytes buffered and 5 asked for, 5 are copied and the other 5 stay for the next pull.
    const size_t taken = std::min(size, tls->m_received.size());
    std::memcpy(data, tls->m_received.data(), taken);
    tls->m_received.erase(0, taken);
    return static_cast<ssize_t>(taken);
}

bool VantorChatTls::handshake()
{
    // handshake can run before init; a failed init is reported to the handler as a failed
    // handshake.
    if (!m_valid && !init())
    {
        m_handler->handleHandshakeResult(this, false, m_certInfo);
        return false;
    }
    if (m_handshakeDone)
        return true;
    const int result = gnutls_handshake(m_session);
    if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED)
        return true; // more of the server's handshake is to come
    if (result < 0)
    {
        m_certInfo.status = gloox::CertInvalid;
        m_handler->handleHandshakeResult(this, false, m_certInfo);
        return false;
    }
    m_handshakeDone = true;
    // Verify runs before the handler is told, so the status travels with the success. The
    // handshake succeeds whatever that status is, and accepting the stream is left to the handler.
    Verify();
    m_secure = true;
    m_handler->handleHandshakeResult(this, true, m_certInfo);
    return true;
}

void VantorChatTls::Verify()
{
    // The chain against the trusted authorities and the certificate's name against the domain.
    unsigned int status = 0;
    m_certInfo = gloox::CertInfo();
    m_certInfo.server = m_server;
    if (gnutls_certificate_verify_peers3(m_session, m_server.c_str(), &status) != GNUTLS_E_SUCCESS)
    {
        m_certInfo.status = gloox::CertInvalid;
        return;
    }
    // Each GnuTLS flag adds its matching gloox flag, and any nonzero status adds CertInvalid as
    // well; an expired certificate, for example, gives CertExpired | CertInvalid.
    int result = gloox::CertOk;
    if (status & GNUTLS_CERT_SIGNER_NOT_FOUND)
        result |= gloox::CertSignerUnknown;
    if (status & GNUTLS_CERT_REVOKED)
        result |= gloox::CertRevoked;
    if (status & GNUTLS_CERT_EXPIRED)
        result |= gloox::CertExpired;
    if (status & GNUTLS_CERT_NOT_ACTIVATED)
        result |= gloox::CertNotActive;
    if (status & GNUTLS_CERT_UNEXPECTED_OWNER)
        result |= gloox::CertWrongPeer;
    if (status & GNUTLS_CERT_SIGNER_NOT_CA)
        result |= gloox::CertSignerNotCa;
    if (status != 0)
        result |= gloox::CertInvalid;
    m_certInfo.status = result;
    // chain is true only when GnuTLS flagged no problem at all.
    m_certInfo.chain = status == 0;
}

void VantorChatTls::ReadRecords()
{
    char buffer[4096];
    for (;;)
    {
        // The buffered count before the read shows whether this pass consumed input.
        const size_t waiting = m_received.size();
        const ssize_t got = gnutls_record_recv(m_session, buffer, sizeof(buffer));
        if (got > 0)
        {
            m_handler->handleDecryptedData(this, std::string(buffer, static_cast<size_t>(got)));
            continue;
        }
        // A message that carries no data (a session ticket, say) also ends in "again": go on while
        // that took bytes. Otherwise wait for more, or the stream has ended (the peer's close or
        // an error) and the connection reports it.
        if ((got == GNUTLS_E_AGAIN || got == GNUTLS_E_INTERRUPTED) && m_received.size() < waiting)
            continue;
        return;
    }
}

int VantorChatTls::decrypt(const std::string& data)
{
    if (!m_valid)
        return 0;
    // Bytes are buffered before the handshake step runs, so that Pull can hand them to GnuTLS.
    m_received += data;
    if (!m_handshakeDone)
    {
        handshake();
        // While the handshake is incomplete no records can be read, yet the data still counts as
        // consumed.
        if (!m_handshakeDone)
            return static_cast<int>(data.size());
    }
    ReadRecords();
    return static_cast<int>(data.size());
}

bool VantorChatTls::encrypt(const std::string& data)
{
    // Nothing is sent until the handshake has completed and the certificate has been checked.
    if (!m_secure)
        return false;
    size_t sent = 0;
    while (sent < data.size())
    {
        // A long write may go out in parts; each positive result moves sent forward until the
        // whole string is out.
        const ssize_t result = gnutls_record_send(m_session, data.data() + sent, data.size() - sent);
        if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED)
            continue; // our push never blocks, so this only repeats the call
        if (result < 0)
            return false;
        sent += static_cast<size_t>(result);
    }
    return true;
}

void VantorChatTls::cleanup()
{
    // The session is freed before the credentials it refers to.
    if (m_session)
        gnutls_deinit(m_session);
    if (m_credentials)
        gnutls_certificate_free_credentials(m_credentials);
    m_session = nullptr;
    m_credentials = nullptr;
    // Clearing the buffer and the flags lets a later init start a fresh session.
    m_received.clear();
    m_handshakeDone = false;
    m_secure = false;
    m_valid = false;
}

} // namespace kivra

/*
 * Opens a raw TCP or TLS connection through libcurl without blocking. The constructor sets up a
 * connect-only transfer on a multi handle, poll drives it until libcurl reports it done, and then
 * send and recv move bytes over the open socket. Until poll reports Connected, send and recv
 * return kWouldBlock while the connection is being made and -1 once it has failed.
 */
#include "host/NetConnection.h"

#include "CurlSupport.h"
#include "host/NetSettings.h"

#include <curl/curl.h>


namespace host
{

NetConnection::NetConnection(const std::string& host, int port, const std::string& address, bool tls)
{
    initialiseCurl();
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    // Stored before the check, so the destructor frees whichever handle was created even when the
    // other failed.
    m_easy = easy;
    m_multi = multi;
    if (!easy || !multi)
        return;
    // Used both in the URL and in the resolve entry, which libcurl takes as host:port:address.
    const std::string hostPort = host + ":" + std::to_string(port);
    // The name is pinned to the address the caller looked up, so libcurl never resolves it.
    curl_slist* resolve = curl_slist_append(nullptr, (hostPort + ":" + address).c_str());
    m_resolve = resolve;
    const std::string url = (tls ? "https://" : "http://") + hostPort + "/";
    const std::string caFile = NetSettings::caFile();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve);
    // libcurl stops after connecting, and after the TLS handshake when tls is set, leaving the
    // socket for curl_easy_send and curl_easy_recv; no request is sent to the URL.
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    if (!caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    if (curl_multi_add_handle(multi, easy) == CURLM_OK)
        m_status = Connecting;
}

NetConnection::~NetConnection()
{
    CURL* easy = static_cast<CURL*>(m_easy);
    CURLM* multi = static_cast<CURLM*>(m_multi);
    if (multi && easy)
        curl_multi_remove_handle(multi, easy);
    if (easy)
        curl_easy_cleanup(easy);
    if (multi)
        curl_multi_cleanup(multi);
    curl_slist_free_all(static_cast<curl_slist*>(m_resolve));
}

NetConnection::Status NetConnection::poll()
{
    if (m_status != Connecting)
        return m_status;
    CURLM* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    // Nonblocking: each call moves the connection forward only as far as it can without waiting.
    if (curl_multi_perform(multi, &running) != CURLM_OK)
        return m_status = Failed;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE)
            m_status = message->data.result == CURLE_OK ? Connected : Failed;
    return m_status;
}

long NetConnection::send(const void* data, size_t length)
{
    if (m_status != Connected)
        return m_status == Connecting ? kWouldBlock : -1;
    size_t sent = 0;
    const CURLcode result = curl_easy_send(static_cast<CURL*>(m_easy), data, length, &sent);
    // CURLE_AGAIN means the socket is not ready yet, not that the connection failed.
    if (result == CURLE_AGAIN)
        return kWouldBlock;
    return result == CURLE_OK ? static_cast<long>(sent) : -1;
}

long NetConnection::recv(void* buffer, size_t size)
{
    if (m_status != Connected)
        return m_status == Connecting ? kWouldBlock : -1;
    size_t received = 0;
    const CURLcode result = curl_easy_recv(static_cast<CURL*>(m_easy), buffer, size, &received);
    if (result == CURLE_AGAIN)
        return kWouldBlock;
    return result == CURLE_OK ? static_cast<long>(received) : -1;
}

} // namespace host

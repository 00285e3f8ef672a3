/*
 * Runs one UrlLoader transfer at a time and tracks it in m_status. pokeConnectivity or
 * getRedirectLink starts a request, update polls it each frame, and the delegate callbacks collect
 * the answer and settle the status. A poke ends idle; a link request ends received, with the final
 * link, or failed.
 */
#include "VurLinkGrabber.h"

#include "VurUtils.h"

#include "host/NetSettings.h"

namespace
{
const double kPokeSeconds = 10.0;
const double kLinkSeconds = 13.0;
// More than a final link can be is not kept.
const size_t kMaxAnswerBytes = 64 * 1024;
} // namespace

VurLinkGrabber::~VurLinkGrabber()
{
    trace(VUR_TRACE_RELEASE_LINKS, "Releasing LinkGrabber\n");
}

bool VurLinkGrabber::getLink(const std::string& link, double timeoutSeconds)
{
    host::UrlLoader::Request request;
    request.timeoutSeconds = timeoutSeconds;
    request.maxBodyBytes = kMaxAnswerBytes;
    request.followRedirects = true;
    // Assigning m_connection destroys any loader still held from an earlier request.
    m_connection = host::UrlLoader::start(link, request);
    if (!m_connection)
    {
        trace(VUR_TRACE_LINKS, "Unable to connect!\n");
        m_status = STATUS_FAILED;
        return false;
    }
    m_receivedData.clear();
    return true;
}

void VurLinkGrabber::pokeConnectivity()
{
    const std::string server = host::NetSettings::baseUrl(host::NetSettings::kPromotionHost);
    if (getLink(server + "/empty.txt", kPokeSeconds))
    {
        trace(VUR_TRACE_LINKS, "Trying to poke!\n");
        // Set only after the request has started; a failed start has already left the status
        // failed.
        m_status = STATUS_POKING;
    }
}

void VurLinkGrabber::getRedirectLink(const std::string& link)
{
    trace(VUR_TRACE_LINKS, "Attempting to get redirect link\n");
    m_status = STATUS_RESOLVING;
    m_finalLink.clear();
    if (host::NetSettings::reachability() == host::NetSettings::Reachability::None)
    {
        trace(VUR_TRACE_LINKS, "Connectivity not found!\n");
        m_status = STATUS_FAILED;
        return;
    }
    getLink(link, kLinkSeconds);
}

void VurLinkGrabber::update()
{
    // poll delivers pending events to this grabber; a true result ends the transfer, and the
    // loader is dropped.
    if (m_connection && m_connection->poll(*this))
        m_connection.reset();
}

void VurLinkGrabber::didReceiveResponse(int statusCode)
{
    m_responseStatus = statusCode;
    m_bytesReceived = 0;
    // Each response starts the answer buffer afresh.
    m_receivedData.clear();
}

void VurLinkGrabber::didReceiveData(const char* bytes, size_t length)
{
    m_bytesReceived += (long long)length;
    m_receivedData.append(bytes, length);
}

void VurLinkGrabber::didFail(const std::string&)
{
    m_status = STATUS_FAILED;
    trace(VUR_TRACE_LINKS, "Error while trying to connect\n");
}

void VurLinkGrabber::didFinishLoading()
{
    // A poke only checks that the server can be reached, so its answer is never read.
    if (m_status == STATUS_POKING)
    {
        trace(VUR_TRACE_LINKS, "Poke successful\n");
        m_status = STATUS_IDLE;
        return;
    }
    if (m_status != STATUS_RESOLVING)
        return; // the request had already failed (no connection)
    trace(VUR_TRACE_LINKS, "Link received\n");
    // The link is at most kMaxLinkBytes bytes long and stops at the first NUL byte.
    m_finalLink = m_receivedData.substr(0, kMaxLinkBytes);
    m_finalLink = m_finalLink.substr(0, m_finalLink.find('\0'));
    // Only a plain answer from the redirector counts as a link.
    if (m_responseStatus == 200 && m_receivedData.size() > 4)
    {
        trace(VUR_TRACE_LINKS, "Good link:%s\n", m_finalLink.c_str());
        m_status = STATUS_RECEIVED;
    }
    else
    {
        // A 200 answer of 3 bytes still lands here, because the size test counts the whole answer,
        // not the cut link.
        trace(VUR_TRACE_LINKS, "Bad link:%s\n", m_finalLink.c_str());
        m_status = STATUS_FAILED;
    }
}

// The device's redirect links and the view's connection to the redirect service.
#include "Device.h"

#include "ApplicationShell.h"
#include "RedirectLinks.h"

#include "host/FrameTimer.h"
#include "host/NetSettings.h"
#include "host/Record.h"
#include "host/UrlLoader.h"

#include <cstdio>
#include <memory>
#include <string>

namespace
{
//! A reply longer than this is a failure: the link itself may have 2 KB.
const size_t kMaxReplyBytes = 4096;

// The view's connection: one request at a time, polled by the main run loop before each frame, so
// that its callbacks reach the device on the main thread.
class RedirectConnection : public host::EventSource, public host::UrlLoader::Delegate
{
public:
    static RedirectConnection& instance()
    {
        static RedirectConnection connection;
        return connection;
    }

    ~RedirectConnection() override { host::FrameTimer::main().removeSource(this); }

    void open(const std::string& url, float timeoutSeconds)
    {
        m_connection.reset();
        std::string error = "no network";
        if (host::NetSettings::reachability() != host::NetSettings::Reachability::None)
            m_connection = host::UrlLoader::start(url, timeoutSeconds, kMaxReplyBytes, &error);
        if (!m_connection)
        {
            std::printf("Connection failed! Error - %s %s\n", error.c_str(), url.c_str());
            if (Device::s_instance)
                Device::s_instance->OnHTTPRequestFail();
            return;
        }
        m_receivedData.clear();
        m_receivedBytes = 0;
        m_status = 0;
    }

    void poll(uint64_t, host::PlatformEvents&) override
    {
        if (!m_connection || !m_connection->poll(*this))
            return;
        // Released after the last callback, outside the loader's own poll.
        m_connection.reset();
        m_receivedData.clear();
    }

    void didReceiveResponse(int statusCode) override
    {
        m_status = statusCode;
        m_receivedData.clear();
        m_receivedBytes = 0;
    }

    void didReceiveData(const char* bytes, size_t length) override
    {
        m_receivedData.append(bytes, length);
        m_receivedBytes = static_cast<int>(m_receivedData.size());
        std::printf("total received :%d\n", m_receivedBytes);
    }

    void didFinishLoading() override
    {
        if (m_status < 200 || m_status > 299)
        {
            didFail("the service answered with the status " + std::to_string(m_status));
            return;
        }
        if (Device::s_instance)
            Device::s_instance->OnHTTPRequestSuccess(&m_receivedData[0], m_receivedBytes);
    }

    void didFail(const std::string& error) override
    {
        std::printf("Connection failed! Error - %s %s\n", error.c_str(), m_connection->url().c_str());
        if (Device::s_instance)
            Device::s_instance->OnHTTPRequestFail();
    }

private:
    RedirectConnection() { host::FrameTimer::main().addSource(this); }

    std::unique_ptr<host::UrlLoader> m_connection;
    std::string m_receivedData;
    int m_receivedBytes = 0;
    int m_status = 0;
};
} // namespace

void OpenRedirectLink(std::string url, irr::core::string<wchar_t> /*text*/, float timeoutSeconds)
{
    RedirectConnection::instance().open(url, timeoutSeconds);
}

void Device::OpenRedirectURL(const char* linkTemplate, irr::core::string<wchar_t> failMessage,
                             irr::core::string<wchar_t> failButton, float timeoutSeconds)
{
    if (m_redirectPending)
        return;
    m_redirectPending = true;
    m_inputEnabled = false;
    GSetUserInteractionEnabled(false);

    const std::string url = FillRedirectTemplate(linkTemplate ? linkTemplate : "", GetRedirectLinkValues(m_game));
    m_redirectFailMessage = failMessage;
    m_redirectFailButton = failButton;
    OpenRedirectLink(url, failMessage, timeoutSeconds);
}

void Device::OnHTTPRequestSuccess(void* bytes, int length)
{
    if (!m_redirectPending)
        return;
    const std::string reply = bytes && length > 0 ? std::string(static_cast<const char*>(bytes), length) : "";
    // Only a well-formed web link is opened; anything else is a failed request.
    const std::string link = OpenableRedirectReply(reply);
    if (link.empty() || !host::Record::openURL(link))
    {
        std::printf("Redirect reply is not a link that can be opened\n");
        OnHTTPRequestFail();
        return;
    }
    m_redirectPending = false;
    // The application keeps running here, so the user gets the game back.
    m_inputEnabled = true;
    GSetUserInteractionEnabled(true);
}

void Device::OnHTTPRequestFail()
{
    if (!m_redirectPending)
        return;
    m_inputEnabled = true;
    GSetUserInteractionEnabled(false);
    GSetUserInteractionEnabled(true);
    host::Record::showAlert("", WideToUtf8(m_redirectFailMessage), WideToUtf8(m_redirectFailButton), {}, nullptr);
    m_redirectPending = false;
}

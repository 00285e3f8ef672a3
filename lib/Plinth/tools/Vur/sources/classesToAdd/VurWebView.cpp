#include "VurWebView.h"

#include "VurTimer.h"
#include "VurWebPageView.h"

#include "host/JsonWriter.h"

namespace
{
// A page larger than this is not kept.
const size_t kMaxPageBytes = 4u << 20;
const double kLoadTimeoutSeconds = 60.0;
// The tab bar covers the view's foot: the page keeps that much room under its last block.
const float kTabBarHeight = 49.0f;
} // namespace

VurWebView::VurWebView(const host::Rect& frame) : host::View(frame)
{
    m_pageView = std::make_shared<VurWebPageView>(host::Rect{0.0f, 0.0f, frame.width, frame.height}, kTabBarHeight);
    // A link of the page leads where it points, resolved against the page's address.
    m_pageView->setOnLink(
        [this](const std::string& href)
        {
            const std::string url = VurHtmlPage::Resolve(m_current, href);
            if (!url.empty())
                clickLink(url);
        });
    addSubview(m_pageView);
}

VurWebView::~VurWebView()
{
    if (m_pollTimer)
        m_pollTimer->invalidate();
}

void VurWebView::loadRequest(const std::string& url)
{
    if (m_delegate && !m_delegate->shouldStartLoad(*this, url, NAVIGATION_OTHER))
        return;
    start(url);
}

void VurWebView::clickLink(const std::string& url)
{
    if (m_delegate && !m_delegate->shouldStartLoad(*this, url, NAVIGATION_LINK_CLICKED))
        return;
    start(url);
}

void VurWebView::goBack()
{
    if (m_historyIndex == 0 || m_history.empty())
        return;
    m_movingInHistory = true;
    --m_historyIndex;
    loadRequest(m_history[m_historyIndex]);
    m_movingInHistory = false;
}

void VurWebView::goForward()
{
    if (m_historyIndex + 1 >= m_history.size())
        return;
    m_movingInHistory = true;
    ++m_historyIndex;
    loadRequest(m_history[m_historyIndex]);
    m_movingInHistory = false;
}

void VurWebView::start(const std::string& url)
{
    // A loader is never dropped inside its own poll: a load started from the delegate's call
    // retires the old one until the poll returns.
    if (m_polling)
        m_retired = std::move(m_loader);
    m_loader.reset();
    m_requests.push_back(url);
    m_current = url;
    if (!m_movingInHistory)
    {
        if (!m_history.empty())
            m_history.resize(m_historyIndex + 1);
        m_history.push_back(url);
        m_historyIndex = m_history.size() - 1;
    }
    m_status = 0;
    m_ended = false;
    m_body.clear();
    std::string error;
    m_loader = host::UrlLoader::start(url, kLoadTimeoutSeconds, kMaxPageBytes, &error);
    if (m_delegate)
        m_delegate->webViewDidStartLoad(*this);
    if (!m_loader)
    {
        if (m_delegate)
            m_delegate->didFailLoad(*this, error);
        return;
    }
    // The reply is taken on the frame, as the other catalogue connections are.
    if (!m_pollTimer || !m_pollTimer->isValid())
        m_pollTimer = VurTimer::scheduledTimer(0.0, true, [this] { poll(); });
}

void VurWebView::poll()
{
    if (!m_loader)
        return;
    host::UrlLoader* polled = m_loader.get();
    m_polling = true;
    const bool done = polled->poll(*this);
    m_polling = false;
    if (m_retired)
    {
        m_retired.reset();
        return; // the new load keeps polling
    }
    if (done || m_ended)
    {
        m_loader.reset();
        m_pollTimer->invalidate();
    }
}

void VurWebView::didFinishLoading()
{
    m_ended = true;
    if (m_status >= 200 && m_status < 300)
    {
        m_blocks = VurHtmlPage::Read(m_body);
        m_body.clear();
        m_pageView->setBlocks(m_blocks);
    }
    if (!m_delegate)
        return;
    if (m_status >= 200 && m_status < 300)
        m_delegate->webViewDidFinishLoad(*this);
    else
        m_delegate->didFailLoad(*this, "HTTP status " + std::to_string(m_status));
}

void VurWebView::didFail(const std::string& error)
{
    m_ended = true;
    if (m_delegate)
        m_delegate->didFailLoad(*this, error);
}

void VurWebView::dumpFields(host::JsonWriter& json) const
{
    host::View::dumpFields(json);
    json.field("url", m_current);
}

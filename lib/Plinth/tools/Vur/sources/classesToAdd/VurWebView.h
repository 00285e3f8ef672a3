// The review tab's web view. It loads pages through host::UrlLoader and tells its delegate when a
// load starts, finishes (a 2xx reply) or fails; a finished page is shown as a simple readable page
// of its headings, texts and links (VurHtmlPage, VurWebPageView), and a tap on a link of it is a
// link click. Every request is first put to the delegate with its navigation type, as a link
// click or as any other load.
#pragma once

#include "VurHtmlPage.h"

#include "host/UrlLoader.h"
#include "host/View.h"

#include <memory>
#include <string>
#include <vector>

class VurTimer;
class VurWebPageView;

class VurWebView : public host::View, private host::UrlLoader::Delegate
{
public:
    enum NavigationType
    {
        NAVIGATION_LINK_CLICKED = 0,
        NAVIGATION_OTHER = 5,
    };

    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        //! Whether the view loads the address.
        virtual bool shouldStartLoad(VurWebView& view, const std::string& url, NavigationType type) = 0;
        virtual void webViewDidStartLoad(VurWebView& view) = 0;
        virtual void webViewDidFinishLoad(VurWebView& view) = 0;
        virtual void didFailLoad(VurWebView& view, const std::string& error) = 0;
    };

    explicit VurWebView(const host::Rect& frame);
    ~VurWebView() override;

    const char* kind() const override { return "webview"; }
    void setDelegate(Delegate* delegate) { m_delegate = delegate; }
    void setScalesPageToFit(bool scales) { m_scalesPageToFit = scales; }
    bool scalesPageToFit() const { return m_scalesPageToFit; }

    //! Loads the address (asking the delegate first); an earlier load still running is cancelled.
    void loadRequest(const std::string& url);
    //! A click on a link of the page leading to the address.
    void clickLink(const std::string& url);
    void goBack();
    void goForward();
    bool isLoading() const { return m_loader != nullptr; }
    //! The addresses loaded (the delegate agreed), oldest first.
    const std::vector<std::string>& requests() const { return m_requests; }
    //! The address of the page shown or loading; empty before the first load.
    const std::string& currentUrl() const { return m_current; }
    //! The blocks of the page shown (the last page that finished loading).
    const std::vector<VurHtmlPage::Block>& pageBlocks() const { return m_blocks; }
    //! The view the page is shown in.
    VurWebPageView& pageView() const { return *m_pageView; }

    void dumpFields(host::JsonWriter& json) const override;

private:
    void start(const std::string& url);
    void poll();
    void didReceiveResponse(int statusCode) override { m_status = statusCode; }
    void didReceiveData(const char* bytes, size_t length) override { m_body.append(bytes, length); }
    void didFinishLoading() override;
    void didFail(const std::string& error) override;

    Delegate* m_delegate = nullptr;
    bool m_scalesPageToFit = false;
    std::unique_ptr<host::UrlLoader> m_loader;
    std::unique_ptr<host::UrlLoader> m_retired;
    bool m_polling = false;
    std::shared_ptr<VurTimer> m_pollTimer;
    int m_status = 0;
    bool m_ended = false;
    std::vector<std::string> m_requests;
    std::vector<std::string> m_history;
    size_t m_historyIndex = 0;
    bool m_movingInHistory = false;
    std::string m_current;
    std::string m_body;
    std::vector<VurHtmlPage::Block> m_blocks;
    std::shared_ptr<VurWebPageView> m_pageView;
};

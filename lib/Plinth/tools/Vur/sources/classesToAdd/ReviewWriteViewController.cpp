/*
 * Runs the review tab as a navigation stack whose root page shows a grey header over a web view
 * with the top-deals page, and carries the review form's handlers, checks and post. The web page's
 * path: viewWillAppear builds the address, starts the indicator and a 10-second VurTimer, and
 * loads. The web-view delegate calls then stop the timer when the load finishes, or cut it to zero
 * when it fails, and _targetMethod shows the time-out alert. The post's path: postReview checks
 * whichever controls were given and holds off touches and tabs. It then starts a UrlLoader and
 * polls it on a repeating timer until didFinishLoading or didFail reach postEnded. The load
 * counter and address live at namespace level and are shared by every instance. Every timer
 * callback and alert answer captures this, so the destructor stops the timers and answers check
 * m_alive.
 */
#include "ReviewWriteViewController.h"

#include "CatalogTableViewController.h"
#include "CatalogViewController.h"
#include "GameTableViewController.h"
#include "Vur.h"
#include "VurGame.h"
#include "VurPageFurniture.h"
#include "VurTimer.h"
#include "VurUtils.h"
#include "WhatsNewViewController.h"

#include "host/ActivityIndicator.h"
#include "host/Button.h"
#include "host/DeviceFacts.h"
#include "host/ImageView.h"
#include "host/Label.h"
#include "host/NetSettings.h"
#include "host/PercentEncode.h"
#include "host/Record.h"
#include "host/TabBar.h"
#include "host/TextField.h"
#include "host/TextView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

using vurpage::Text;

namespace
{

// The load counter of the top-deals page and the address it loads, shared by the page's
// operations.
int first_time_launch_browser = 1;
std::string urlAddress;

// FROM, VERSION and the other capitalised words are the placeholders getTopDealsLink replaces; the
// path is appended to the redirect server's base address.
const char* const kTopDealsPath =
    "/redir/topdeals/index.php?from=FROM&ver=VERSION&lg=LANG&country=COUNTRY&d=DEVICE&f=FIRMWARE&udid=UDIDPHONE";
// An address that is no valid link, until the page is first shown.
const char* const kPlaceholderAddress = "htp://topdeals.invalid/";
// How long the top-deals page may take before _targetMethod's alert; didFailLoad cuts the wait to
// zero when the load fails.
const double kTimeOutSeconds = 10.0;
// Handed to the loader with the post request, not watched by a VurTimer of the page.
const double kPostTimeOutSeconds = 10.0;
// The reply of the review post is only printed; a longer one is cut.
const size_t kMaxReplyBytes = 64 * 1024;

// Indices passed to vurpage::Text for the page's strings; kChooseGameText serves both as the
// chooser's default title and as the alert shown while that title remains.
const int kReviewTitleText = 53;
const int kReviewPageTitleText = 52;
const int kTimeOutText = 12;
const int kOkText = 19;
const int kReviewPlaceholderText = 29;
const int kBadMailText = 31;
const int kNoNicknameText = 32;
const int kNoReviewText = 33;
const int kErrorTitleText = 35;
const int kPostFailedText = 36;
const int kPostedText = 37;
const int kPostedTitleText = 38;
const int kReviewAllGamesText = 39;
const int kMailPlaceholderText = 42;
const int kNicknamePlaceholderText = 27;
const int kChooseGameText = 45;

// The review text view's height while it is edited and otherwise.
const float kEditingReviewHeight = 90.0f;
const float kReviewHeight = 107.0f;

// Alert tags given to answer(): the failure tag keeps the typed review, and any other tag resets
// it in alertViewDidDismiss.
const int kAlertTagFailure = -1;
const int kAlertTagPosted = 1;

// The redirect service's base address; the top-deals path and /redir/review.php are both appended
// to it.
std::string redirectServer()
{
    return host::NetSettings::baseUrl(host::NetSettings::kRedirectHost);
}

// A 320 × 480 picture of the page's grey.
host::PicturePtr greyBackground()
{
    auto picture = std::make_shared<host::Picture>(320, 480);
    picture->name = "grey";
    // 0.878 × 255 + 0.5 = 224.39, truncated to 224; the added 0.5 makes the conversion round to
    // nearest.
    const uint8_t grey = uint8_t(0.878f * 255.0f + 0.5f);
    // Steps one RGBA pixel (4 bytes) at a time; alpha 255 makes every pixel opaque.
    for (size_t i = 0; i < picture->rgba.size(); i += 4)
    {
        picture->rgba[i] = picture->rgba[i + 1] = picture->rgba[i + 2] = grey;
        picture->rgba[i + 3] = 255;
    }
    return picture;
}

// The width a text takes in the font within the width, on at most maxLines lines.
float measuredWidth(const std::string& text, const host::FontSpec& font, float width, int maxLines)
{
    // The result is the widest wrapped line, each line clamped to width, so it never exceeds
    // width.
    float widest = 0.0f;
    for (const std::string& line : host::Font::wrap(text, font, width, maxLines))
        widest = std::max(widest, std::min(width, host::Font::lineWidth(line, font)));
    return widest;
}

// Drops the last character of a UTF-8 text (a whole sequence).
void dropLastCharacter(std::string& text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx; they are popped first, then the lead byte.
    // For example, "é" (C3 A9) loses A9 and then C3. An empty text stays empty.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

} // namespace

ReviewWriteViewController::ReviewWriteViewController(const host::PicturePtr&)
{
    const VurPagePictures& p = Vur::s_pictures;
    // The counter and address are namespace-level, so each new page resets them and loads the page
    // again on its first showing.
    first_time_launch_browser = 1;
    // urlAddress holds the placeholder address until viewWillAppear builds the real link.
    urlAddress = getTopDealsLink(kPlaceholderAddress);
    m_currentGameCode = "ALLG";
    setNavigationBarHidden(true);
    m_subVC = std::make_shared<host::ViewController>();
    m_subVC->setView(std::make_shared<host::View>(host::Rect{0.0f, 0.0f, 320.0f, 480.0f}));

    const std::string title = Text(kReviewTitleText);
    // The back button's action closes the whole catalogue through quitVur.
    vurpage::Furniture f = vurpage::MakeFurniture(greyBackground(), [this] { quitVur(); }, title);
    m_backgroundImageView = f.background;
    m_headerView = f.header;
    m_backButton = f.backButton;
    m_titleLabel = f.titleLabel;
    // The length is counted in bytes, not characters: a UTF-8 title longer than 18 bytes switches
    // to a 20-point bold font.
    if (title.size() > 18)
        m_titleLabel->setFont(host::Font::boldSystem(20.0f));
    // The page fills the tab from the header's foot down, as a browser's page does: no strip of
    // the grey background shows between them.
    const host::Rect& header = m_headerView->frame();
    const float top = header.y + header.height;
    // For example, a header at y 0 with height 44 gives top 44 and a web view 436 points tall.
    m_webView = std::make_shared<VurWebView>(host::Rect{0.0f, top, 320.0f, 480.0f - top});
    // Stays hidden until webViewDidFinishLoad, so the grey page and the spinning indicator show
    // while the page loads.
    m_webView->setHidden(true);
    m_webView->setScalesPageToFit(true);
    for (const std::shared_ptr<host::View>& v : std::initializer_list<std::shared_ptr<host::View>>{
             m_backgroundImageView, m_headerView, m_titleLabel, m_backButton, m_webView})
        m_subVC->view()->addSubview(v);

    setTitle(Text(kReviewPageTitleText));
    m_subVC->setTitle(Text(kReviewPageTitleText));
    m_subVC->tabBarItem().image = vurpage::ToPicture(p.m_feedbackTabIcon, "feedback_tab");
    tabBarItem().title = Text(kReviewPageTitleText);
    tabBarItem().image = m_subVC->tabBarItem().image;
    // m_subVC becomes the stack's root page; showGameList later pushes the game chooser over it.
    push(m_subVC, false);
    m_currentGame = nullptr;
    m_postingReview = false;
    // The chooser is built once here and reused by every showGameList.
    gameTableView = std::make_shared<GameTableViewController>(this);
    m_mailButtonSelected = true;
    bReviewHasBeenPostIt = false;
}

ReviewWriteViewController::~ReviewWriteViewController()
{
    trace(VUR_TRACE_RELEASE_LINKS, "Releasing ReviewWriteViewController\n");
    tabBarItem().image = nullptr;
    // The callbacks of all three timers capture this, so each timer is stopped before the page
    // goes; the web view also loses its delegate so it stops calling back.
    stopTimer();
    if (m_connectionTimer)
        m_connectionTimer->invalidate();
    if (m_referralTimer)
        m_referralTimer->invalidate();
    m_webView->setDelegate(nullptr);
}

int ReviewWriteViewController::loadCounter()
{
    return first_time_launch_browser;
}

std::string ReviewWriteViewController::getTopDealsLink(const std::string& pattern)
{
    const VurIdentity& id = Vur::s_vurData;
    // Each placeholder word maps to the host game's identity data or a device fact; the same
    // values travel in the review post's body.
    std::string address = fillTemplate(pattern, {{"VERSION", id.s_vurDataVersion},
                                                 {"FROM", id.s_vurDataGame},
                                                 {"LANG", id.s_vurDataLang},
                                                 {"COUNTRY", id.s_vurDataLocale},
                                                 {"DEVICE", host::DeviceFacts::hardwareModel()},
                                                 {"FIRMWARE", host::DeviceFacts::osVersion()},
                                                 {"UDIDPHONE", host::DeviceFacts::uniqueIdentifier()}});
    trace(VUR_TRACE_LINKS, "%s\n", address.c_str());
    return address;
}

bool ReviewWriteViewController::isTimeOutRunning() const
{
    // Null before the page is first shown, so the result is false then.
    return _vurtimer && _vurtimer->isValid();
}

void ReviewWriteViewController::stopTimer()
{
    if (_vurtimer && _vurtimer->isValid())
        _vurtimer->invalidate();
}

void ReviewWriteViewController::viewWillAppear(bool animated)
{
    // The page loads only while the counter is positive. Built, it is 1: the page loads and the
    // counter becomes 2. Hidden, viewDidDisappear makes it -1. Shown again, -1 becomes 2 without a
    // reload.
    if (first_time_launch_browser > 0)
    {
        urlAddress = getTopDealsLink(redirectServer() + kTopDealsPath);
        m_webView->setDelegate(this);
        // Any previous indicator is taken off first, so only one spins over the page.
        if (m_activityIndicator)
            m_activityIndicator->removeFromSuperview();
        m_activityIndicator = std::make_shared<host::ActivityIndicator>(0);
        // A 32 × 32 square centred on the 320 × 480 page: (320 − 32) / 2 = 144 and (480 − 32) / 2
        // = 224.
        m_activityIndicator->setFrame({144.0f, 224.0f, 32.0f, 32.0f});
        m_subVC->view()->addSubview(m_activityIndicator);
        m_activityIndicator->startAnimating();
        ++first_time_launch_browser;
        // Scheduled before loadRequest, so that a failure reported during the load finds it
        // running and can shorten it.
        _vurtimer = VurTimer::scheduledTimer(kTimeOutSeconds, false, [this] { _targetMethod(); });
        m_webView->loadRequest(urlAddress);
    }
    if (first_time_launch_browser == -1)
        first_time_launch_browser = 2;
    host::NavigationStack::viewWillAppear(animated);
}

void ReviewWriteViewController::viewDidAppear(bool animated)
{
    host::NavigationStack::viewDidAppear(animated);
    // Without a catalogue root, only the base class's work is done.
    Vur* root = Vur::s_vurInstance;
    if (!root)
        return;
    root->SetCurrentPageId(VUR_PAGE_REVIEW);
    if (root->GetCataloguePage())
        root->GetCataloguePage()->listPage()->setLeftSelected(true);
    if (WhatsNewViewController* cover0 = root->GetCoverPage(0))
        cover0->setChangingView(true);
}

void ReviewWriteViewController::viewDidDisappear(bool animated)
{
    stopTimer();
    // Only a counter of 2 (shown and loaded) becomes -1, which allows a later showing without
    // reload; any other value becomes 0.
    first_time_launch_browser = first_time_launch_browser == 2 ? -1 : 0;
    host::NavigationStack::viewDidDisappear(animated);
}

bool ReviewWriteViewController::shouldStartLoad(VurWebView& view, const std::string& url,
                                                VurWebView::NavigationType type)
{
    trace(VUR_TRACE_LINKS, "%s\n", url.c_str());
    // The clicked address is loaded through loadRequest instead, and returning false cancels the
    // original navigation.
    if (type == VurWebView::NAVIGATION_LINK_CLICKED)
    {
        // A link loads as a new request of the view, which is asked about again.
        view.loadRequest(url);
        if (m_addressBar)
            m_addressBar->setText(urlAddress);
        return false;
    }
    // An empty store prefix would match every address, so it is skipped. A store address still
    // loads in the view (true is returned) and is also handed to the system.
    const std::string store = host::NetSettings::host(host::NetSettings::kVendorStorePrefix);
    if (!store.empty() && url.compare(0, store.size(), store) == 0)
        host::Record::openURL(url);
    return true;
}

void ReviewWriteViewController::webViewDidStartLoad(VurWebView&)
{
    if (m_activityIndicator)
        m_activityIndicator->startAnimating();
}

void ReviewWriteViewController::webViewDidFinishLoad(VurWebView&)
{
    if (m_activityIndicator)
        m_activityIndicator->stopAnimating();
    // The page first becomes visible on a finished load, and the time-out stops.
    m_webView->setHidden(false);
    stopTimer();
}

void ReviewWriteViewController::didFailLoad(VurWebView&, const std::string& error)
{
    std::printf("Top deals: %s\n", error.c_str());
    // A page that cannot come (no service, no network, a refused request) says so at once
    // instead of letting the player wait out the time-out: the time-out fires on the next frame,
    // once the page and the tab bar are on screen, so that its alert is drawn over them.
    if (isTimeOutRunning())
    {
        // The running time-out is replaced by a zero-second one. If none is running, because it
        // already fired or was stopped, no alert is scheduled.
        stopTimer();
        _vurtimer = VurTimer::scheduledTimer(0.0, false, [this] { _targetMethod(); });
    }
}

void ReviewWriteViewController::_targetMethod()
{
    // Tag 0 is neither alert tag, so dismissing this alert takes alertViewDidDismiss's non-failure
    // branch.
    host::Record::showAlert("", Text(kTimeOutText), Text(kOkText), {}, answer(0));
    stopTimer();
    if (m_activityIndicator)
        m_activityIndicator->stopAnimating();
}

void ReviewWriteViewController::quitVur()
{
    stopTimer();
    // While a post runs, the back button only stops the time-out; postEnded clears the flag.
    if (bReviewHasBeenPostIt)
        return;
    // Ends the editing: an empty review text takes a blank while the view gives up the keyboard.
    if (reviewTextView)
    {
        const bool empty = reviewTextView->text().empty();
        if (empty)
            reviewTextView->setText(" ");
        reviewTextView->field().resignFirstResponder();
        if (empty)
            reviewTextView->setText("");
    }
    Vur* root = Vur::s_vurInstance;
    if (!root)
        return;
    // The first tab is selected and every tab removed before the catalogue moves to its closing
    // state.
    root->SelectTab(0);
    if (root->GetTabBar())
        root->GetTabBar()->setViewControllers({});
    root->setState(VUR_STATE_CLOSING);
}

void ReviewWriteViewController::removeViews()
{
    // Detaches the page's views and pictures and clears the form inputs' delegates, so no input
    // calls back after teardown; the chooser detaches its own views.
    m_titleLabel->removeFromSuperview();
    gameTableView->removeViews();
    tabBarItem().image = nullptr;
    m_subVC->tabBarItem().image = nullptr;
    m_backButton->setImage(nullptr);
    m_backgroundImageView->removeFromSuperview();
    m_headerView->removeFromSuperview();
    m_backButton->removeFromSuperview();
    if (chooseGameButton)
        chooseGameButton->removeFromSuperview();
    for (host::TextField* field : {fromTextField.get(), eMailTextField.get()})
        if (field)
            field->setDelegate(nullptr, nullptr);
    if (reviewTextView)
    {
        reviewTextView->field().setDelegate(nullptr, nullptr);
        reviewTextView->removeFromSuperview();
    }
}

void ReviewWriteViewController::setGameList(VurGame** list, int count)
{
    // The list is neither owned nor copied: the caller keeps it alive for as long as gameList()
    // may be read.
    m_gameList = list;
    m_gameListCount = count;
}

void ReviewWriteViewController::setFormControls(std::shared_ptr<host::TextField> nickname,
                                                std::shared_ptr<host::TextField> eMail,
                                                std::shared_ptr<host::TextView> review,
                                                std::shared_ptr<host::Button> chooseGame)
{
    // Any control may be null; the form operations check each one before use.
    fromTextField = std::move(nickname);
    eMailTextField = std::move(eMail);
    reviewTextView = std::move(review);
    chooseGameButton = std::move(chooseGame);
}

std::string ReviewWriteViewController::reviewText() const
{
    return reviewTextView ? reviewTextView->text() : std::string();
}

void ReviewWriteViewController::resignInputs()
{
    for (host::TextField* field : {fromTextField.get(), eMailTextField.get()})
        if (field)
            field->resignFirstResponder();
    if (reviewTextView)
        reviewTextView->field().resignFirstResponder();
}

bool ReviewWriteViewController::textViewShouldBeginEditing()
{
    if (!reviewTextView)
        return true;
    // A lone blank is what cancelQWERTY and showGameList leave in an empty review; it is cleared
    // before typing starts.
    if (reviewTextView->text() == " ")
        reviewTextView->setText("");
    raiseReviewTextForEdit();
    setOkAlpha(1.0f);
    host::Rect frame = reviewTextView->frame();
    // Grows to 90 points while editing; textViewDidEndEditing sets 107 back.
    frame.height = kEditingReviewHeight;
    reviewTextView->setFrame(frame);
    return true;
}

void ReviewWriteViewController::textViewDidBeginEditing()
{
    setOkAlpha(1.0f);
    // The placeholder review text is cleared as well, so typing starts on an empty text.
    if (reviewTextView && (reviewTextView->text() == " " || reviewTextView->text() == Text(kReviewPlaceholderText)))
        reviewTextView->setText("");
}

void ReviewWriteViewController::textViewDidEndEditing()
{
    getDownReviewTextForEdit();
    if (!reviewTextView)
        return;
    host::Rect frame = reviewTextView->frame();
    reviewTextView->setSelectedRange({0, static_cast<size_t>(std::max(0.0f, frame.height))});
    frame.height = kReviewHeight;
    reviewTextView->setFrame(frame);
}

void ReviewWriteViewController::setOkAlpha(float alpha)
{
    if (m_okButton)
        m_okButton->setAlpha(alpha);
    if (m_okText)
        m_okText->setAlpha(alpha);
}

void ReviewWriteViewController::setUpperFormShown(bool shown)
{
    for (host::TextField* field : {fromTextField.get(), eMailTextField.get()})
        if (field)
        {
            // Hidden fields are also disabled, so they cannot take focus while invisible.
            field->setAlpha(shown ? 1.0f : 0.0f);
            field->setEnabled(shown);
        }
    for (host::Label* caption : {fromLabel.get(), eMailLabel.get(), useMail.get()})
        if (caption)
            caption->setAlpha(shown ? 1.0f : 0.0f);
    if (m_mailButton)
        m_mailButton->setHidden(!shown);
}

void ReviewWriteViewController::raiseReviewTextForEdit()
{
    setUpperFormShown(false);
    if (reviewLabel)
    {
        host::Rect frame = reviewLabel->frame();
        // The review caption is fixed at y 178 while the upper form is hidden.
        frame.y = 178.0f;
        reviewLabel->setFrame(frame);
    }
    // The text takes the place of the nickname; without its caption it stays where it is.
    if (reviewTextView && fromLabel)
    {
        host::Rect frame = reviewTextView->frame();
        // The review text overlaps the nickname caption's bottom by 10 points.
        frame.y = fromLabel->frame().y + fromLabel->frame().height - 10.0f;
        reviewTextView->setFrame(frame);
    }
}

void ReviewWriteViewController::getDownReviewTextForEdit()
{
    setUpperFormShown(true);
    // Below the mail caption when there is one; the text follows its caption.
    if (reviewLabel && useMail)
        reviewLabel->setFrame({reviewLabel->frame().x, useMail->frame().y + useMail->frame().height - 3.0f, 320.0f,
                               25.0f});
    // The text sits 17 points below its caption's top, whether or not the caption moved.
    if (reviewTextView && reviewLabel)
    {
        host::Rect frame = reviewTextView->frame();
        frame.y = reviewLabel->frame().y + 17.0f;
        reviewTextView->setFrame(frame);
    }
}

void ReviewWriteViewController::textFieldDidEndEditing()
{
    // The view tree shows no modal pages over the catalogue, so there is none to dismiss here.
    setOkAlpha(0.0f);
}

bool ReviewWriteViewController::textFieldShouldChangeCharacters(host::TextField& field, const std::string& replacement)
{
    // One line cut at the end: the text's width, at most the field's.
    const float fieldWidth = field.placement().width;
    // ceil rounds the width up to whole points. For example, with a field 200 wide and a text
    // 195.2 wide, the width is 196, which is not below 195, so only deletions are taken.
    const float textWidth = std::min(std::ceil(host::Font::lineWidth(field.text(), field.font())), fieldWidth);
    return textWidth < fieldWidth - 5.0f || replacement.empty();
}

void ReviewWriteViewController::openReferralURL(const std::string& url)
{
    host::UrlLoader::Request request;
    // Redirects are followed, and each willRedirect call overwrites the kept address, so the last
    // target remains.
    request.followRedirects = true;
    request.maxBodyBytes = kMaxReplyBytes;
    std::string error;
    // The Referral helper writes each redirect target straight into the page's kept address
    // string.
    m_referral.redirectedTo = &m_iTunesURL;
    // Assigning the new loader destroys any previous referral loader.
    m_referralConnection = host::UrlLoader::start(url, request, &error);
    if (!m_referralConnection)
    {
        std::printf("Referral: %s\n", error.c_str());
        return;
    }
    if (m_referralTimer)
        m_referralTimer->invalidate();
    // Polled on every tick of a zero-interval repeating timer; a request that failed to start
    // schedules no timer.
    m_referralTimer = VurTimer::scheduledTimer(0.0, true, [this] { pollReferral(); });
}

void ReviewWriteViewController::pollReferral()
{
    // poll returns true once the request is over; the connection and its timer are then released.
    if (m_referralConnection && m_referralConnection->poll(m_referral))
    {
        m_referralConnection.reset();
        m_referralTimer->invalidate();
    }
}

void ReviewWriteViewController::Referral::didFail(const std::string& error)
{
    std::printf("Referral: %s\n", error.c_str());
}

void ReviewWriteViewController::textFieldDidBeginEditing(host::TextField& field)
{
    setOkAlpha(1.0f);
    // Placeholder words are cleared on focus so they are not sent; postReview also refuses them.
    if (field.text() == Text(kNicknamePlaceholderText) || field.text() == Text(kMailPlaceholderText))
        field.setText("");
}

bool ReviewWriteViewController::textFieldShouldReturn()
{
    resignInputs();
    return true;
}

void ReviewWriteViewController::cancelQWERTY()
{
    setOkAlpha(0.0f);
    for (host::TextField* field : {fromTextField.get(), eMailTextField.get()})
        if (field)
            field->resignFirstResponder();
    if (reviewTextView)
    {
        // An empty review gets a blank, which is cleared again when editing begins.
        if (reviewTextView->text().empty())
            reviewTextView->setText(" ");
        reviewTextView->field().resignFirstResponder();
    }
}

void ReviewWriteViewController::gotoAddress()
{
    if (!m_addressBar)
        return;
    // Whatever the field holds is requested exactly as typed.
    m_webView->loadRequest(m_addressBar->text());
    m_addressBar->resignFirstResponder();
}

void ReviewWriteViewController::goBack()
{
    m_webView->goBack();
}

void ReviewWriteViewController::goForward()
{
    m_webView->goForward();
}

bool ReviewWriteViewController::noCharactersInString(const std::string* text)
{
    if (!text)
        return true;
    // Only space and line feed count as blank; a tab or carriage return counts as a character, so
    // such a text is not empty here.
    for (char c : *text)
        if (c != ' ' && c != '\n')
            return false;
    return true;
}

bool ReviewWriteViewController::emailMatches(const std::string& address)
{
    // The whole text must match, as the platform's predicate does.
    static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
    return std::regex_match(address, pattern);
}

std::string ReviewWriteViewController::fitToButton(const std::string& name, float buttonWidth)
{
    const host::FontSpec font = host::Font::boldSystem(18.0f);
    // The name may use the button width less 70 points; for example, a 260-point button leaves
    // 190.
    const float limit = buttonWidth - 70.0f;
    // The line counts fit 100 and 50 points of height, at least one line each, so the full name
    // may wrap on more lines than a cut one.
    const int tallLines = std::max(1, int(100.0f / host::Font::lineHeight(font)));
    const int shortLines = std::max(1, int(50.0f / host::Font::lineHeight(font)));
    // Widths are measured with wrapping at 290 points, so the limit is compared with the widest
    // wrapped line.
    if (measuredWidth(name, font, 290.0f, tallLines) <= limit)
        return name;
    std::string fitted = name;
    // Two characters go per step. With no button (width 0) the limit is -70, nothing fits, and the
    // result is just "...".
    while (!fitted.empty() && measuredWidth(fitted, font, 290.0f, shortLines) > limit)
    {
        dropLastCharacter(fitted);
        dropLastCharacter(fitted);
    }
    // The ellipsis follows the last word, not a blank the cut left behind.
    while (!fitted.empty() && fitted.back() == ' ')
        fitted.pop_back();
    return fitted + "...";
}

void ReviewWriteViewController::setCurrentGame(VurGame* game)
{
    // A null game means all games, with the code ALLG.
    m_currentGame = game;
    if (!game)
    {
        m_chooseGameTitle = Text(kReviewAllGamesText);
        m_currentGameCode = "ALLG";
        return;
    }
    // Without a chooser button the width is 0, which fitToButton cuts down to "..." alone.
    const float width = chooseGameButton ? chooseGameButton->frame().width : 0.0f;
    m_chooseGameTitle = fitToButton(toUtf8(game->GetName()), width);
    m_currentGameCode = game->GetCode();
}

void ReviewWriteViewController::setCurrentGamewithName(const std::string* name)
{
    if (!name)
    {
        m_chooseGameTitle = Text(kReviewAllGamesText);
        m_currentGameCode = "ALLG";
        return;
    }
    const float width = chooseGameButton ? chooseGameButton->frame().width : 0.0f;
    m_chooseGameTitle = fitToButton(*name, width);
    // Whatever the name, the game code is the host game's.
    m_currentGameCode = Vur::s_vurData.s_vurDataGame;
}

void ReviewWriteViewController::setCurrentGameDefault()
{
    // Only the title changes and the game code stays as it was; postReview refuses to send while
    // the title is this text.
    m_chooseGameTitle = Text(kChooseGameText);
}

void ReviewWriteViewController::showGameList()
{
    // An empty review gets a blank, and focus passes through the nickname field before
    // resignInputs drops all focus.
    if (reviewTextView && reviewTextView->text().empty())
    {
        reviewTextView->setText(" ");
        if (fromTextField)
            fromTextField->becomeFirstResponder();
    }
    resignInputs();
    // The chooser is on the stack once at most.
    if (top() != gameTableView.get())
        push(gameTableView, true);
}

void ReviewWriteViewController::showFormAlert(int messageText)
{
    host::Record::showAlert(Text(kErrorTitleText), Text(messageText), Text(kOkText), {},
                            answer(kAlertTagFailure));
}

std::function<void(int)> ReviewWriteViewController::answer(int tag)
{
    // The alert may be answered after the page is gone.
    std::weak_ptr<bool> alive = m_alive;
    // m_alive is destroyed with the page, so this weak copy expires then and a late answer does
    // nothing.
    return [this, alive, tag](int)
    {
        if (!alive.expired())
            alertViewDidDismiss(tag);
    };
}

void ReviewWriteViewController::alertViewDidDismiss(int tag)
{
    // Any tag but kAlertTagFailure puts the placeholder back, which includes the posted alert and
    // the time-out's 0. A failed form check or post keeps the typed text for another try.
    if (tag != kAlertTagFailure && reviewTextView)
        reviewTextView->setText(Text(kReviewPlaceholderText));
}

void ReviewWriteViewController::setFormDecoration(std::shared_ptr<host::Button> okButton,
                                                  std::shared_ptr<host::Label> okText,
                                                  std::shared_ptr<host::Label> fromCaption,
                                                  std::shared_ptr<host::Label> eMailCaption,
                                                  std::shared_ptr<host::Label> reviewCaption,
                                                  std::shared_ptr<host::Label> mailCaption,
                                                  std::shared_ptr<host::Button> mailButton)
{
    m_okButton = std::move(okButton);
    m_okText = std::move(okText);
    fromLabel = std::move(fromCaption);
    eMailLabel = std::move(eMailCaption);
    reviewLabel = std::move(reviewCaption);
    useMail = std::move(mailCaption);
    m_mailButton = std::move(mailButton);
}

void ReviewWriteViewController::postReview()
{
    // A second tap while a post runs is ignored.
    if (m_postingReview)
        return;
    const std::string mail = eMailTextField ? eMailTextField->text() : std::string();
    const std::string review = reviewText();
    const std::string nickname = fromTextField ? fromTextField->text() : std::string();
    // The checks run in order and stop at the first failure: mail format, then review, then mail
    // placeholder or blank, then nickname, then chosen game.
    if (!emailMatches(mail))
        return showFormAlert(kBadMailText);
    if (review == Text(kReviewPlaceholderText) || noCharactersInString(&review))
        return showFormAlert(kNoReviewText);
    if (mail == Text(kMailPlaceholderText) || noCharactersInString(&mail))
        return showFormAlert(kBadMailText);
    if (nickname == Text(kNicknamePlaceholderText) || noCharactersInString(&nickname))
        return showFormAlert(kNoNicknameText);
    if (m_chooseGameTitle == Text(kChooseGameText))
        return showFormAlert(kChooseGameText);

    // From here until postEnded, touches on both pages and the tabs are held off, and quitVur does
    // nothing.
    bReviewHasBeenPostIt = true;
    resignInputs();
    m_postingReview = true;
    m_subVC->view()->setUserInteractionEnabled(false);
    view()->setUserInteractionEnabled(false);
    if (Vur::s_vurInstance)
        Vur::s_vurInstance->SetTabsEnabled(false);

    // Every value is percent-encoded, so that a text holding "&", "=" or a placeholder word
    // arrives as it was typed.
    const VurIdentity& id = Vur::s_vurData;
    auto enc = [](const std::string& value) { return host::PercentEncode(value); };
    host::UrlLoader::Request request;
    request.post = true;
    request.timeoutSeconds = kPostTimeOutSeconds;
    request.maxBodyBytes = kMaxReplyBytes;
    // game carries the host game, title the chosen game's code (ALLG for all games), and rating is
    // always 0.
    request.body = "game=" + enc(id.s_vurDataGame) + "&action=post" + "&useMail=" +
                   (m_mailButtonSelected ? "1" : "0") + "&ver=" + enc(id.s_vurDataVersion) +
                   "&country=" + enc(id.s_vurDataLocale) + "&lg=" + enc(id.s_vurDataLang) +
                   "&d=" + enc(host::DeviceFacts::hardwareModel()) + "&f=" + enc(host::DeviceFacts::osVersion()) +
                   "&udid=" + enc(host::DeviceFacts::uniqueIdentifier()) + "&nickname=" + enc(nickname) +
                   "&email=" + enc(mail) + "&title=" + enc(m_currentGameCode) + "&text=" + enc(review) +
                   "&rating=" + std::to_string(0);
    std::string error;
    m_connection = host::UrlLoader::start(redirectServer() + "/redir/review.php", request, &error);
    // Each post resets the reply buffer, status and end flag, so values left by a previous post do
    // not carry over.
    receivedData.clear();
    m_responseStatus = 0;
    m_connectionEnded = false;
    if (!m_connection)
    {
        std::printf("Review: %s\n", error.c_str());
        // A request that cannot start ends at once with the failure alert, which gives touches and
        // tabs back.
        postEnded(false);
        return;
    }
    // Polled each tick; pollPost stops the timer once the loader reports done or a delegate call
    // has set m_connectionEnded.
    m_connectionTimer = VurTimer::scheduledTimer(0.0, true, [this] { pollPost(); });
}

void ReviewWriteViewController::pollPost()
{
    if (!m_connection)
        return;
    // poll calls this page's loader delegate methods, which may set m_connectionEnded.
    const bool done = m_connection->poll(*this);
    if (done || m_connectionEnded)
    {
        m_connection.reset();
        m_connectionTimer->invalidate();
    }
}

void ReviewWriteViewController::didReceiveResponse(int statusCode)
{
    // A new response discards the body received so far, so only the final response's body is
    // printed.
    receivedData.clear();
    m_responseStatus = statusCode;
}

void ReviewWriteViewController::didReceiveData(const char* bytes, size_t length)
{
    receivedData.append(bytes, length);
}

void ReviewWriteViewController::didFinishLoading()
{
    m_connectionEnded = true;
    // %.*s prints exactly the received bytes, whose count the request holds to kMaxReplyBytes.
    std::printf("REC:%.*s\n", int(receivedData.size()), receivedData.c_str());
    // Only a 2xx reply means the service took the review.
    postEnded(m_responseStatus >= 200 && m_responseStatus < 300);
}

void ReviewWriteViewController::didFail(const std::string& error)
{
    m_connectionEnded = true;
    std::printf("Review: %s\n", error.c_str());
    postEnded(false);
}

void ReviewWriteViewController::postEnded(bool posted)
{
    m_postingReview = false;
    // The tag decides what alertViewDidDismiss later does with the review text.
    const int tag = posted ? kAlertTagPosted : kAlertTagFailure;
    host::Record::showAlert(Text(posted ? kPostedTitleText : kErrorTitleText),
                            Text(posted ? kPostedText : kPostFailedText), Text(kOkText), {},
                            answer(tag));
    m_subVC->view()->setUserInteractionEnabled(true);
    view()->setUserInteractionEnabled(true);
    if (Vur::s_vurInstance)
        Vur::s_vurInstance->SetTabsEnabled(true);
    // Cleared last, after touches and tabs are given back, so the back button closes the catalogue
    // again.
    bReviewHasBeenPostIt = false;
}

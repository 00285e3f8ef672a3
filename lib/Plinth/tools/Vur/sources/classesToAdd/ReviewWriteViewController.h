// The review tab. On screen it is the catalogue's top-deals page in a web view, loaded the first
// time the tab is shown, with a waiting indicator and a 10-second time-out alert (at once when the
// load fails); links reload inside the view and addresses of the vendor's online store also go to the system. The class
// also carries the review form (nickname, e-mail, chosen game, review text, mail option): its
// checks and its post to the redirect service, and its game chooser. The page builds none of the
// form's controls; the form operations act on whichever controls were given (setFormControls).
#pragma once

#include "VurWebView.h"

#include "host/NavigationStack.h"
#include "host/UrlLoader.h"

#include <functional>
#include <memory>
#include <string>

class GameTableViewController;
class VurGame;
class VurTimer;

namespace host
{
class ActivityIndicator;
class Button;
class ImageView;
class Label;
class TextField;
class TextView;
} // namespace host

class ReviewWriteViewController : public host::NavigationStack,
                                  private VurWebView::Delegate,
                                  private host::UrlLoader::Delegate
{
public:
    //! The picture is not used: the page draws its own grey background.
    explicit ReviewWriteViewController(const host::PicturePtr& background);
    ~ReviewWriteViewController() override;

    //! The top-deals address of the redirect service, its placeholders filled.
    static std::string getTopDealsLink(const std::string& pattern);
    //! The load counter of the top-deals page: 1 when built, 2 while shown, -1 while hidden.
    static int loadCounter();

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    //! The back button: closes the catalogue, unless a review post runs.
    void quitVur();
    //! The time-out of the top-deals page.
    void _targetMethod();
    void removeViews();
    void setGameList(VurGame** list, int count);

    // The review form.
    void setFormControls(std::shared_ptr<host::TextField> nickname, std::shared_ptr<host::TextField> eMail,
                         std::shared_ptr<host::TextView> review, std::shared_ptr<host::Button> chooseGame);
    //! The form's decoration: OK button and its text, the captions and the mail option's button.
    void setFormDecoration(std::shared_ptr<host::Button> okButton, std::shared_ptr<host::Label> okText,
                           std::shared_ptr<host::Label> fromCaption, std::shared_ptr<host::Label> eMailCaption,
                           std::shared_ptr<host::Label> reviewCaption, std::shared_ptr<host::Label> mailCaption,
                           std::shared_ptr<host::Button> mailButton);
    void postReview();
    void showGameList();
    void setCurrentGame(VurGame* game);
    void setCurrentGamewithName(const std::string* name);
    void setCurrentGameDefault();
    //! True for no text or a text of spaces and line feeds only.
    static bool noCharactersInString(const std::string* text);
    //! Whether the address passes the form's e-mail check.
    static bool emailMatches(const std::string& address);
    //! The name shortened with "..." until it fits the button width less 70 points.
    static std::string fitToButton(const std::string& name, float buttonWidth);
    //! All inputs give up the keyboard.
    void resignInputs();
    // What the form's inputs tell the page while they are edited.
    bool textViewShouldBeginEditing();
    void textViewDidBeginEditing();
    void textViewDidEndEditing();
    void textFieldDidBeginEditing(host::TextField& field);
    void textFieldDidEndEditing();
    //! Whether the field takes an edit adding the replacement ("" for a deletion): only while its
    //! text is narrower than the field less 5 points, deletions always.
    bool textFieldShouldChangeCharacters(host::TextField& field, const std::string& replacement);
    bool textFieldShouldReturn();
    //! While the review text is edited the other inputs hide and the text moves up; and back.
    void raiseReviewTextForEdit();
    void getDownReviewTextForEdit();
    //! Requests the address, following its redirects; each address redirected to is kept.
    void openReferralURL(const std::string& url);
    //! The last address a referral request was redirected to.
    const std::string& iTunesURL() const { return m_iTunesURL; }
    void cancelQWERTY();
    //! The address field (none is made by the page) and the web view's history.
    void setAddressBar(std::shared_ptr<host::TextField> addressBar) { m_addressBar = std::move(addressBar); }
    void gotoAddress();
    void goBack();
    void goForward();
    void alertViewDidDismiss(int tag);

    VurWebView& webView() { return *m_webView; }
    host::ActivityIndicator* activityIndicator() const { return m_activityIndicator.get(); }
    bool isTimeOutRunning() const;
    const std::string& currentGameCode() const { return m_currentGameCode; }
    //! The chooser button's title.
    const std::string& chooseGameTitle() const { return m_chooseGameTitle; }
    bool isPostingReview() const { return m_postingReview; }
    bool reviewHasBeenPosted() const { return bReviewHasBeenPostIt; }
    GameTableViewController& gameTable() { return *gameTableView; }
    VurGame** gameList() const { return m_gameList; }
    int gameListCount() const { return m_gameListCount; }
    host::ViewController& rootPage() { return *m_subVC; }

private:
    bool shouldStartLoad(VurWebView& view, const std::string& url, VurWebView::NavigationType type) override;
    void webViewDidStartLoad(VurWebView& view) override;
    void webViewDidFinishLoad(VurWebView& view) override;
    void didFailLoad(VurWebView& view, const std::string& error) override;

    void didReceiveResponse(int statusCode) override;
    void didReceiveData(const char* bytes, size_t length) override;
    void didFinishLoading() override;
    void didFail(const std::string& error) override;

    void stopTimer();
    //! The dismissal of an alert of the tag, heard while the page lives.
    std::function<void(int)> answer(int tag);
    void showFormAlert(int messageText);
    //! The end of a review post: the alert, the tabs and touches given back.
    void postEnded(bool posted);
    void pollPost();
    void setOkAlpha(float alpha);
    //! Shows or hides (and disables) the nickname and e-mail fields, their captions and the mail option.
    void setUpperFormShown(bool shown);
    void pollReferral();
    std::string reviewText() const;

    std::shared_ptr<host::ViewController> m_subVC;
    std::shared_ptr<VurWebView> m_webView;
    std::shared_ptr<host::ActivityIndicator> m_activityIndicator;
    std::shared_ptr<VurTimer> _vurtimer;
    std::shared_ptr<host::ImageView> m_backgroundImageView;
    std::shared_ptr<host::ImageView> m_headerView;
    std::shared_ptr<host::Label> m_titleLabel;
    std::shared_ptr<host::Button> m_backButton;

    std::shared_ptr<host::TextField> fromTextField;
    std::shared_ptr<host::TextField> eMailTextField;
    std::shared_ptr<host::TextView> reviewTextView;
    std::shared_ptr<host::Button> chooseGameButton;
    std::string m_chooseGameTitle;
    std::shared_ptr<host::TextField> m_addressBar;
    std::shared_ptr<host::Button> m_okButton;
    std::shared_ptr<host::Label> m_okText;
    std::shared_ptr<host::Label> fromLabel;
    std::shared_ptr<host::Label> eMailLabel;
    std::shared_ptr<host::Label> reviewLabel;
    std::shared_ptr<host::Label> useMail;
    std::shared_ptr<host::Button> m_mailButton;
    bool m_mailButtonSelected = true;

    std::shared_ptr<GameTableViewController> gameTableView;
    VurGame* m_currentGame = nullptr;
    std::string m_currentGameCode = "ALLG";
    VurGame** m_gameList = nullptr;
    int m_gameListCount = 0;
    bool m_postingReview = false;
    bool bReviewHasBeenPostIt = false;

    std::unique_ptr<host::UrlLoader> m_connection;
    std::shared_ptr<VurTimer> m_connectionTimer;
    std::string receivedData;
    int m_responseStatus = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_connectionEnded = false;

    //! Hears a referral request's redirects; its reply is not used.
    struct Referral : host::UrlLoader::Delegate
    {
        std::string* redirectedTo = nullptr;
        void didReceiveResponse(int) override {}
        void didReceiveData(const char*, size_t) override {}
        void didFinishLoading() override {}
        void didFail(const std::string& error) override;
        void willRedirect(const std::string& url) override { *redirectedTo = url; }
    };
    Referral m_referral;
    std::unique_ptr<host::UrlLoader> m_referralConnection;
    std::shared_ptr<VurTimer> m_referralTimer;
    std::string m_iTunesURL;
};

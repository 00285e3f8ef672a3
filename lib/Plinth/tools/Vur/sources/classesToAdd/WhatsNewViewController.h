// A cover page: a page stack whose root page holds the catalogue's cover-flow view with, over it,
// the current game's title, its price on a buy button, a video button, a rank badge and the
// game's screenshots, which change every four seconds with a fade. The catalogue has three, one
// per cover page number; only cover page 1 puts its overlay onto the cover-flow view, and since
// that one view moves into whichever cover page is shown, its overlay is the one seen on all three.
#pragma once

#include "host/NavigationStack.h"

#include <memory>

class ScreenshotView;
class VurGame;
class VurTimer;

namespace host
{
class ActivityIndicator;
class Button;
class ImageView;
class Label;
} // namespace host

class WhatsNewViewController : public host::NavigationStack
{
public:
    //! glView is the catalogue's cover-flow view; coverIndex the cover page number (0 ... 2) and
    //! viewId the page id written to the root when the page is shown.
    WhatsNewViewController(const std::shared_ptr<host::View>& glView, int coverIndex, int viewId);
    ~WhatsNewViewController() override;

    int GetCoverIndex() const { return m_coverIndex; }
    int GetPageId() const { return m_type; }

    //! Sets the overlay's game; null only blanks the overlay when cover page 2 has no games.
    void setGame(VurGame* game);
    VurGame* currentGame() const { return m_currentGame; }
    //! The timer's action: the screenshot's orientation, its change every four seconds, its fade.
    void changeScreen();
    void show();
    void hide();
    //! The screenshots reload: both views lose their pictures until the next setGame.
    void grayScreen();
    void enableBackButton();
    //! Whether the cover flow is on screen (the stack shows its root page).
    bool shouldRender() const;
    void openBuyLink();
    void openVideoLink();
    //! Opens the current game's information page on this stack.
    void openGameInformation();
    //! Asks the root to load the wanted screenshots; they reach the pages on the frame's thread.
    void loadScreenshots();
    //! Tears the page down when the catalogue closes.
    void killTimer();
    //! The back button: closes the catalogue.
    void quitVur();
    //! Cover page 0 hears the player's tab choices.
    void tabBarControllerDidSelect();
    void refreshMe() {}
    bool isChangingView() const { return m_isChangingView; }
    void setChangingView(bool changing) { m_isChangingView = changing; }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    int currentScreenshot() const { return m_currentScreenshot; }
    bool isLoading() const { return m_isLoading; }
    ScreenshotView& screenshotView() { return *m_screenshotImageView; }
    ScreenshotView& screenshotViewP() { return *m_screenshotImageViewP; }
    host::ImageView& frameView() { return *m_screenshotBgImageView; }
    host::ImageView& frameViewP() { return *m_screenshotBgImageViewP; }
    host::Button& buyButton() { return *m_buyButton; }
    host::Button& videoButton() { return *m_videoButton; }
    //! Null on cover page 0.
    host::Button* backButton() const { return m_backButton.get(); }
    host::Label& gameTitle() { return *m_currentGameTitle; }
    host::Label& priceLabel() { return *m_buyButtonLabel; }
    host::Label& titleLine() { return *m_titleLabel; }
    host::ViewController& rootPage() { return *m_subVC; }

private:
    //! The screenshot view of screenshot i's orientation.
    ScreenshotView& viewOf(int screenshot) const;
    bool landscape(int screenshot) const;
    void openLink(bool buy);

    int m_coverIndex;
    int m_type;
    std::shared_ptr<host::View> m_originalGlView;
    std::shared_ptr<host::ViewController> m_subVC;
    VurGame* m_currentGame = nullptr;
    int m_currentScreenshot = 0;
    double m_lastChange = 0.0;
    bool m_isLoading = false;
    std::shared_ptr<VurTimer> m_screenshotChangeTimer;
    std::shared_ptr<ScreenshotView> m_screenshotImageView;
    std::shared_ptr<ScreenshotView> m_screenshotImageViewP;
    std::shared_ptr<host::ImageView> m_screenshotBgImageView;
    std::shared_ptr<host::ImageView> m_screenshotBgImageViewP;
    std::shared_ptr<host::ActivityIndicator> m_activity;
    std::shared_ptr<host::Label> m_titleLabel;
    std::shared_ptr<host::Label> m_currentGameTitle;
    std::shared_ptr<host::Button> m_buyButton;
    std::shared_ptr<host::Button> m_videoButton;
    std::shared_ptr<host::Button> m_backButton;
    std::shared_ptr<host::Label> m_buyButtonLabel;
    std::shared_ptr<host::ImageView> m_lineView1;
    std::shared_ptr<host::ImageView> m_lineView2;
    std::shared_ptr<host::ImageView> m_starView;
    std::shared_ptr<host::Label> m_starLabel;
    std::shared_ptr<host::ImageView> m_headerView;
    bool starShowed = false;
    bool m_isChangingView = false;
};

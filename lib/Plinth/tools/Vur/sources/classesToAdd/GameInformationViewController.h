// The game information page: one catalogue game's icon with a mirrored, fading reflection, its
// name, stars and rating count, its price on a buy button, a video button, and a scrolling area
// with the description and the first screenshot. One page serves every game; it shows the paid
// game or its free version as the list page's view says at each read.
#pragma once

#include "host/ScrollView.h"
#include "host/ViewController.h"

#include <memory>
#include <string>

class VurGame;
class CatalogViewController;

namespace host
{
class ActivityIndicator;
class Button;
class ImageView;
class Label;
class NavigationStack;
class TextView;
} // namespace host

class GameInformationViewController : public host::ViewController, public host::ScrollViewDelegate
{
public:
    explicit GameInformationViewController(const host::PicturePtr& background);
    ~GameInformationViewController() override;

    void setParent(CatalogViewController* parent) { m_parent = parent; }
    //! The origin code handed to the link operations (at most 11 characters are kept).
    void setFrom(const char* from);
    const char* from() const { return m_currentFrom; }
    //! Fills the page for the game; stack is the page stack that shows it.
    void setGame(VurGame* game, host::NavigationStack* stack, bool isNewPrice);
    VurGame* game() const { return m_game; }

    //! The back button: pops the stack that showed the page.
    void popToPreviousView();
    void openBuyLink();
    void openVideoLink();
    void stopLoadingAnimation();
    //! Whether the last waiting indicator is running.
    bool isLoading() const;
    void removeViews();
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    void scrollViewWillBeginDragging(host::ScrollView& view) override;
    void scrollViewDidScroll(host::ScrollView& view) override;

    //! The lowest `height` rows of a width × viewHeight picture drawn upside down, its opacity
    //! fading from full next to the picture to none at the strip's lower edge.
    static host::PicturePtr reflectedImage(const host::Picture* picture, int width, int viewHeight, int height);
    //! Counts the page's scroll events (shared by the process, as the page's file counter).
    static int s_scrollIterations;

    host::ScrollView& scrollView() { return *m_scrollView; }
    host::Label& nameLabel() { return *m_titleTextView; }
    host::TextView& descriptionView() { return *m_descriptionTextView; }
    host::Button& buyButton() { return *m_buyButton; }
    host::Button& videoButton() { return *m_videoButton; }

private:
    //! Whether the list page shows the paid view (true without a list page).
    bool paid() const;
    //! A new waiting indicator for a link request, unless links are only shown.
    void showWaiting();
    //! The description for the current view.
    std::string description() const;

    CatalogViewController* m_parent = nullptr;
    host::NavigationStack* m_gotHereFrom = nullptr;
    VurGame* m_game = nullptr;
    char m_currentFrom[12] = {};
    bool m_paramNewPrice = false;

    std::shared_ptr<host::ImageView> m_backgroundImageView;
    std::shared_ptr<host::ImageView> m_headerView;
    std::shared_ptr<host::Button> m_backButton;
    std::shared_ptr<host::Label> m_titleLabel;
    std::shared_ptr<host::ImageView> imgIcon;
    std::shared_ptr<host::ImageView> imgIconReflection;
    std::shared_ptr<host::Label> m_titleTextView;
    std::shared_ptr<host::ImageView> stars[5];
    std::shared_ptr<host::Label> reviewLabel;
    std::shared_ptr<host::Button> m_buyButton;
    std::shared_ptr<host::Button> m_videoButton;
    std::shared_ptr<host::Label> m_buyLabel;
    std::shared_ptr<host::ScrollView> m_scrollView;
    std::shared_ptr<host::TextView> m_descriptionTextView;
    std::shared_ptr<host::ImageView> screenshotView;
    std::shared_ptr<host::ActivityIndicator> m_activity;
    host::PicturePtr m_starPictures[3];
};

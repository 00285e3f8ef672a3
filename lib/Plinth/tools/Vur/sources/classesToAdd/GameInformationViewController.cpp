/*
 * Builds one information page that is reused for every catalogue game. setGame fills it each time
 * a game is opened, and every field reads paid() on its own. paid() asks the list page whether the
 * paid game or its free version is shown. The buy and video buttons show a waiting indicator and
 * hand the stored origin code to the game's link operation. The back button pops the stack that
 * setGame recorded and lets the catalogue clear its selected row. reflectedImage builds the faded,
 * mirrored strip that sits under the icon.
 */
#include "GameInformationViewController.h"

#include "CatalogTableViewController.h"
#include "CatalogViewController.h"
#include "Vur.h"
#include "VurGame.h"
#include "VurPageFurniture.h"
#include "VurUtils.h"
#include "VurWindow.h"

#include "host/ActivityIndicator.h"
#include "host/Button.h"
#include "host/ImageView.h"
#include "host/Label.h"
#include "host/NavigationStack.h"
#include "host/TextView.h"
#include "host/ViewRenderer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace vurpage;

// Incremented by every page instance; scrollViewDidScroll uses it to act on every third scroll
// event.
int GameInformationViewController::s_scrollIterations = 0;

namespace
{

const int kNoPriceText = 14;
const int kInfoTitleText = 16;

// The reflection's share of the icon's height and its opacity.
const float kReflectionShare = 0.4f;
const float kReflectionAlpha = 0.4f;

const host::Rect kNameOneLine{90.0f, 55.0f, 200.0f, 48.0f};
const host::Rect kNameTwoLines{90.0f, 46.0f, 200.0f, 48.0f};

// UTF-16 units of a UTF-8 text, as the platform counts a text's length.
size_t utf16Length(const std::string& text)
{
    // Only lead bytes are counted; a 4-byte lead (0xF0–0xF7) counts as a surrogate pair. For
    // example, "é" (C3 A9) gives 1 unit and a 4-byte character gives 2.
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80)
            units += (c & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace

GameInformationViewController::GameInformationViewController(const host::PicturePtr& background)
{
    const VurPagePictures& p = Vur::s_pictures;
    for (int i = 0; i < 3; ++i)
        m_starPictures[i] = ToPicture(p.m_ratingStar[i], "star" + std::to_string(i));

    // The page is 320×440, so the scroll area below gets 440 − 160 = 280 points of height.
    auto page = std::make_shared<host::View>(host::Rect{0.0f, 0.0f, 320.0f, 440.0f});
    setView(page);

    const std::string title = Text(kInfoTitleText);
    Furniture f = MakeFurniture(
        background, [this] { popToPreviousView(); }, title);
    m_backgroundImageView = f.background;
    m_headerView = f.header;
    m_backButton = f.backButton;
    m_titleLabel = f.titleLabel;
    m_titleLabel->setAdjustsFontSizeToFitWidth(true);
    // A title longer than 18 UTF-16 units is set at 20 points instead of 22, and the label can
    // shrink it further to fit.
    m_titleLabel->setFont(host::Font::boldSystem(utf16Length(title) > 18 ? 20.0f : 22.0f));

    for (int i = 0; i < 5; ++i)
    {
        // Five 15×14 stars at x = 92, 110, 128, 146 and 164.
        stars[i] = std::make_shared<host::ImageView>(host::Rect{92.0f + 18.0f * float(i), 90.0f, 15.0f, 14.0f});
        stars[i]->setImage(m_starPictures[0]);
    }
    reviewLabel =
        MakeLabel({190.0f, 88.0f, 100.0f, 20.0f}, host::Font::system(host::Font::labelFontSize() - 6.0f), kDarkRed);
    reviewLabel->setHighlightedTextColor(kHighlighted);

    const host::Rect bounds = page->frame();
    // The scroll area starts under the header, icon and buttons (y = 160) and runs to the page's
    // bottom.
    m_scrollView = std::make_shared<host::ScrollView>(host::Rect{0.0f, 160.0f, bounds.width, bounds.height - 160.0f});
    m_scrollView->setDelegate(this);
    m_descriptionTextView = std::make_shared<host::TextView>(host::Rect{0.0f, 5.0f, 320.0f, 400.0f});
    m_descriptionTextView->setUserInteractionEnabled(false);
    m_descriptionTextView->setFont(host::Font::system(12.0f));
    m_descriptionTextView->setTextColor({0.0f, 0.0f, 0.0f, 1.0f});
    m_descriptionTextView->setBackgroundColor(host::Color::clear());
    screenshotView = std::make_shared<host::ImageView>(host::Rect{});
    m_scrollView->addSubview(m_descriptionTextView);
    m_scrollView->addSubview(screenshotView);

    const host::Rect icon{10.0f, 70.0f, 63.0f, 63.0f};
    imgIcon = std::make_shared<host::ImageView>(icon);
    // The reflection sits directly under the 63-point icon, at y = 133, and is 63 × 0.4 = 25.2
    // points tall.
    imgIconReflection = std::make_shared<host::ImageView>(
        host::Rect{icon.x, icon.y + icon.height, icon.width, icon.height * kReflectionShare});
    imgIconReflection->setAlpha(kReflectionAlpha);

    m_titleTextView = MakeLabel(kNameTwoLines, host::Font::boldSystem(14.0f), {0.0f, 0.0f, 0.0f, 1.0f});

    const host::Rect buy{198.0f, 107.0f, 103.0f, 51.0f};
    m_buyButton = std::make_shared<host::Button>(buy);
    m_buyButton->setImage(ToPicture(p.m_buyButtonImage, "buy"));
    m_buyButton->addTarget([this] { openBuyLink(); });
    // For the 103×51 button this gives a 52-point-wide label at x = 241, with y = 107 − 26 + 25.5
    // = 106.5.
    m_buyLabel = MakeLabel({buy.x + 43.0f, buy.y - 26.0f + buy.height * 0.5f, buy.width - 51.0f, 60.0f},
                           host::Font::boldSystem(15.0f), kDarkRed);
    m_buyLabel->setAdjustsFontSizeToFitWidth(true);
    m_buyLabel->setTextAlignment(host::TextAlignment::Center);
    m_buyLabel->setText(Text(kNoPriceText));
    m_videoButton = std::make_shared<host::Button>(host::Rect{85.0f, 107.0f, 103.0f, 51.0f});
    m_videoButton->setImage(ToPicture(p.m_videoButtonImage, "video"));
    m_videoButton->addTarget([this] { openVideoLink(); });

    for (const auto& v : std::initializer_list<std::shared_ptr<host::View>>{m_backgroundImageView, m_headerView,
                                                                            m_backButton, m_titleLabel})
        page->addSubview(v);
    for (const auto& star : stars)
        page->addSubview(star);
    // The buy label goes into the button first, then onto the page above it.
    m_buyButton->addSubview(m_buyLabel);
    for (const auto& v :
         std::initializer_list<std::shared_ptr<host::View>>{reviewLabel, m_scrollView, imgIcon, imgIconReflection,
                                                            m_titleTextView, m_buyButton, m_buyLabel, m_videoButton})
        page->addSubview(v);
}

GameInformationViewController::~GameInformationViewController()
{
    trace(VUR_TRACE_RELEASE_LINKS, "Releasing GameInformationViewController\n");
    // The scroll view is shared and may outlive this controller, so the delegate is cleared before
    // it can call back into a destroyed object.
    m_scrollView->setDelegate(nullptr);
}

void GameInformationViewController::didReceiveMemoryWarning()
{
    trace(VUR_TRACE_RELEASE_LINKS, "GameInformationViewController threw memory warning!\n");
}

bool GameInformationViewController::paid() const
{
    const CatalogTableViewController* list = m_parent ? m_parent->listPage() : nullptr;
    // Reads the list page's switch each time it is called, so every field in setGame follows the
    // view that is current when that field is filled.
    return !list || list->leftSelected();
}

std::string GameInformationViewController::description() const
{
    if (!m_game)
        return std::string();
    return paid() ? toUtf8(m_game->GetDescription()) : m_game->GetDemoDescription();
}

void GameInformationViewController::setFrom(const char* from)
{
    // Copies at most 11 characters plus the terminator; a null origin becomes empty.
    std::snprintf(m_currentFrom, sizeof m_currentFrom, "%s", from ? from : "");
}

void GameInformationViewController::setGame(VurGame* game, host::NavigationStack* stack, bool isNewPrice)
{
    if (!game)
        return;
    // Takes the icon view's height before anything else and uses it as the reflection's view
    // height below.
    const float h = imgIcon->frame().height;
    // Scrolls back to the top so a new game doesn't open at the previous game's scroll position.
    m_scrollView->setContentOffset(0.0f, 0.0f);
    m_gotHereFrom = stack;
    m_game = game;
    m_paramNewPrice = isNewPrice;

    const bool noData = game->HasNoCountryData();
    for (const auto& star : stars)
        star->setHidden(noData);
    reviewLabel->setHidden(noData);

    const int rating = game->GetCountryNumber(paid() ? VurGame::FULL_RATING : VurGame::DEMO_RATING);
    for (int k = 1; k <= 5; ++k)
        stars[k - 1]->setImage(m_starPictures[StarPicture(rating, k)]);

    const std::string name = paid() ? toUtf8(game->GetName()) : game->GetDemoTitle();
    m_titleTextView->setText(name);
    const host::TextSize nameSize = host::Font::measure(name, m_titleTextView->font(), 195.0f, 50.0f);
    // The name is measured in a 195×50 box; a height under 24 means it fits on one line. It then
    // uses the lower frame (y = 55) instead of the two-line frame (y = 46).
    const bool oneLine = nameSize.height < 24.0f;
    m_titleTextView->setFrame(oneLine ? kNameOneLine : kNameTwoLines);
    m_titleTextView->setNumberOfLines(oneLine ? 1 : 2);

    const int count = game->GetCountryNumber(paid() ? VurGame::FULL_RATING_COUNT : VurGame::DEMO_RATING_COUNT);
    reviewLabel->setText(RatingCountText(count));

    const std::string& price = paid() ? game->GetPrice() : game->GetDemoPriceLine();
    m_buyLabel->setText(PriceText(price));

    m_descriptionTextView->setText(description());

    const host::PicturePtr icon = ToPicture(paid() ? game->GetIcon() : game->GetDemoIcon(),
                                            std::string(paid() ? "icon:" : "freeIcon:") + game->GetCode());
    imgIcon->setImage(icon);
    const host::PicturePtr shot = ToPicture(game->GetScreenshot(0), std::string("screenshot:") + game->GetCode());
    screenshotView->setImage(shot);
    imgIconReflection->setImage(
        reflectedImage(icon.get(), int(imgIcon->frame().width), int(h), int(h * kReflectionShare)));

    const host::TextSize text =
        host::Font::measure(m_descriptionTextView->text(), m_descriptionTextView->font(), 310.0f, 3000.0f);
    std::printf("Text Size = %f:%f:\n", double(text.width), double(text.height));
    // The description view is made 40 points taller than the measured text, whose height is capped
    // at 3000.
    m_descriptionTextView->setFrame({0.0f, 2.0f, 320.0f, text.height + 40.0f});

    const host::Rect& d = m_descriptionTextView->frame();
    const float shotWidth = shot ? float(shot->width) : 0.0f, shotHeight = shot ? float(shot->height) : 0.0f;
    // The screenshot is centred on x = 160 at its own pixel size, 25 points below the description;
    // for example, a 240-wide shot lands at x = 40. With no screenshot the frame has zero size.
    screenshotView->setFrame({160.0f - shotWidth / 2.0f, d.y + d.height + 25.0f, shotWidth, shotHeight});
    m_descriptionTextView->setClipsToBounds(false);
    const host::Rect& s = screenshotView->frame();
    // The scroll content ends 10 points below the screenshot, so both the description and the shot
    // can be scrolled into view.
    m_scrollView->setContentSize(view()->frame().width, s.y + s.height + 10.0f);

    m_buyLabel->setTextColor(kDarkRed);
    m_titleTextView->setNeedsDisplay();
    m_descriptionTextView->setNeedsDisplay();
}

host::PicturePtr GameInformationViewController::reflectedImage(const host::Picture* picture, int width, int viewHeight,
                                                               int height)
{
    // With no size to fill there is no picture; a missing or empty source gives a fully clear
    // strip of the requested size.
    if (width <= 0 || height <= 0 || viewHeight <= 0)
        return nullptr;
    auto out = std::make_shared<host::Picture>(width, height);
    out->name = "reflection";
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return out;
    for (int row = 0; row < height; ++row)
    {
        // The view's lower edge at the strip's top row; rows above the view stay clear.
        const int viewRow = viewHeight - 1 - row;
        // Opacity falls linearly from the row next to the icon to the last row. With height 25,
        // row 0 gets 24.5/25 = 0.98 and row 24 gets 0.5/25 = 0.02.
        const double opacity = (double(height) - double(row) - 0.5) / double(height);
        // viewRow is negative only when the strip is taller than the view; those rows stay clear.
        if (viewRow < 0)
            continue;
        // Source pixels are picked through the renderer's sourcePixel, so the reflection matches
        // the icon as it is drawn into the view rather than the picture's own size.
        const int sy = host::ViewRenderer::sourcePixel(viewRow, picture->height, viewHeight);
        for (int x = 0; x < width; ++x)
        {
            const int sx = host::ViewRenderer::sourcePixel(x, picture->width, width);
            const uint8_t* from = &picture->rgba[(size_t(sy) * size_t(picture->width) + size_t(sx)) * 4];
            uint8_t* to = &out->rgba[(size_t(row) * size_t(width) + size_t(x)) * 4];
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            // Colour is copied unchanged; only alpha is scaled by the row's opacity and rounded.
            to[3] = uint8_t(std::lround(from[3] * opacity));
        }
    }
    return out;
}

void GameInformationViewController::popToPreviousView()
{
    host::NavigationStack* stack = m_gotHereFrom;
    if (!stack)
        return;
    // Pops the stack recorded by setGame, which may not be the catalogue's own stack.
    stack->pop(true);
    // Only the catalogue stack has a list row to deselect; other stacks are just popped.
    if (auto* catalogue = dynamic_cast<CatalogViewController*>(stack))
        catalogue->refreshMe();
}

void GameInformationViewController::showWaiting()
{
    // In link-check mode the link is only shown, so nothing is waited for.
    Vur* root = Vur::s_vurInstance;
    if (root && root->getCheatState())
        return;
    // Each request makes a new indicator, and isLoading and stopLoadingAnimation see only this
    // latest one.
    m_activity = std::make_shared<host::ActivityIndicator>(0);
    m_activity->setFrame({144.0f, 224.0f, 32.0f, 32.0f});
    m_activity->startAnimating();
    view()->addSubview(m_activity);
}

void GameInformationViewController::openBuyLink()
{
    if (!m_game)
        return;
    showWaiting();
    // The indicator is shown before the link is opened, and stays until stopLoadingAnimation or
    // viewWillDisappear stops it.
    m_game->OpenBuyLink(m_currentFrom);
}

void GameInformationViewController::openVideoLink()
{
    if (!m_game)
        return;
    showWaiting();
    m_game->OpenVideoLink(m_currentFrom);
}

void GameInformationViewController::stopLoadingAnimation()
{
    if (m_activity)
        m_activity->stopAnimating();
}

bool GameInformationViewController::isLoading() const
{
    return m_activity && m_activity->isAnimating();
}

void GameInformationViewController::viewWillDisappear(bool)
{
    // Leaving the page stops a running indicator so it doesn't keep animating on a page that is no
    // longer shown.
    if (isLoading())
        m_activity->stopAnimating();
}

void GameInformationViewController::scrollViewWillBeginDragging(host::ScrollView&)
{
    m_descriptionTextView->setNeedsDisplay();
}

void GameInformationViewController::scrollViewDidScroll(host::ScrollView&)
{
    ++s_scrollIterations;
    // On the 3rd, 6th, 9th and later scroll events the description is set again for the current
    // view. The counter is shared, so the steps continue from where another page left off.
    if (s_scrollIterations % 3 == 0)
        m_descriptionTextView->setText(description());
}

void GameInformationViewController::removeViews()
{
    m_buyButton->setImage(nullptr);
    m_videoButton->setImage(nullptr);
    // Images are dropped and the views detached from their parents; the controller still holds its
    // shared pointers.
    for (host::View* v : std::initializer_list<host::View*>{
             m_backgroundImageView.get(), m_headerView.get(), m_backButton.get(), m_titleTextView.get(),
             m_scrollView.get(), m_descriptionTextView.get(), m_buyButton.get(), imgIcon.get(), screenshotView.get(),
             imgIconReflection.get(), m_buyLabel.get(), m_titleLabel.get(), stars[0].get(), stars[1].get(),
             stars[2].get(), stars[3].get(), stars[4].get(), reviewLabel.get()})
        v->removeFromSuperview();
    m_scrollView->setDelegate(nullptr);
}

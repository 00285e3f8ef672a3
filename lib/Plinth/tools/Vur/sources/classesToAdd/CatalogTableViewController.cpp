/*
 * Builds the catalogue's list page: a header, a two-way switch between the paid list and the free
 * list, and a table that this controller supplies as its data source and delegate. loadIconList
 * takes the game list from the running Vur instance. numberOfRows and gameIndexOfRow turn table
 * rows into list indices, counting every game in the paid view but only games whose free version
 * is present in the free view. Cells are created once per reuse identifier and refilled for each
 * row, with icon pictures cached by image and view. Selecting a row passes the game's list index,
 * not the row, to the parent.
 */
#include "CatalogTableViewController.h"

#include "CatalogViewController.h"
#include "Vur.h"
#include "VurGame.h"
#include "VurPageFurniture.h"
#include "VurUtils.h"
#include "VurWindow.h"

#include "host/Button.h"
#include "host/ImageView.h"
#include "host/Label.h"

#include <cstdio>

using namespace vurpage;

namespace
{

// Texts of the list page.
const int kListTitleText = 13;
// Text ids of the switch's two captions.
const int kPaidText = 49;
const int kFreeText = 50;

// The table's row height; makeCell builds each cell at the same height.
const float kRowHeight = 70.0f;
// Where a row's price begins, left of the arrow beside it.
const float kPriceX = 236.0f;

} // namespace

CatalogTableViewController::CatalogTableViewController(const host::PicturePtr& background)
{
    // Star, holder, badge and arrow pictures are converted once here and shared by every cell.
    const VurPagePictures& p = Vur::s_pictures;
    for (int i = 0; i < 3; ++i)
        m_stars[i] = ToPicture(p.m_ratingStar[i], "star" + std::to_string(i));
    m_iconHolder = ToPicture(p.m_iconHolderImage, "iconHolder");
    m_newIcon = ToPicture(p.m_newIcon, "new");
    m_arrow = ToPicture(p.m_arrowUpImage, "arrow");

    // The page fills its tab from the top, as the other pages do (the stack shows a page where its
    // frame puts it, so a page laid 40 points down would show its header 40 points low).
    auto page = std::make_shared<host::View>(host::Rect{0.0f, 0.0f, 320.0f, 410.0f});
    page->setOpaque(true);
    setView(page);

    // The furniture's back button closes the catalogue through quitVur.
    Furniture f = MakeFurniture(
        background, [this] { quitVur(); }, Text(kListTitleText));
    m_backgroundImageView = f.background;
    m_headerView = f.header;
    m_backButton = f.backButton;
    m_titleLabel = f.titleLabel;

    // One button covers both captions; a tap flips the view, and the selection image is mirrored
    // to mark the free side.
    m_changeTable = std::make_shared<host::Button>(host::Rect{76.0f, 41.0f, 204.0f, 33.0f});
    m_selectedImageView = std::make_shared<host::ImageView>(ToPicture(p.m_selectionImage, "selection"));
    m_changeTable->addSubview(m_selectedImageView);
    m_changeTable->addTarget([this] { changeTable(); });

    const host::FontSpec captionFont = host::Font::boldSystem(host::Font::labelFontSize() - 1.0f);
    m_paidLabel = MakeLabel({86.0f, 49.0f, 80.0f, 20.0f}, captionFont, kWhite);
    m_paidLabel->setText(Text(kPaidText));
    m_freeLabel = MakeLabel({184.0f, 49.0f, 80.0f, 20.0f}, captionFont, kDarkRed);
    m_freeLabel->setText(Text(kFreeText));
    // Both captions are centred and shrink to fit their 80-point width.
    for (auto* caption : {m_paidLabel.get(), m_freeLabel.get()})
    {
        caption->setTextAlignment(host::TextAlignment::Center);
        caption->setAdjustsFontSizeToFitWidth(true);
    }

    m_lineView = std::make_shared<host::ImageView>(host::Rect{0.0f, 78.0f, 320.0f, 2.0f});
    m_lineView->setImage(ToPicture(p.m_line, "line"));

    m_tableView = std::make_shared<host::TableView>(host::Rect{0.0f, 80.0f, 320.0f, 350.0f});
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setBackgroundColor(host::Color::clear());
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);

    for (const std::shared_ptr<host::View>& v : std::initializer_list<std::shared_ptr<host::View>>{
             m_backgroundImageView, m_headerView, m_titleLabel, m_changeTable, m_backButton, m_lineView, m_tableView,
             m_paidLabel, m_freeLabel})
        page->addSubview(v);
}

CatalogTableViewController::~CatalogTableViewController()
{
    // The table holds this controller as a raw data source and delegate, so both are cleared
    // before the controller goes.
    m_tableView->setDataSource(nullptr);
    m_tableView->setTableDelegate(nullptr);
}

void CatalogTableViewController::didReceiveMemoryWarning()
{
    // Only logs.
    trace(VUR_TRACE_RELEASE_LINKS, "CatalogIconsViewController threw memory warning!\n");
}

void CatalogTableViewController::loadIconList()
{
    Vur* root = Vur::s_vurInstance;
    m_icons.clear();
    // Without a running Vur instance, the list is null and the count is 0, so the table shows no
    // rows.
    m_gameList = root ? root->GetList(VUR_LIST_D) : nullptr;
    m_gameCount = root ? root->GetListCount(VUR_LIST_D) : 0;
    if (root)
        root->UpdateNewItemsBadge();
}

int CatalogTableViewController::numberOfRows(host::TableView&, int)
{
    // The paid view shows every game; the free view counts only games with hasDemoAndFiles().
    if (m_leftSelected)
        return m_gameCount;
    int rows = 0;
    for (int i = 0; i < m_gameCount; ++i)
        if (m_gameList[i]->hasDemoAndFiles())
            ++rows;
    return rows;
}

int CatalogTableViewController::gameIndexOfRow(int row) const
{
    if (m_leftSelected)
        return row;
    // The (row + 1)-th game with its free version present; past them the walk ends on entry 0.
    int found = 0;
    // With free versions at entries 1 and 3, row 0 maps to 1 and row 1 maps to 3.
    for (int i = 0; i < m_gameCount; ++i)
        if (m_gameList[i]->hasDemoAndFiles() && ++found == row + 1)
            return i;
    return 0;
}

std::shared_ptr<host::TableViewCell> CatalogTableViewController::makeCell()
{
    // The "Cell" identifier matches the one cellForRow dequeues with. fillCell finds the subviews
    // again by tag, so each tag must stay unique within the content view.
    auto cell = std::make_shared<host::TableViewCell>(host::Rect{0.0f, 0.0f, 320.0f, kRowHeight}, "Cell");
    cell->setSelectionStyle(host::TableViewCell::SelectionGray);
    cell->setAccessoryView(std::make_shared<host::ImageView>(m_arrow));
    host::View& content = cell->contentView();
    const float label = host::Font::labelFontSize();

    // The name ends where the price begins, and a long one (a free version's title) is made
    // smaller to fit instead of running under the price.
    auto name =
        MakeLabel({73.0f, 23.0f, kPriceX - 2.0f - 73.0f, 20.0f}, host::Font::boldSystem(label - 1.0f), kDarkRed);
    name->setHighlightedTextColor(kHighlighted);
    name->setAdjustsFontSizeToFitWidth(true);
    name->setTag(TAG_NAME);
    content.addSubview(name);

    // The price ends where the row's content ends, left of the arrow beside it.
    auto price = MakeLabel({kPriceX, 23.0f, 50.0f, 20.0f}, host::Font::boldSystem(label - 2.0f), kDarkRed);
    price->setHighlightedTextColor(kHighlighted);
    price->setAdjustsFontSizeToFitWidth(true);
    price->setTag(TAG_PRICE);
    content.addSubview(price);

    // Five stars at 18-point steps, showing picture 0 until fillCell sets each one.
    for (int i = 0; i < 5; ++i)
    {
        auto star = std::make_shared<host::ImageView>(host::Rect{73.0f + 18.0f * float(i), 46.0f, 15.0f, 14.0f});
        star->setImage(m_stars[0]);
        star->setTag(TAG_STAR0 + i);
        content.addSubview(star);
    }

    auto holder = std::make_shared<host::ImageView>(host::Rect{2.0f, 2.0f, 64.0f, 64.0f});
    holder->setImage(m_iconHolder);
    holder->setTag(TAG_ICON_HOLDER);
    content.addSubview(holder);

    auto icon = std::make_shared<host::ImageView>(host::Rect{6.0f, 6.0f, 57.0f, 57.0f});
    icon->setTag(TAG_ICON);
    content.addSubview(icon);

    auto badge = std::make_shared<host::ImageView>(host::Rect{42.0f, 0.0f, 43.0f, 23.0f});
    badge->setImage(m_newIcon);
    badge->setTag(TAG_NEW);
    content.addSubview(badge);

    auto count = MakeLabel({170.0f, 46.0f, 100.0f, 20.0f}, host::Font::system(label - 6.0f), kDarkRed);
    count->setHighlightedTextColor(kHighlighted);
    count->setTag(TAG_COUNT);
    content.addSubview(count);
    return cell;
}

host::PicturePtr CatalogTableViewController::iconOf(VurGame* game, bool paid)
{
    // The cache key is the image pointer together with the view, so the same game's paid and free
    // icons keep separate entries.
    const irr::video::IImage* image = paid ? game->GetIcon() : game->GetDemoIcon();
    // operator[] inserts an empty entry on first use, which is then filled once; loadIconList
    // empties the cache.
    host::PicturePtr& picture = m_icons[{image, paid}];
    if (!picture)
        picture = ToPicture(image, std::string(paid ? "icon:" : "freeIcon:") + game->GetCode());
    return picture;
}

void CatalogTableViewController::fillCell(host::TableViewCell& cell, int row)
{
    const int index = gameIndexOfRow(row);
    if (!m_gameList || index < 0 || index >= m_gameCount)
        return;
    VurGame* g = m_gameList[index];
    const bool paid = m_leftSelected;
    host::View& content = cell.contentView();
    char number[16];
    // The shown number is the 1-based row position, so row 0 reads "1. " whatever the game's list
    // index is.
    std::snprintf(number, sizeof number, "%d. ", row + 1);
    static_cast<host::Label*>(content.viewWithTag(TAG_NAME))
        ->setText(number + (paid ? toUtf8(g->GetName()) : g->GetDemoTitle()));

    // The rating count and rating come from the full-version fields in the paid view and from the
    // demo fields in the free view.
    const int count = g->GetCountryNumber(paid ? VurGame::FULL_RATING_COUNT : VurGame::DEMO_RATING_COUNT);
    static_cast<host::Label*>(content.viewWithTag(TAG_COUNT))->setText(RatingCountText(count));

    const std::string& price = paid ? g->GetPrice() : g->GetDemoPriceLine();
    static_cast<host::Label*>(content.viewWithTag(TAG_PRICE))->setText(PriceText(price));

    const int rating = g->GetCountryNumber(paid ? VurGame::FULL_RATING : VurGame::DEMO_RATING);
    for (int k = 1; k <= 5; ++k)
        static_cast<host::ImageView*>(content.viewWithTag(TAG_STAR0 + k - 1))
            ->setImage(m_stars[StarPicture(rating, k)]);

    static_cast<host::ImageView*>(content.viewWithTag(TAG_ICON))->setImage(iconOf(g, paid));
    content.viewWithTag(TAG_NEW)->setHidden(!g->IsNewPackage());

    // Games without country data hide their stars and rating count.
    const bool noData = g->HasNoCountryData();
    for (int i = 0; i < 5; ++i)
        content.viewWithTag(TAG_STAR0 + i)->setHidden(noData);
    content.viewWithTag(TAG_COUNT)->setHidden(noData);
}

std::shared_ptr<host::TableViewCell> CatalogTableViewController::cellForRow(host::TableView& table,
                                                                            host::IndexPath path)
{
    // A reused cell keeps the subviews makeCell built; only its contents are refilled.
    std::shared_ptr<host::TableViewCell> cell = table.dequeueReusableCell("Cell");
    if (!cell)
        cell = makeCell();
    fillCell(*cell, path.row);
    return cell;
}

void CatalogTableViewController::didSelectRow(host::TableView&, host::IndexPath path)
{
    if (m_parent)
        m_parent->pushGameInfo(gameIndexOfRow(path.row));
}

void CatalogTableViewController::changeTable()
{
    // Paid to free: the free rows may be fewer, so the table scrolls to the top only when at least
    // one row exists. In the paid view the row count equals m_gameCount.
    if (m_leftSelected)
    {
        m_selectedImageView->setMirror(true);
        m_leftSelected = false;
        m_tableView->reloadData();
        if (m_tableView->numberOfRows() > 0)
            m_tableView->scrollToRow(0, host::TableView::PositionTop);
        m_freeLabel->setTextColor(kWhite);
        m_paidLabel->setTextColor(kDarkRed);
    }
    else
    {
        m_selectedImageView->setMirror(false);
        m_leftSelected = true;
        m_tableView->reloadData();
        if (m_gameCount > 0)
            m_tableView->scrollToRow(0, host::TableView::PositionTop);
        m_paidLabel->setTextColor(kWhite);
        m_freeLabel->setTextColor(kDarkRed);
    }
}

// Only the switch's look and the table's data change here; m_leftSelected keeps its value, so the
// rows follow whichever view it names.
void CatalogTableViewController::showPaidView()
{
    m_selectedImageView->setMirror(false);
    m_paidLabel->setTextColor(kWhite);
    m_freeLabel->setTextColor(kDarkRed);
    m_tableView->reloadData();
}

void CatalogTableViewController::quitVur()
{
    if (Vur* root = Vur::s_vurInstance)
        root->CloseFromList();
}

void CatalogTableViewController::removeViews()
{
    // Detaches the page's views listed here, after clearing the back button's image; the table
    // view is not among them.
    m_backButton->setImage(nullptr);
    for (auto* v : {static_cast<host::View*>(m_backgroundImageView.get()), static_cast<host::View*>(m_headerView.get()),
                    static_cast<host::View*>(m_lineView.get()), static_cast<host::View*>(m_titleLabel.get()),
                    static_cast<host::View*>(m_backButton.get()), static_cast<host::View*>(m_selectedImageView.get()),
                    static_cast<host::View*>(m_changeTable.get()), static_cast<host::View*>(m_paidLabel.get()),
                    static_cast<host::View*>(m_freeLabel.get())})
        v->removeFromSuperview();
}

/*
 * Drives the game picker that the review-writing tab pushes. It is a table of list E with two
 * fixed rows on top: row 0 is every game and row 1 is the main game. Choosing a row tells the
 * review tab which game is current and pops the review tab's stack. The back button resets the
 * review tab to its default game instead. Each time the table appears it is reloaded and the
 * review tab's inputs are resigned. removeViews detaches the page and also resets the tab bar.
 */
#include "GameTableViewController.h"

#include "ReviewWriteViewController.h"
#include "Vur.h"
#include "VurGame.h"
#include "VurPageFurniture.h"
#include "VurUtils.h"

#include "host/Button.h"
#include "host/ImageView.h"
#include "host/Label.h"
#include "host/TabBar.h"
#include "host/TextField.h"
#include "host/TextView.h"

using vurpage::Text;

namespace
{
const int kAllGamesText = 39;
const int kTitleText = 45;
const int kPageTitleText = 51;
const int kCellLabelTag = 1;

int listECount()
{
    // With no root, list E counts as empty, so the table still shows its two fixed rows.
    return Vur::s_vurInstance ? Vur::s_vurInstance->GetListCount(VUR_LIST_E) : 0;
}

VurGame* listEEntry(int i)
{
    // Any index outside list E gives null, which the callers treat as no game.
    return i >= 0 && i < listECount() ? Vur::s_vurInstance->GetList(VUR_LIST_E)[i] : nullptr;
}
} // namespace

GameTableViewController::GameTableViewController(ReviewWriteViewController* reviewTab) : m_reviewTab(reviewTab)
{
    const VurPagePictures& p = Vur::s_pictures;
    setView(std::make_shared<host::View>(host::Rect{0.0f, 0.0f, 320.0f, 480.0f}));
    m_gameTable = std::make_shared<host::TableView>(host::Rect{0.0f, 68.0f, 320.0f, 362.0f});
    m_gameTable->setBackgroundColor(host::Color::clear());
    m_gameTable->setDataSource(this);
    m_gameTable->setTableDelegate(this);

    vurpage::Furniture f =
        vurpage::MakeFurniture(vurpage::ToPicture(p.m_bgImage, "background"), [this] { pop(); }, Text(kTitleText));
    m_backgroundImageView = f.background;
    m_backgroundImageView->setFrame({0.0f, 0.0f, 320.0f, 480.0f});
    m_headerView = f.header;
    m_backButton = f.backButton;
    m_titleLabel = f.titleLabel;
    // Only language index 1 gets the smaller 18-point title font.
    if (Vur::s_vurInstance && Vur::s_vurInstance->GetLanguageIndex() == 1)
        m_titleLabel->setFont(host::Font::boldSystem(18.0f));
    for (const std::shared_ptr<host::View>& v : std::initializer_list<std::shared_ptr<host::View>>{
             m_backgroundImageView, m_headerView, m_backButton, m_gameTable, m_titleLabel})
        view()->addSubview(v);
    setTitle(Text(kPageTitleText));
    tabBarItem().image = vurpage::ToPicture(p.m_feedbackTabIcon, "feedback_tab");
}

GameTableViewController::~GameTableViewController()
{
    removeViews();
}

int GameTableViewController::numberOfRows(host::TableView&, int)
{
    // The two extra rows are the every-game row and the main-game row ahead of list E.
    return listECount() + 2;
}

std::shared_ptr<host::TableViewCell> GameTableViewController::cellForRow(host::TableView& table, host::IndexPath path)
{
    // The identifier is tied to the row ("Cell0", "Cell7"), so a cell is reused only for its own
    // row and the label found by tag always belongs to that row.
    const std::string identifier = "Cell" + std::to_string(path.row);
    std::shared_ptr<host::TableViewCell> cell = table.dequeueReusableCell(identifier);
    if (!cell)
    {
        cell = std::make_shared<host::TableViewCell>(host::Rect{0.0f, 0.0f, 320.0f, table.rowHeight()}, identifier);
        cell->setSelectionStyle(host::TableViewCell::SelectionBlue);
        auto label = vurpage::MakeLabel({10.0f, 0.0f, 280.0f, table.rowHeight()},
                                        host::Font::boldSystem(host::Font::labelFontSize()), vurpage::kDarkRed);
        label->setTag(kCellLabelTag);
        cell->contentView().addSubview(label);
    }
    std::string text;
    if (path.row == 0)
        text = Text(kAllGamesText);
    else if (path.row == 1)
        text = Vur::s_mainGameShortTitle;
    else if (VurGame* game = listEEntry(path.row - 2))
        text = toUtf8(game->GetName());
    if (auto* label = dynamic_cast<host::Label*>(cell->contentView().viewWithTag(kCellLabelTag)))
    {
        label->setText(text);
        label->setTextColor(vurpage::kDarkRed);
    }
    return cell;
}

void GameTableViewController::didSelectRow(host::TableView&, host::IndexPath path)
{
    // The row index is kept for later; pop() sets it to -1 when the page is left without a choice.
    lastIndexPath = path.row;
    if (path.row >= 2)
        m_reviewTab->setCurrentGame(listEEntry(path.row - 2));
    else if (path.row == 1)
        m_reviewTab->setCurrentGamewithName(&Vur::s_mainGameShortTitle);
    else
        m_reviewTab->setCurrentGame(nullptr);
    // The qualified call runs the base stack's pop, not any override in the review tab.
    m_reviewTab->host::NavigationStack::pop(true);
}

void GameTableViewController::pop()
{
    // Leaving by the back button picks no row, so the review tab goes back to its default game.
    m_reviewTab->setCurrentGameDefault();
    lastIndexPath = -1;
    m_reviewTab->host::NavigationStack::pop(true);
}

void GameTableViewController::viewWillAppear(bool animated)
{
    host::ViewController::viewWillAppear(animated);
    // Clears the previous choice's highlight, then reloads so any change to list E is shown.
    if (m_gameTable->selectedRow() >= 0)
        m_gameTable->deselectRow(m_gameTable->selectedRow());
    m_gameTable->reloadData();
    m_reviewTab->resignInputs();
}

void GameTableViewController::viewDidDisappear(bool animated)
{
    host::ViewController::viewDidDisappear(animated);
    m_reviewTab->resignInputs();
}

void GameTableViewController::removeViews()
{
    for (const std::shared_ptr<host::View>& v : std::initializer_list<std::shared_ptr<host::View>>{
             m_backgroundImageView, m_headerView, m_backButton, m_gameTable, m_titleLabel})
        v->removeFromSuperview();
    // The table no longer calls back into this controller once its data source and delegate are
    // cleared.
    m_gameTable->setDataSource(nullptr);
    m_gameTable->setTableDelegate(nullptr);
    if (Vur::s_vurInstance && Vur::s_vurInstance->GetTabBar())
    {
        // Selects the first tab and then removes every page from the tab bar; this runs on
        // destruction too, because the destructor calls removeViews.
        Vur::s_vurInstance->GetTabBar()->setSelectedIndex(0);
        Vur::s_vurInstance->GetTabBar()->setViewControllers({});
    }
}

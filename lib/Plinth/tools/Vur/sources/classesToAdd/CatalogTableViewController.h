// The list page: the root page of the catalogue page's stack, a table of the catalogue's games
// (list D) in a paid view (the full games) and a free view (the free versions present with their
// files), switched by a two-caption button. A touched row opens the game's information page
// through the parent; the back button closes the catalogue.
#pragma once

#include "host/TableView.h"
#include "host/ViewController.h"

#include <map>

class CatalogViewController;
class VurGame;

namespace host
{
class Button;
class ImageView;
class Label;
} // namespace host

class CatalogTableViewController : public host::ViewController,
                                   public host::TableViewDataSource,
                                   public host::TableViewDelegate
{
public:
    // Tags of a row's views.
    enum
    {
        TAG_NAME = 1077,
        TAG_COUNT = 2077,
        TAG_STAR0 = 3077,
        TAG_PRICE = 4077,
        TAG_ICON_HOLDER = 5077,
        TAG_ICON = 6077,
        TAG_NEW = 7077,
    };

    explicit CatalogTableViewController(const host::PicturePtr& background);
    ~CatalogTableViewController() override;

    void setParent(CatalogViewController* parent) { m_parent = parent; }
    //! Takes list D of the root and sets the catalogue tab's badge.
    void loadIconList();
    void setGameList() { loadIconList(); }
    //! The switch's action: toggles the view.
    void changeTable();
    //! The back button's action: closes the catalogue (nothing while a link is being resolved).
    void quitVur();
    void removeViews();

    //! true: the paid view; false: the free view.
    bool leftSelected() const { return m_leftSelected; }
    void setLeftSelected(bool left) { m_leftSelected = left; }
    //! The list index of the row of the current view (free view: past the free games, entry 0).
    int gameIndexOfRow(int row) const;
    //! Puts the list back to the paid view: switch picture unmirrored, paid caption white.
    void showPaidView();

    host::TableView& tableView() { return *m_tableView; }
    host::Button& switchButton() { return *m_changeTable; }
    host::Button& backButton() { return *m_backButton; }
    host::Label& paidLabel() { return *m_paidLabel; }
    host::Label& freeLabel() { return *m_freeLabel; }

    int numberOfRows(host::TableView& table, int section) override;
    std::shared_ptr<host::TableViewCell> cellForRow(host::TableView& table, host::IndexPath path) override;
    void didSelectRow(host::TableView& table, host::IndexPath path) override;

    void didReceiveMemoryWarning() override;

private:
    std::shared_ptr<host::TableViewCell> makeCell();
    void fillCell(host::TableViewCell& cell, int row);
    //! The game's icon as a picture (kept until the list is taken again).
    host::PicturePtr iconOf(VurGame* game, bool paid);

    CatalogViewController* m_parent = nullptr;
    VurGame** m_gameList = nullptr;
    int m_gameCount = 0;
    bool m_leftSelected = true;

    std::shared_ptr<host::ImageView> m_backgroundImageView;
    std::shared_ptr<host::ImageView> m_headerView;
    std::shared_ptr<host::Button> m_backButton;
    std::shared_ptr<host::Label> m_titleLabel;
    std::shared_ptr<host::Button> m_changeTable;
    std::shared_ptr<host::ImageView> m_selectedImageView;
    std::shared_ptr<host::Label> m_paidLabel;
    std::shared_ptr<host::Label> m_freeLabel;
    std::shared_ptr<host::ImageView> m_lineView;
    std::shared_ptr<host::TableView> m_tableView;

    // The row pictures, made once.
    host::PicturePtr m_stars[3];
    host::PicturePtr m_iconHolder;
    host::PicturePtr m_newIcon;
    host::PicturePtr m_arrow;
    std::map<std::pair<const void*, bool>, host::PicturePtr> m_icons;
};

// The review form's game chooser: a table of "all games", the host game's short title and the
// catalogue's games by name; a choice sets the review's game and returns to the review tab.
#pragma once

#include "host/TableView.h"
#include "host/ViewController.h"

#include <memory>

class ReviewWriteViewController;

namespace host
{
class Button;
class ImageView;
class Label;
} // namespace host

class GameTableViewController : public host::ViewController,
                                public host::TableViewDataSource,
                                public host::TableViewDelegate
{
public:
    explicit GameTableViewController(ReviewWriteViewController* reviewTab);
    ~GameTableViewController() override;

    int numberOfRows(host::TableView& table, int section) override;
    std::shared_ptr<host::TableViewCell> cellForRow(host::TableView& table, host::IndexPath path) override;
    void didSelectRow(host::TableView& table, host::IndexPath path) override;

    //! The back button: no game chosen.
    void pop();
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void removeViews();

    host::TableView& gameTable() { return *m_gameTable; }
    //! The last row chosen, -1 for none.
    int lastRow() const { return lastIndexPath; }

private:
    ReviewWriteViewController* m_reviewTab;
    std::shared_ptr<host::TableView> m_gameTable;
    std::shared_ptr<host::ImageView> m_backgroundImageView;
    std::shared_ptr<host::ImageView> m_headerView;
    std::shared_ptr<host::Button> m_backButton;
    std::shared_ptr<host::Label> m_titleLabel;
    int lastIndexPath = -1;
};

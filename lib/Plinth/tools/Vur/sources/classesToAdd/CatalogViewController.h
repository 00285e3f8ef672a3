// The catalogue page: the last tab of the catalogue, a page stack whose root is the list page;
// opening a game pushes the one information page on it.
#pragma once

#include "host/NavigationStack.h"

#include <memory>

class CatalogTableViewController;
class GameInformationViewController;
class VurGame;

class CatalogViewController : public host::NavigationStack
{
public:
    explicit CatalogViewController(const host::PicturePtr& background);
    ~CatalogViewController() override;

    //! Opens the information page for entry index of list D.
    void pushGameInfo(int index);
    //! Readies the information page for the game shown on the stack: the game's screenshots
    //! loaded (the others freed), its changed-price flag and package marker cleared. from is the
    //! origin code of its links.
    void prepareGameInfo(VurGame* game, host::NavigationStack* stack, const char* from);
    //! Pushes the information page on the stack.
    void pushGameInfoOn(host::NavigationStack& stack);
    //! Deselects the list's selected row (the information page calls it when it is popped).
    void refreshMe();
    void loadIconList();
    void setGameList();
    void removeViews();
    void stopLoadingAnimation();

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    CatalogTableViewController* listPage() const { return m_tableViewController.get(); }
    GameInformationViewController* infoPage() const { return m_infoViewController.get(); }

private:
    std::shared_ptr<CatalogTableViewController> m_tableViewController;
    std::shared_ptr<GameInformationViewController> m_infoViewController;
};

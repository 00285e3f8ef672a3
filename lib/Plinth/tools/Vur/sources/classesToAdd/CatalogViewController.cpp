/*
 * Runs the catalogue tab as a page stack whose root is the list page and whose only other page is
 * a single shared information page. Opening a game checks the index against list D, readies the
 * information page through prepareGameInfo, clears the game's new-package flag, saves the price
 * states and then pushes the page. prepareGameInfo takes the target stack as a parameter, so a
 * stack other than this one can show the same page. Appearing again pops any information page left
 * open and puts the list back to its paid view.
 */
#include "CatalogViewController.h"

#include "CatalogTableViewController.h"
#include "GameInformationViewController.h"
#include "Vur.h"
#include "VurGame.h"
#include "VurPageFurniture.h"
#include "VurUtils.h"
#include "VurWindow.h"

#include <cstdio>

namespace
{
const int kCatalogueTitleText = 2;
}

CatalogViewController::CatalogViewController(const host::PicturePtr& background)
{
    setTitle(vurpage::Text(kCatalogueTitleText));
    tabBarItem().title = title();
    tabBarItem().image = vurpage::ToPicture(Vur::s_pictures.m_catalogTabIcon, "catalogueTab");
    // Both pages get the same background, and each gets this stack as its parent before the list
    // page is pushed as the root.
    m_tableViewController = std::make_shared<CatalogTableViewController>(background);
    m_infoViewController = std::make_shared<GameInformationViewController>(background);
    m_tableViewController->setParent(this);
    m_infoViewController->setParent(this);
    setNavigationBarHidden(true);
    push(m_tableViewController, true);
}

CatalogViewController::~CatalogViewController()
{
    trace(VUR_TRACE_RELEASE_LINKS, "Releasing CatalogViewController\n");
}

void CatalogViewController::didReceiveMemoryWarning()
{
    trace(VUR_TRACE_RELEASE_LINKS, "CatalogViewController threw memory warning!\n");
    host::NavigationStack::didReceiveMemoryWarning();
}

void CatalogViewController::pushGameInfo(int index)
{
    Vur* root = Vur::s_vurInstance;
    // An index outside 0 to count minus 1, or a missing root, opens nothing.
    if (!root || index < 0 || index >= root->GetListCount(VUR_LIST_D))
        return;
    VurGame* g = root->GetList(VUR_LIST_D)[index];
    prepareGameInfo(g, this, "");
    // Clearing the new-package flag changes how that row is drawn, so the table is reloaded only
    // when the flag was actually set.
    if (g->IsNewPackage())
    {
        g->SetNewPackage(false);
        m_tableViewController->tableView().reloadData();
    }
    // Saves the price and package flags that prepareGameInfo and the step above have just cleared.
    root->SavePricesStates();
    pushGameInfoOn(*this);
}

void CatalogViewController::prepareGameInfo(VurGame* g, host::NavigationStack* stack, const char* from)
{
    Vur* root = Vur::s_vurInstance;
    if (!root || !g)
        return;
    // Frees every held screenshot before loading this game's, so only one game's screenshots are
    // held at a time.
    root->FreeScreenshots();
    g->LoadScreenshots();
    m_infoViewController->setFrom(from);
    // setGame reads the changed-price flag before the next line clears it; swapping the two lines
    // would always pass false.
    m_infoViewController->setGame(g, stack, g->HasChangedPrice());
    g->SetChangedPrice(false);
    // The marker of a downloaded package goes once the game has been looked at.
    char marker[64];
    // Builds the marker name as code, language and "_save", joined by underscores; snprintf cuts
    // anything over 63 characters.
    std::snprintf(marker, sizeof marker, "%s_%s_save", g->GetCode(), Vur::s_vurData.s_vurDataLang);
    if (isSafeFileName(marker) && fileExists(marker))
        std::remove(GetFileName(marker, true).c_str());
}

void CatalogViewController::pushGameInfoOn(host::NavigationStack& stack)
{
    stack.push(m_infoViewController, true);
}

void CatalogViewController::refreshMe()
{
    host::TableView& table = m_tableViewController->tableView();
    // Clears the highlight of the row that opened the information page once that page has been
    // popped.
    table.deselectRow(table.selectedRow());
}

void CatalogViewController::loadIconList()
{
    m_tableViewController->loadIconList();
}

void CatalogViewController::setGameList()
{
    m_tableViewController->setGameList();
}

void CatalogViewController::removeViews()
{
    // Pops back to the list page without animation before the pages tear down their views, so no
    // information page stays on the stack.
    popToRoot(false);
    tabBarItem().image = nullptr;
    m_tableViewController->removeViews();
    m_infoViewController->removeViews();
}

void CatalogViewController::stopLoadingAnimation()
{
    m_infoViewController->stopLoadingAnimation();
}

void CatalogViewController::viewWillAppear(bool animated)
{
    // Back from another tab: an information page left open goes.
    if (depth() > 1)
        pop(animated);
}

void CatalogViewController::viewDidAppear(bool)
{
    if (Vur* root = Vur::s_vurInstance)
        root->SetCurrentPageId(VUR_PAGE_CATALOGUE);
    // Every visit to the tab starts in the paid view, whichever view was last shown.
    m_tableViewController->setLeftSelected(true);
    m_tableViewController->showPaidView();
}

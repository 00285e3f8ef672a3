// The catalogue's pages as the root drives them: three cover pages and the review page, in one tab
// bar with the catalogue page (CatalogViewController).
//
// Stand-in until the pages are built: each page only keeps what the root tells it (the messages
// below, recorded by name for tests), answers that it must be drawn, shows the full games' list
// and loads screenshots through the root on the main thread. The work that builds the pages
// replaces this file pair.
#pragma once

#include "host/ViewController.h"

#include <string>
#include <vector>

class VurGame;

class VurPage : public host::ViewController
{
public:
    enum Kind
    {
        COVER,
        REVIEW,
    };

    //! coverIndex is the root's cover page number (0 ... 2), -1 for the other pages.
    VurPage(Kind kind, int coverIndex, int pageId) : m_kind(kind), m_coverIndex(coverIndex), m_pageId(pageId) {}

    Kind GetKind() const { return m_kind; }
    int GetCoverIndex() const { return m_coverIndex; }
    int GetPageId() const { return m_pageId; }

    bool shouldRender() const { return m_shouldRender; }
    void SetShouldRender(bool render) { m_shouldRender = render; }

    void setGameList() { note("setGameList"); }
    void setGameList(VurGame** list, int count);
    void show() { note("show"); }
    void enableBackButton() { note("enableBackButton"); }
    void grayScreen() { note("grayScreen"); }
    //! Asks the root to load the screenshots of the game it wants.
    void loadScreenshots();
    void setGame(VurGame* game);
    void killTimer() { note("killTimer"); }
    void removeViews() { note("removeViews"); }
    void stopLoadingAnimation() { note("stopLoadingAnimation"); }
    void openGameInformation() { note("openGameInformation"); }

    VurGame* GetGame() const { return m_game; }
    //! The messages received, oldest first.
    const std::vector<std::string>& GetMessages() const { return m_messages; }

private:
    void note(const char* message) { m_messages.push_back(message); }

    Kind m_kind;
    int m_coverIndex;
    int m_pageId;
    bool m_shouldRender = true;
    VurGame* m_game = nullptr;
    std::vector<std::string> m_messages;
};

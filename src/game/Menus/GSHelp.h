// The help screen: 16 pages of text in 4 topics. It opens on the topic list; a topic shows its first
// page, and the pages turn with the arrows or a swipe, running on through the following topics and
// wrapping round, with a counter of the page among all 16. Back returns from the pages to the list,
// and from the list to the screen below. Opened from the info menu and from the pause menu.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

#include "CoreString.h"

//! One topic of the help: its title and the string ids of its pages.
struct HelpTopic
{
    int titleId;
    int firstPageId;
    //! Number of pages − 1.
    int lastOffset;
};

class GSHelp : public GameState
{
public:
    static constexpr int kTopicCount = 4;
    //! The topics: casting, fighting, tackle and progress, 16 pages in all.
    static constexpr HelpTopic kTopics[kTopicCount] = {{46, 47, 3}, {51, 52, 3}, {56, 57, 2}, {60, 61, 4}};
    //! The modes kept in the state's integer.
    enum
    {
        MODE_TOPICS = 0,
        MODE_PAGES = 1
    };

    GSHelp();
    //! Deletes topics still held (a screen deleted without its exit).
    ~GSHelp() override;
    GSHelp(const GSHelp&) = delete;
    GSHelp& operator=(const GSHelp&) = delete;

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;

    //! The page index over all topics of topic's first page.
    int FirstPageOf(int topic) const;
    //! The string id of the page shown.
    int CurrentPageString() const;
    //! The page's number among all pages: "1/16" on the first.
    irr::core::stringw PageCounter() const;

    HelpTopic* m_topics[kTopicCount];
    int m_lastPage;
    HUD::Button* m_previousButton;
    HUD::Button* m_nextButton;
    HUD::Button* m_backButton;
    HUD::Button* m_topicButtons[kTopicCount];
    int m_currentTopic;
    int m_currentPage;
    int m_scrollX;
    int m_globalPage;

private:
    void PreviousPage(IGame* game);
    void NextPage(IGame* game);
    //! Topic list (true) or pages: the topic buttons or the arrows usable.
    void ShowTopicList(bool list);
    void DeleteTopics();
    void RenderPage(IGame* game);
};

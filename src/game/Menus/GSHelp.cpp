/*
 * Runs the help screen as a game state with two modes held in m_subState: a list of topic buttons,
 * and a page view with arrows. OnEnter loads the fonts and sprites, builds every HUD button and
 * copies the topic table into heap HelpTopic objects, which OnExit and the destructor free. Update
 * turns clicks and swipes into mode changes or page turns. Each turn keeps two positions in step:
 * the topic with its page, which gives the string id, and the global page, used only for the
 * counter. Render paints the scene, background and title, then either the list heading or the
 * current page sliding with m_scrollX.
 */
#include "Menus/GSHelp.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "HUD/HUDSupport.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "Menus/MenuDrawing.h"
#include "Menus/MenuScreen.h"

#include <string>

namespace
{
const int kInterfaceSprite = 110;
const int kBackgroundSprite = 89;
const int kPageFont = 2;
const int kListFont = 3;
const int kTitleFont = 5;
const int kHeadingFont = 6;
const int kTitleString = 5;
const int kListHeading = 306;
const int kTurnSound = 36;
const int kTopicSound = 37;
const int kPanelFrame = 67;
const int kTopicFrame = 65;
const int kPreviousFrame = 4;
const int kNextFrame = 6;
const unsigned int kMenuMusic = 33;
// Width in pixels at which the page text wraps in RenderPage.
const int kPageWidth = 272;

// Fills width and height with a frame's size from the interface sprite, which it fetches through
// HUDSupport's game rather than a passed one; callers zero both first.
void FrameSize(int frame, int& width, int& height)
{
    ASprite* sprite = HUDSupport::Game() ? HUDSupport::Game()->GetLoadedSprite(kInterfaceSprite) : nullptr;
    HUDSupport::FrameSize(sprite, frame, width, height);
}
} // namespace

// m_scrollX starts at 240, the x on which a resting page is centred; topics and buttons stay null
// until OnEnter.
GSHelp::GSHelp()
    : GameState("GSHelp"), m_topics{}, m_lastPage(0), m_previousButton(nullptr), m_nextButton(nullptr),
      m_backButton(nullptr), m_topicButtons{}, m_currentTopic(0), m_currentPage(0), m_scrollX(240), m_globalPage(0)
{
}

GSHelp::~GSHelp()
{
    DeleteTopics();
}

void GSHelp::DeleteTopics()
{
    for (HelpTopic*& topic : m_topics)
    {
        delete topic;
        // Nulling lets DeleteTopics run again from the destructor after OnExit without a double
        // delete; delete on a null pointer does nothing.
        topic = nullptr;
    }
}

// Sums the page counts of the topics before topic: with counts 4, 4, 3 and 5 from the table, topic
// 2 starts at global page 8. Needs the topics allocated by OnEnter.
int GSHelp::FirstPageOf(int topic) const
{
    int page = 0;
    for (int i = 0; i < topic; ++i)
        page += m_topics[i]->lastOffset + 1;
    return page;
}

int GSHelp::CurrentPageString() const
{
    // A topic's pages have consecutive string ids from firstPageId, so page 2 of the first topic
    // is 47 + 2 = 49.
    return m_topics[m_currentTopic]->firstPageId + m_currentPage;
}

irr::core::stringw GSHelp::PageCounter() const
{
    // One-based for display: m_globalPage 0 with m_lastPage 15 reads 1/16.
    const std::string counter = std::to_string(m_globalPage + 1) + "/" + std::to_string(m_lastPage + 1);
    return irr::core::stringw(counter.c_str());
}

void GSHelp::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    // These loops only mark fonts and sprites as needed; the Refresh calls after them apply the
    // marks before the interface sprite is fetched below.
    for (int font : {kTitleFont, kHeadingFont, kListFont, kPageFont})
        game->SetFontNeeded(font, true);
    for (int sprite : {kInterfaceSprite, kBackgroundSprite})
        game->SetSpriteNeeded(sprite, true);
    game->RefreshFonts();
    game->RefreshSprites();

    ASprite* sprite = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kInterfaceSprite);
    HUD* hud = HUD::s_instance;
    int width = 0;
    int height = 0;
    FrameSize(kPreviousFrame, width, height);
    // Each arrow is sized to its frame and uses the next frame as its pressed look.
    m_previousButton = hud->AddButton(irr::core::rect<int>(0, 160, width, 160 + height), sprite, kPreviousFrame,
                                      kPreviousFrame + 1, kTurnSound, -1, nullptr, 0, 0, 255, 0, 0);
    FrameSize(kNextFrame, width, height);
    m_nextButton = hud->AddButton(irr::core::rect<int>(450, 160, 450 + width, 160 + height), sprite, kNextFrame,
                                  kNextFrame + 1, kTurnSound, -1, nullptr, 0, 0, 255, 0, 0);
    // The arrows start hidden because the screen opens on the topic list; ShowTopicList swaps them
    // with the topic buttons.
    HUD::SetShown(m_previousButton, false);
    HUD::SetShown(m_nextButton, false);
    m_backButton = hud->AddBackButton(irr::core::position2di(10, 270));
    FrameSize(kTopicFrame, width, height);
    CFont* font = MenuScreen::Font(game, kListFont);
    // Each label's line (the font's line height) centred on its bar: the button is the bar's
    // frame, and the label's offset takes back the lift a button gives its label.
    for (int i = 0; i < kTopicCount; ++i)
    {
        // Bars stack down from y 84 with 15 pixels between them; for a frame 40 high, bar 1 starts
        // at 84 + 55 = 139.
        const int top = 84 + i * (height + 15);
        m_topicButtons[i] =
            hud->AddButton(irr::core::rect<int>(104, top, 376, top + height), sprite, kTopicFrame, kTopicFrame + 1,
                           kTopicSound, GSHelp::kTopics[i].titleId, font, 0, 0, 255, 0, HUD::Button::kLabelLift);
    }

    // Starting at -1 makes the sum of page counts the last index: 4 + 4 + 3 + 5 = 16 pages gives
    // m_lastPage 15.
    m_lastPage = -1;
    for (int i = 0; i < kTopicCount; ++i)
    {
        m_topics[i] = new HelpTopic(GSHelp::kTopics[i]);
        m_lastPage += m_topics[i]->lastOffset + 1;
    }
    // Every entry resets to the first page in list mode, so a screen entered again starts fresh.
    m_currentPage = 0;
    m_scrollX = 240;
    m_globalPage = 0;
    m_currentTopic = 0;
    m_subState = MODE_TOPICS;
}

void GSHelp::Update(IGame* game, unsigned int elapsedMs)
{
    GameState::Update(game, elapsedMs);
    // Menu music is requested only when no GSGame instance exists.
    if (!CSingletonFast<GSGame>::s_instance)
        game->PlayMusic(kMenuMusic, true);
    HUD::s_instance->Update(elapsedMs);

    if (m_subState == MODE_PAGES)
    {
        // Scrolling runs only in page mode; its result of -1 or 1 turns the page back or forward,
        // like the arrows.
        const int swipe = static_cast<AnglecrestGame*>(game)->UpdateScrolling(m_scrollX, static_cast<int>(elapsedMs));
        if (HUD::TakeClick(m_previousButton) || swipe == -1)
            PreviousPage(game);
        if (HUD::TakeClick(m_nextButton) || swipe == 1)
            NextPage(game);
    }

    // Back steps out one level: from the pages to the list, or from the list it pops this state
    // and returns at once.
    if (HUD::TakeClick(m_backButton))
    {
        if (m_subState == MODE_TOPICS)
        {
            game->PopState();
            return;
        }
        m_subState = MODE_TOPICS;
        ShowTopicList(true);
    }

    // A topic click jumps to that topic's first page, sets the global page to match and recentres
    // the page.
    for (int i = 0; i < kTopicCount; ++i)
        if (HUD::TakeClick(m_topicButtons[i]))
        {
            m_subState = MODE_PAGES;
            ShowTopicList(false);
            m_currentTopic = i;
            m_currentPage = 0;
            m_globalPage = FirstPageOf(i);
            m_scrollX = 240;
        }
}

void GSHelp::PreviousPage(IGame* game)
{
    game->PlaySound(kTurnSound, false);
    // Stepping back from a topic's first page goes to the last page of the previous topic, and
    // wraps from topic 0 to the last topic.
    if (--m_currentPage < 0)
    {
        m_currentTopic = m_currentTopic > 0 ? m_currentTopic - 1 : kTopicCount - 1;
        m_currentPage = m_topics[m_currentTopic]->lastOffset;
    }
    // The global index wraps on its own; it stays in step with the topic and page because both
    // wrap on the same total.
    if (--m_globalPage < 0)
        m_globalPage = m_lastPage;
}

void GSHelp::NextPage(IGame* game)
{
    game->PlaySound(kTurnSound, false);
    // Going past a topic's last page moves to page 0 of the next topic: from topic 2 page 2
    // (global 10) to topic 3 page 0 (global 11).
    if (++m_currentPage > m_topics[m_currentTopic]->lastOffset)
    {
        m_currentPage = 0;
        m_currentTopic = m_currentTopic + 1 < kTopicCount ? m_currentTopic + 1 : 0;
    }
    if (++m_globalPage > m_lastPage)
        m_globalPage = 0;
}

void GSHelp::ShowTopicList(bool list)
{
    for (HUD::Button* button : m_topicButtons)
        HUD::SetShown(button, list);
    HUD::SetShown(m_previousButton, !list);
    HUD::SetShown(m_nextButton, !list);
}

void GSHelp::Render(IGame* game)
{
    // Nothing is drawn until the driver exists. The 3D scene comes first, then the 2D layers in
    // order: background, title bar, title, the mode's content, and the HUD buttons on top.
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    driver->clearBuffers(3);
    driver->beginScene();
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->drawAll();
    driver->beginScene2D();
    if (ASprite* background = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kBackgroundSprite))
        background->PaintFrame(0, 0, 0, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    MenuDrawing::PaintTitleBar(game);
    if (CFont* title = MenuScreen::Font(game, kTitleFont))
        title->DrawString(MenuDrawing::UpperString(game, kTitleString), 20, 4, 0x20, 255, 0, 100, 100, false, false);
    if (m_subState == MODE_TOPICS)
    {
        if (CFont* heading = MenuScreen::Font(game, kHeadingFont))
            heading->DrawString(game->GetString(kListHeading), 70, 50, 0x20, 255, 0, 100, 100, false, false);
    }
    else
    {
        RenderPage(game);
    }
    HUD::s_instance->Render();
    MenuScreen::EndFrame();
}

void GSHelp::RenderPage(IGame* game)
{
    int width = 0;
    int height = 0;
    // The panel, heading and text are all centred on m_scrollX, so they slide together with the
    // swipe; only the counter stays fixed.
    FrameSize(kPanelFrame, width, height);
    if (ASprite* sprite = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kInterfaceSprite))
        sprite->PaintFrame(kPanelFrame, m_scrollX - width / 2, 85, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    CFont* heading = MenuScreen::Font(game, kHeadingFont);
    if (heading)
        heading->DrawString(MenuDrawing::UpperString(game, m_topics[m_currentTopic]->titleId), m_scrollX, 50, 0x10, 255,
                            0, 100, 100, false, false);
    // The page text is drawn from y 170 around m_scrollX and wraps at kPageWidth.
    if (CFont* page = MenuScreen::Font(game, kPageFont))
        page->DrawPage(game->GetString(CurrentPageString()), m_scrollX, 170, kPageWidth, 0x14, false, 255);
    // The counter uses the heading font, so it is skipped when that font is not loaded.
    if (heading)
    {
        heading->DrawString(PageCounter(), MenuDrawing::kPageCounterRight, MenuDrawing::kPageCounterTop, 0x40, 255, 0,
                            100, 100, false, false);
    }
}

void GSHelp::OnExit(IGame* game)
{
    // The page font is released only when a GSGame instance exists under this screen.
    if (CSingletonFast<GSGame>::s_instance)
    {
        game->SetFontNeeded(kPageFont, false);
        game->RefreshFonts();
    }
    // Every button OnEnter made is removed and its pointer nulled; the topic buttons are listed by
    // index, four as kTopicCount.
    HUD::Button* buttons[] = {m_previousButton,  m_nextButton,      m_topicButtons[0], m_topicButtons[1],
                              m_topicButtons[2], m_topicButtons[3], m_backButton};
    MenuScreen::RemoveButtons(buttons, static_cast<int>(sizeof(buttons) / sizeof(buttons[0])));
    m_previousButton = m_nextButton = m_backButton = nullptr;
    for (HUD::Button*& button : m_topicButtons)
        button = nullptr;
    // The topics are freed here, so the destructor's later call finds only nulls.
    DeleteTopics();
    game->SetSpriteNeeded(kBackgroundSprite, true);
    game->RefreshSprites();
}

// Every online feature of the launched game without its service, with no online.conf and with an
// empty one, as a player meets it: the info menu's link, the leaderboards, the community login, the
// catalogue's buy link and its top deals each say at once that they cannot be used, and a tap on
// the message takes it away and gives the screen back.
#include "CKivraMessageBox.h"
#include "Menus/GSInfoMenu.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateLogin.h"
#include "StringManager.h"
#include "Vur.h"
#include "VurPageFurniture.h"
#include "WhatsNewViewController.h"

#include "host/AlertView.h"
#include "host/NetSettings.h"
#include "host/OnlineConfig.h"
#include "host/Record.h"
#include "host/TabBar.h"
#include "host/TextField.h"
#include "host/ViewRoot.h"

#include "support/MenuRun.h"

#include <functional>
#include <string>

namespace
{
using test_support::MenuGame;

// The client's message for a request that failed for no reason it knows (no network among them),
// and the catalogue's when it cannot reach the store.
const int kUnknownErrorText = 136;
const int kStoreUnreachableText = 11;

// What the player sees over the screen: the window's alert, or the client's message page.
struct Message
{
    std::string text;
    std::function<void()> tapAway;
};

// A feature as the test uses it.
struct Feature
{
    const char* name;
    //! Opens the feature and does what reaches its service; true when the screen is there.
    std::function<bool()> use;
    std::function<Message()> shown;
    std::function<std::string()> expected;
    //! Whether the screen is the player's again once the message has gone.
    std::function<bool()> back;
};

class UnavailableServicesTest : public test_support::MenuRun
{
protected:
    static void SetUpTestSuite() { GenerateBundle(" --only client --only catalogue --only oconf"); }

    //! The alert drawn over the window, with its message as recorded; none when no alert is up.
    Message AlertMessage()
    {
        if (!ShownAlert())
            return {};
        const std::string detail = host::Record::entries("alert").back().detail;
        const size_t from = detail.find('|') + 1;
        return {detail.substr(from, detail.find('|', from) - from), [this] { TapAlertButton(); }};
    }

    //! A tap of the player's at the middle of a view of the window's tree.
    void TapView(const host::View& view)
    {
        // The view's own origin in the tree's points: the root's origin in the view's points, back.
        float x = 0, y = 0;
        view.convertFromRoot(x, y);
        WindowTap(view.frame().width / 2.0f - x, view.frame().height / 2.0f - y);
    }

    //! Opens the catalogue and lets it browse its first page, settled; false when it never does.
    bool OpenCatalogue()
    {
        MenuGame& game = LaunchTo(GS_VUR, "GSVur");
        FramesUntil([&game] { return game.GetVur() && game.GetVur()->GetState() == VUR_STATE_BROWSING; }, 600);
        if (!game.GetVur() || game.GetVur()->GetState() != VUR_STATE_BROWSING)
            return false;
        Frame(60);
        return true;
    }

    //! A tap on the catalogue's tab bar item.
    void TapCatalogueTab(int tab)
    {
        const host::TabBar& bar = *m_game->GetVur()->GetTabBar();
        const float width = bar.frame().width / float(bar.viewControllers().size());
        float x = 0, y = 0;
        bar.convertFromRoot(x, y);
        WindowTap(width * (float(tab) + 0.5f) - x, bar.frame().height / 2.0f - y);
    }

    KivraStateLogin* Login()
    {
        CKivra* client = m_game ? m_game->GetKivra() : nullptr;
        return client ? dynamic_cast<KivraStateLogin*>(client->GetCurState()) : nullptr;
    }

    //! The client's message page over its login page; none while the login page shows.
    Message ShownClientMessage()
    {
        KivraStateLogin* login = Login();
        if (!login || login->GetSubState() != KivraStateLogin::ONLINE_MESSAGE || !login->GetMessageBox()->GetText())
            return {};
        return {login->GetMessageBox()->GetText(), [this] { WindowTap(160, 240); }};
    }

    //! Opens the login page's field, types the text into its editor and takes it with OK.
    void TypeInto(int field, const std::string& text)
    {
        m_game->GetKivra()->GetCurState()->OnMenuItemClicked(field);
        host::PlatformEvent typed;
        typed.kind = host::EventKind::Text;
        typed.text = text;
        host::TextField::sendToFirstResponder(typed);
        m_game->GetKivra()->GetCurState()->OnMenuItemClicked(KivraState::kGoId);
        Frame(2);
    }

    //! A fresh game without online settings (or with an empty file of them) whose feature is
    //! used: its message comes at once, stays, and a tap takes it away.
    void UseWithoutService(const Feature& feature, bool emptyFile)
    {
        Restart();
        host::NetSettings::reset();
        if (emptyFile)
        {
            const std::string conf = m_pictures.path("online.conf");
            test_support::writeBytes(conf, "");
            ASSERT_TRUE(host::OnlineConfig::load(conf));
        }
        ASSERT_TRUE(feature.use());
        // At once: within half a second of the request, and it stays until the player answers.
        const int frames = FramesUntil([&feature] { return bool(feature.shown().tapAway); }, 15);
        Message message = feature.shown();
        EXPECT_GT(15, frames);
        EXPECT_EQ(0u, message.text.find(feature.expected())) << "shown: \"" << message.text << "\"";
        ASSERT_TRUE(message.tapAway);
        Frame(60);
        message = feature.shown();
        ASSERT_TRUE(message.tapAway) << "the message went by itself";
        message.tapAway();
        EXPECT_TRUE(feature.back());
        host::NetSettings::reset();
    }

    std::string Text(int id) { return irr::core::stringc(m_game->GetString(id)).c_str(); }
};

TEST_F(UnavailableServicesTest, EachFeatureSaysSoAtOnceAndATapTakesTheMessageAway)
{
    const Feature features[] = {
        {"the info menu's link",
         [this]
         {
             LaunchTo(GS_MAIN_MENU, "GSMainMenu").PushState(new GSInfoMenu());
             auto info = [this] { return dynamic_cast<GSInfoMenu*>(m_game->Top()); };
             FramesUntil([&] { return info()->m_buttons[GSInfoMenu::BUTTON_LINK]->m_enabled; }, 200);
             const auto centre = info()->m_buttons[GSInfoMenu::BUTTON_LINK]->m_rect.getCenter();
             Tap(centre.X, centre.Y);
             return OnTop("GSInfoMenu");
         },
         [this] { return AlertMessage(); }, [this] { return Text(695); },
         [this] { return OnTop("GSInfoMenu") && AlertMessage().text.empty(); }},
        {"the leaderboards",
         [this]
         {
             LaunchTo(GS_ONLINE_LEADERBOARD, "GSOnlineLeaderBoard");
             return OnTop("GSOnlineLeaderBoard");
         },
         [this] { return AlertMessage(); }, [this] { return Text(693); },
         [this] { return OnTop("GSOnlineLeaderBoard") && AlertMessage().text.empty(); }},
        {"the community login",
         [this]
         {
             LaunchTo(GS_KIVRA, "GSKivra");
             FramesUntil([this] { return Login() != nullptr; }, 60);
             if (!Login())
                 return false;
             // The user name and the password typed into their fields, then Log in.
             TypeInto(KivraStateLogin::kUserNameId, "angler");
             TypeInto(KivraStateLogin::kPasswordId, "tryout");
             Login()->OnMenuItemClicked(KivraStateLogin::kLoginId);
             return Login() != nullptr;
         },
         [this] { return ShownClientMessage(); }, [] { return std::string(kivra::GetString(kUnknownErrorText)); },
         [this] { return Login() && Login()->GetSubState() == KivraStateLogin::ONLINE_LOGIN; }},
        {"the catalogue's buy link",
         [this]
         {
             if (!OpenCatalogue())
                 return false;
             // The price button of the first tab's cover page.
             WhatsNewViewController* cover = m_game->GetVur()->GetLaidOutPage();
             if (!cover)
                 return false;
             TapView(cover->buyButton());
             return true;
         },
         [this] { return AlertMessage(); }, [] { return vurpage::Text(kStoreUnreachableText); },
         [this] {
             return m_game->GetVur() && m_game->GetVur()->GetState() == VUR_STATE_BROWSING &&
                    AlertMessage().text.empty();
         }},
        {"the catalogue's top deals",
         [this]
         {
             if (!OpenCatalogue())
                 return false;
             // The "Top deals" tab, the fourth of five on the tab bar.
             TapCatalogueTab(3);
             return m_game->GetVur()->GetSelectedTab() == 3;
         },
         [this] { return AlertMessage(); }, [] { return vurpage::Text(12); },
         [this]
         {
             if (!AlertMessage().text.empty())
                 return false;
             // The catalogue still answers: its first tab comes back.
             TapCatalogueTab(0);
             return m_game->GetVur() && m_game->GetVur()->GetState() == VUR_STATE_BROWSING &&
                    m_game->GetVur()->GetSelectedTab() == 0;
         }},
    };
    for (bool emptyFile : {false, true})
        for (const Feature& feature : features)
        {
            SCOPED_TRACE(std::string(feature.name) + (emptyFile ? ", empty online.conf" : ", no online.conf"));
            UseWithoutService(feature, emptyFile);
        }
}
} // namespace

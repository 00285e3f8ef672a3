/*
 * Provides the script conditions that wait on the online screens, which sit outside the game
 * states: the community client's top screen and page, and the catalogue's tab and page.
 * ClientScreenName and CataloguePageName render what is shown as plain text. The "client" and
 * "catalogue" conditions compare that text with the text the script asked for, and
 * DescribeOnlineScreens reports it. Arguments are checked once, when a word is registered from a
 * script; a bad one sets the message in what and returns an empty Condition. A good one captures
 * the expected text in a lambda that is evaluated later.
 */
#include "OnlineScriptWords.h"

#include "AnglecrestGame.h"

#include "CatalogViewController.h"
#include "GameInformationViewController.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateChat.h"
#include "NEW_STYLE_Game/KivraStateFriends.h"
#include "NEW_STYLE_Game/KivraStateLogin.h"
#include "NEW_STYLE_Game/KivraStateMenu.h"
#include "NEW_STYLE_Game/KivraStateMessage.h"
#include "NEW_STYLE_Game/KivraStateProfile.h"
#include "ReviewWriteViewController.h"
#include "Vur.h"
#include "VurWebView.h"
#include "host/Record.h"

#include <vector>

namespace
{
using Arguments = std::vector<std::string>;
using Condition = host::ScriptVocabulary::Condition;

// A client screen: its id, its name, and its pages' names by page number ("" for none).
struct ClientScreen
{
    int id;
    const char* name;
    // Indexed by the screen's GetSubState number; an empty entry marks a number with no name,
    // which is reported as "page-<n>" and cannot be asked for by a script.
    std::vector<const char*> pages;
};

const std::vector<ClientScreen>& ClientScreens()
{
    // A function-local static, built on the first call and kept for the rest of the run.
    static const std::vector<ClientScreen> screens = {
        {KivraState::STATE_LOGIN, "login", {"", "login", "register", "forget", "wait", "conditions", "message"}},
        {KivraState::STATE_EDIT, "edit", {}},
        {KivraState::STATE_MENU, "menu", {"main", "wait", "message", "new-messages", "reputation", "trophy-question"}},
        {KivraState::STATE_MESSAGE, "messages", {"inbox", "read", "write", "sent", "wait", "box"}},
        {KivraState::STATE_PROFILE,
         "profile",
         {"", "main", "avatars", "countries", "password", "confirm", "replace", "wait", "message"}},
        {KivraState::STATE_FRIENDS,
         "friends",
         {"", "list", "details", "wait", "delete", "reputation", "games", "trophies", "play-mode", "notice"}},
        {KivraState::STATE_CHAT,
         "chat",
         {"", "room", "wait", "colours", "leave", "close-room", "add-friend", "notice"}},
        {KivraState::STATE_TROPHY, "trophies", {}},
        {KivraState::STATE_CHAT_INVITATION, "invitation", {}},
        {KivraState::STATE_DISCONNECT, "disconnect", {}},
    };
    return screens;
}

// The page the screen shows, by its number; -1 for a screen without pages.
int PageOf(KivraState& screen)
{
    // Only these six screen types have pages; dynamic_cast yields null for any other type, so
    // those screens fall through to -1.
    if (auto* login = dynamic_cast<KivraStateLogin*>(&screen))
        return login->GetSubState();
    if (auto* menu = dynamic_cast<KivraStateMenu*>(&screen))
        return menu->GetSubState();
    if (auto* messages = dynamic_cast<KivraStateMessage*>(&screen))
        return messages->GetSubState();
    if (auto* profile = dynamic_cast<KivraStateProfile*>(&screen))
        return profile->GetSubState();
    if (auto* friends = dynamic_cast<KivraStateFriends*>(&screen))
        return friends->GetSubState();
    if (auto* chat = dynamic_cast<KivraStateChat*>(&screen))
        return chat->GetSubState();
    return -1;
}

// "<screen> <page>" of the client's top screen ("<screen>" without pages); "" when it is closed.
std::string ClientScreenName()
{
    // There is no top screen while the client instance is absent or shows nothing, so the client
    // is treated as closed.
    KivraState* top = g_pKivraInstance ? g_pKivraInstance->GetCurState() : nullptr;
    if (!top)
        return "";
    const int id = top->State();
    for (const ClientScreen& screen : ClientScreens())
        if (screen.id == id)
        {
            const int page = PageOf(*top);
            // A screen listed with no pages reports only its name, whatever PageOf returns.
            if (page < 0 || screen.pages.empty())
                return screen.name;
            // For example, profile sub-state 3 gives "profile countries", login sub-state 0 (empty
            // entry) gives "login page-0", and friends sub-state 12 (past the 10 entries) gives
            // "friends page-12".
            const bool named = static_cast<size_t>(page) < screen.pages.size() && *screen.pages[page];
            return std::string(screen.name) + " " + (named ? screen.pages[page] : "page-" + std::to_string(page));
        }
    // A state id missing from the table is still reported, as "screen-<id>".
    return "screen-" + std::to_string(id);
}

// The catalogue's tabs, in the tab bar's order.
const char* const kCatalogueTabs[] = {"best-sellers", "for-you", "whats-new", "top-deals", "games"};

// The catalogue hangs off the game singleton; null when either is missing.
Vur* Catalogue()
{
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    return game ? game->GetVur() : nullptr;
}

// "<page>" or "<page> game | deal" of the catalogue at rest on a tab; "busy" while it reads, moves
// covers or follows a link, "loading" while the page shown loads; "" when it is closed.
std::string CataloguePageName()
{
    Vur* vur = Catalogue();
    if (!vur)
        return "";
    if (vur->GetState() != VUR_STATE_BROWSING)
        return "busy";
    const int tab = vur->GetSelectedTab();
    // Any tab outside 0 to 4, e.g. 7, is reported as "tab-7", which no script word can match.
    if (tab < 0 || tab >= 5)
        return "tab-" + std::to_string(tab);
    const std::string name = kCatalogueTabs[tab];
    // On top-deals, a missing page or an empty URL counts as loading. The deal list is recognised
    // by its index URL; any other loaded URL is a single deal.
    if (tab == 3)
    {
        ReviewWriteViewController* deals = vur->GetReviewPage();
        if (!deals || deals->webView().isLoading() || deals->webView().currentUrl().empty())
            return name + " loading";
        return deals->webView().currentUrl().find("/topdeals/index.php") != std::string::npos ? name : name + " deal";
    }
    // On games, a depth below 2 is the list itself; a deeper page is a game's info page, reported
    // as loading until it has loaded.
    if (tab == 4)
    {
        CatalogViewController* list = vur->GetCataloguePage();
        if (!list || list->depth() < 2)
            return name;
        return list->infoPage() && list->infoPage()->isLoading() ? name + " loading" : name + " game";
    }
    return name;
}

bool CatalogueUpdated()
{
    const Vur* vur = Catalogue();
    // Evaluated afresh on each call, so the result turns false again if the catalogue leaves
    // browsing.
    return vur && vur->GetState() == VUR_STATE_BROWSING && vur->IsConfigDownloaded() && vur->GetPackagePass() == -1;
}

// Whether the name names a screen (and the page, when given, one of its pages).
bool KnownClientName(const std::string& screen, const std::string* page)
{
    // Empty page entries are skipped so that no script can name them; a page given for a screen
    // without pages is refused.
    for (const ClientScreen& s : ClientScreens())
        if (screen == s.name)
        {
            if (!page)
                return true;
            for (const char* p : s.pages)
                if (*p && *page == p)
                    return true;
            return false;
        }
    return false;
}
} // namespace

void RegisterOnlineScriptWords(host::ScriptVocabulary& vocabulary)
{
    vocabulary.addScreenCondition(
        "client",
        [](const Arguments& args, std::string& what)
        {
            // The comma expression stores the message in what and returns a default Condition.
            if (args.empty() || args.size() > 2 || !KnownClientName(args[0], args.size() == 2 ? &args[1] : nullptr))
                return what = "client takes a client screen's name, then one of its pages", Condition();
            const std::string screen = args[0];
            const std::string page = args.size() == 2 ? args[1] : "";
            return Condition(
                [screen, page]()
                {
                    const std::string shown = ClientScreenName();
                    // Without a page, only the part before the first space is compared, so "menu"
                    // matches "menu wait". An empty (closed) text never equals a known name.
                    return page.empty() ? shown.substr(0, shown.find(' ')) == screen : shown == screen + " " + page;
                });
        });
    vocabulary.addScreenCondition(
        "catalogue",
        [](const Arguments& args, std::string& what)
        {
            // known also keeps the loop from reading args[0] when there are no arguments.
            bool known = !args.empty() && args.size() <= 2;
            int tab = -1;
            for (int t = 0; known && t < 5; ++t)
                if (args[0] == kCatalogueTabs[t])
                    tab = t;
            const std::string inner = args.size() == 2 ? args[1] : "";
            // The second argument is accepted only as "deal" on top-deals or "game" on games.
            if (!known || tab < 0 ||
                (!inner.empty() && !(tab == 3 && inner == "deal") && !(tab == 4 && inner == "game")))
                return what = "catalogue takes a tab's page (best-sellers, for-you, whats-new, "
                              "top-deals or games), then \"deal\" or \"game\"",
                       Condition();
            // Built in CataloguePageName's format, e.g. "top-deals deal". A bare "games" matches
            // the list but not "games game" or "games loading".
            const std::string wanted = inner.empty() ? args[0] : args[0] + " " + inner;
            return Condition([wanted]() { return CataloguePageName() == wanted; });
        });
    vocabulary.addCondition("catalogue-updated",
                            [](const Arguments& args, std::string& what)
                            {
                                if (!args.empty())
                                    return what = "catalogue-updated takes no arguments", Condition();
                                return Condition(CatalogueUpdated);
                            });
}

std::string OnlineTouchesHeldBack()
{
    // The client is checked first, so its reason is the one given when both hold touches back.
    if (g_pKivraInstance && g_pKivraInstance->GetCurState() && g_pKivraInstance->IsReadingTap())
        return "the community client is still reading a tap";
    const Vur* vur = Catalogue();
    // A catalogue that is browsing but has user interaction turned off is reported as busy too.
    if (vur && (vur->GetState() != VUR_STATE_BROWSING || !host::Record::userInteractionEnabled()))
        return "the catalogue is busy";
    return "";
}

std::string DescribeOnlineScreens()
{
    std::string lines;
    const std::string client = ClientScreenName();
    if (!client.empty())
        lines += "\nclient: " + client;
    const std::string catalogue = CataloguePageName();
    // Each line starts with a newline, so the result can be appended directly to a longer report.
    if (!catalogue.empty())
        lines += "\ncatalogue: " + catalogue + (CatalogueUpdated() ? " (updated)" : "");
    return lines;
}

// Every text the community client draws on its screens fits the room its drawing call gives it with
// a margin, is not blank and reads against what it is drawn on, in each of the game's languages.
// The client is opened in the language the game opens it in, against the fake web service, and
// walked through its login, sign-up and lost-password pages, a login error, the menu, the profile,
// the trophies, the inbox, the writing page, the friends list, a friend's details and the
// conditions page. Each screen is drawn once with a text observer installed, which hears of every
// text as the client's fonts lay it out; the screen is read before and after each text is drawn
// to weigh the text's contrast. One run of the screens a language serves all the checks.
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraTextObserver.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateFriends.h"
#include "NEW_STYLE_Game/KivraStateLogin.h"
#include "NEW_STYLE_Game/KivraStateMenu.h"
#include "NEW_STYLE_Game/KivraStateMessage.h"
#include "NEW_STYLE_Game/KivraStateProfile.h"
#include "NEW_STYLE_Game/KivraStateTrophy.h"
#include "StringManager.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include "host/ViewPicture.h"
#include "online/kivra_login/LoginFixture.h"
#include "support/InkContrast.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Page = KivraStateLogin::OnlineSubState;
using Layout = KivraTextLayout;

const int kScreenWidth = 480;
const int kScreenHeight = 320;
//! The room a text keeps from each side of its box: a text that touches the box looks cut.
const int kMargin = 1;
//! A pixel a text changed by this much (summed over red, green and blue) is its glyphs' ink; one
//! changed by kCovered since was painted over.
const int kInk = 3;
const int kCovered = 24;
//! Texts cross when one runs into this many pixels of the other's ink.
const int kInkPixels = 4;

int Change(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t i)
{
    return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
}

//! A game language and the client's language index the game opens the client with.
struct Language
{
    const char* code;
    int index;
};

std::ostream& operator<<(std::ostream& out, const Language& language)
{
    return out << language.code;
}

//! A fault found in a text, once per screen, text and place.
struct Fault
{
    std::string screen;
    std::string text;
    std::string what;
    int x, y;
};

//! What the screens showed in one language.
struct Findings
{
    std::vector<Fault> overflows;
    std::vector<Fault> blanks;
    std::vector<Fault> faint;
    std::vector<std::string> screens;
    int reports = 0;
    int judged = 0;
};

std::string Describe(const Layout& t)
{
    std::ostringstream out;
    out << t.width << " x " << t.height << " at " << t.left << "," << t.top << " in the box " << t.box[0] << ","
        << t.box[1] << " to " << t.box[2] << ",";
    if (t.box[3] == Layout::kOpenBottom)
        out << "open";
    else
        out << t.box[3];
    return out.str();
}

bool Blank(const char* text)
{
    for (; *text; ++text)
        if (*text != ' ' && *text != '\n')
            return false;
    return true;
}

bool WholeScreen(const int (&r)[4])
{
    return r[0] <= 0 && r[1] <= 0 && r[2] >= kScreenWidth && r[3] >= kScreenHeight;
}

//! Whether [from, from + size) lies in [low + margin, high - margin).
bool Within(int from, int size, int low, int high, int margin)
{
    return from >= low + margin && from + size <= high - margin;
}

//! Reads a frame of the client as it is drawn: the screen before and after each text, the texts'
//! rooms and contrasts judged.
class ScreenWalk
{
public:
    ScreenWalk(Findings& findings, const host::Display& display, CKivra& root, std::set<std::string> tableTexts)
        : m_findings(findings), m_display(display), m_root(root), m_tableTexts(std::move(tableTexts))
    {
    }

    //! Draws one frame of the client over a black view, observed, credited to the screen; with
    //! pictures set, the frame is written there as <screen>.png.
    void Show(const std::string& screen, const std::string& pictures)
    {
        m_screen = screen;
        m_findings.screens.push_back(screen);
        m_pending.clear();
        m_drawn.clear();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        s_walk = this;
        g_kivraTextObserver = &Observe;
        m_root.Update();
        g_kivraTextObserver = nullptr;
        s_walk = nullptr;
        glFinish();
        const Picture now = Read();
        Drawn(now);
        if (!pictures.empty())
        {
            std::vector<uint8_t> rgba;
            for (size_t i = 0; i + 2 < now->size(); i += 3)
                rgba.insert(rgba.end(), {(*now)[i], (*now)[i + 1], (*now)[i + 2], 255});
            test_support::WritePng(pictures + "/" + screen + ".png", kScreenWidth, kScreenHeight, rgba);
        }
    }

private:
    //! The screen, RGB, top row first.
    using Picture = std::shared_ptr<const std::vector<uint8_t>>;

    //! A text laid out, the screen before it was drawn and, once it is drawn, the screen after.
    struct Pending
    {
        std::string text;
        int rect[4];
        int lineHeight;
        Picture before;
        Picture after;
    };

    static void Observe(const Layout& layout) { s_walk->Laid(layout); }

    //! The screen as the player sees it.
    Picture Read() const
    {
        host::ViewPicture view;
        m_display.readPicture(view);
        return std::make_shared<const std::vector<uint8_t>>(std::move(view.rgb));
    }

    //! The text laid out last is drawn: its contrast is judged and it is kept, with the screen
    //! after it, for the texts after it to keep clear of.
    void Drawn(const Picture& now)
    {
        if (m_pending.empty())
            return;
        Pending& text = m_pending.back();
        Judge(text, *now);
        text.after = now;
        m_drawn.push_back(std::move(text));
        m_pending.clear();
    }

    //! A text drawn earlier in the frame whose glyphs the rectangle runs into where they still show
    //! (not painted over since, by a dialog for one), or null.
    const Pending* RunsInto(const int (&r)[4], const std::vector<uint8_t>& now) const
    {
        for (const Pending& d : m_drawn)
        {
            const int left = std::max(r[0], d.rect[0] + 1), right = std::min(r[2], d.rect[2] - 1);
            const int top = std::max(r[1], d.rect[1] + 1), bottom = std::min(r[3], d.rect[3] - 1);
            if (left >= right || top >= bottom)
                continue;
            int ink = 0, covered = 0;
            const std::vector<uint8_t>& before = *d.before;
            const std::vector<uint8_t>& after = *d.after;
            for (int y = std::max(0, top); y < std::min(kScreenHeight, bottom); ++y)
                for (int x = std::max(0, left); x < std::min(kScreenWidth, right); ++x)
                {
                    const size_t i = (static_cast<size_t>(y) * kScreenWidth + x) * 3;
                    if (Change(before, after, i) < kInk)
                        continue;
                    ++ink;
                    covered += Change(after, now, i) >= kCovered;
                }
            if (ink >= kInkPixels && covered * 2 < ink)
                return &d;
        }
        return nullptr;
    }

    void Laid(const Layout& t)
    {
        ++m_findings.reports;
        const std::string text = t.text ? t.text : "";
        // What the clip hides whole is not shown: a row scrolled out of its list.
        const bool shown = t.width > 0 && t.left < std::min(t.clip[2], kScreenWidth) &&
                           t.left + t.width > std::max(t.clip[0], 0) && t.top < std::min(t.clip[3], kScreenHeight) &&
                           t.top + t.height > std::max(t.clip[1], 0);
        const Picture now = Read();
        Drawn(now);
        if (shown && !Blank(text.c_str()))
            m_pending.push_back(Pending{text, {t.left - 1, t.top - 1, t.left + t.width + 1, t.top + t.height + 1},
                                        t.height / std::max(1, t.lines), now, nullptr});
        if (Blank(text.c_str()) || text == "?")
        {
            // A text of spaces, or "?" (the text of an id beyond the table), is a text missing from
            // its table; an empty one is the client drawing nothing on purpose (an item without a
            // caption, a field the player left empty).
            if (!text.empty())
                Add(m_findings.blanks, text, "blank", t);
            return;
        }
        if (!shown || t.kind == Layout::kScrolling)
            return;
        // Texts share the screen: one runs into another that shows when their glyphs' cells cross.
        const int cells[4] = {t.left, t.top, t.left + t.width, t.top + t.height};
        if (const Pending* other = RunsInto(cells, *now))
            Add(m_findings.overflows, text, "runs into \"" + other->text + "\", " + Describe(t), t);
        if (t.kind == Layout::kFitted && std::string(t.drawn) != text && m_tableTexts.count(text))
            Add(m_findings.overflows, text, "shortened to \"" + std::string(t.drawn) + "\", " + Describe(t), t);
        // A width the call gives is the text's room across, from its pen; a frame (the clip, the
        // screen, an item of the screen's menu whose title the text is) keeps the margin inside.
        // Down, a text keeps on the screen, but in a clipped list, where rows slide under the
        // clip's edges, and a title inside its item.
        const bool width = t.box[3] == Layout::kOpenBottom;
        bool wide = !Within(t.left, t.width, t.box[0], t.box[2], width ? 0 : kMargin);
        int room[4] = {0, 0, kScreenWidth, kScreenHeight};
        bool checkHeight = WholeScreen(t.clip);
        int margin = kMargin;
        if (const KivraMenuItem* item = ItemTitled(text, t))
        {
            // The item's rectangle is where it takes touches, not a frame drawn round it: a caption
            // may run to its edge.
            const kivra::_TouchRect& r = item->GetRect();
            room[0] = r.x;
            room[1] = r.y;
            room[2] = r.x + r.width;
            room[3] = r.y + r.height;
            checkHeight = true;
            margin = 0;
        }
        wide = wide || !Within(t.left, t.width, room[0], room[2], margin);
        const bool high = checkHeight && !Within(t.top, t.height, room[1], room[3], margin);
        if (wide || high)
            Add(m_findings.overflows, text,
                Describe(t) + " (room " + std::to_string(room[0]) + "," + std::to_string(room[1]) + " to " +
                    std::to_string(room[2]) + "," + std::to_string(room[3]) + ")",
                t);
    }

    //! The shown item of the current screen's menu with this title whose rectangle holds the text's
    //! first pixel, or null.
    const KivraMenuItem* ItemTitled(const std::string& text, const Layout& t) const
    {
        const KivraMenu* menu = m_root.GetCurState() ? m_root.GetCurState()->GetMenu() : nullptr;
        for (int i = 0; menu && i < menu->GetItemCount(); ++i)
        {
            const KivraMenuItem* item = menu->GetItem(i);
            if (!item || !item->IsVisible() || !item->GetTitle() || text != item->GetTitle())
                continue;
            const kivra::_TouchRect& r = item->GetRect();
            const int x = t.left + t.width / 2;
            if (x >= r.x && x < r.x + r.width && t.top + t.height > r.y && t.top < r.y + r.height)
                return item;
        }
        return nullptr;
    }

    void Judge(const Pending& text, const std::vector<uint8_t>& after)
    {
        double ratio = 0;
        const auto offset = [](int x, int y) { return (static_cast<size_t>(y) * kScreenWidth + x) * 3; };
        if (contrast::InkContrast(*text.before, after, text.rect[0], text.rect[1], text.rect[2], text.rect[3], offset,
                                  ratio) != contrast::Ink::Judged)
            return;
        ++m_findings.judged;
        const double least = contrast::LeastContrast(text.lineHeight);
        if (ratio < least)
        {
            std::ostringstream what;
            what.precision(2);
            what << std::fixed << "reads " << ratio << " : 1 (at least " << least << ") at " << text.rect[0] + 1 << ","
                 << text.rect[1] + 1;
            Add(m_findings.faint, text.text, what.str(), text.rect[0], text.rect[1]);
        }
    }

    //! Notes a fault once per screen, text and place.
    void Add(std::vector<Fault>& faults, const std::string& text, const std::string& what, int x, int y)
    {
        for (const Fault& f : faults)
            if (f.screen == m_screen && f.text == text && f.x == x && f.y == y)
                return;
        faults.push_back({m_screen, text, what, x, y});
    }
    void Add(std::vector<Fault>& faults, const std::string& text, const std::string& what, const Layout& t)
    {
        Add(faults, text, what, t.left, t.top);
    }

    static ScreenWalk* s_walk;
    Findings& m_findings;
    const host::Display& m_display;
    CKivra& m_root;
    std::set<std::string> m_tableTexts;
    std::string m_screen;
    std::vector<Pending> m_pending;
    std::vector<Pending> m_drawn;
};

ScreenWalk* ScreenWalk::s_walk = nullptr;

class ClientTextFit : public kivra_login::ClientLoginTest, public ::testing::WithParamInterface<Language>
{
protected:
    void SetUp() override
    {
        m_languageIndex = GetParam().index;
        ClientLoginTest::SetUp();
    }

    //! The screens' findings in the test's language, from one run a client language: languages the
    //! client shows in the same texts share it.
    const Findings& findings()
    {
        static std::map<int, Findings> s_runs;
        const int index = GetParam().index;
        if (!s_runs.count(index))
            WalkScreens(s_runs[index]);
        return s_runs[index];
    }

    void WalkScreens(Findings& findings)
    {
        // A remembered account: the login page shows its name.
        ASSERT_TRUE(CKivra::SaveUserInfo(false, "angler", "", 0));
        open();
        std::set<std::string> table;
        for (int id = 1; id <= kivra::StringManager::kLastId; ++id)
            table.insert(kivra::GetString(id, -1));
        const char* pictures = std::getenv("ANGLECREST_KIVRA_FIT_PICTURES");
        const std::string folder = pictures ? std::string(pictures) + "/" + GetParam().code : "";
        if (!folder.empty())
            std::system(("mkdir -p '" + folder + "'").c_str());
        ScreenWalk walk(findings, *m_display, root(), std::move(table));
        const auto show = [&](const std::string& screen) { walk.Show(screen, folder); };

        show("login");
        login().SetSubState(Page::ONLINE_REGISTER);
        show("sign-up");
        login().SetSubState(Page::ONLINE_FORGET);
        show("lost-password");
        login().SetSubState(Page::ONLINE_LOGIN);
        typeInto(KivraStateLogin::kUserNameId, "bob");
        typeInto(KivraStateLogin::kPasswordId, "pw1");
        login().OnMenuItemClicked(KivraStateLogin::kLoginId);
        fail(15, 5);
        show("login-error");
        login().HandleEvent({0, kivra::EVENT_RELEASE, 240, 160});

        // The screens over the login page, of a player signed in.
        KivraState::m_gl_user->userName = "bob";
        KivraState::m_gl_user->setUserNumber("7");
        KivraState::m_gl_user->email = "bob@x.org";
        KivraState::m_gl_user->country = "FR";
        for (kivra::VantorWebComponent* component : std::initializer_list<kivra::VantorWebComponent*>{
                 KivraState::m_gl_user, KivraState::m_gl_message, KivraState::m_gl_userFriend})
            component->SetUID(kUserId);
        s_service->setBodyFor(75, "f|75|r|s|x|2|y|1^1^Tight lines^ann^x^2009-05-01 13:45:09^0|"
                                  "2^1^Meet at the lake on Sunday morning^carl^x^2009-05-02 08:10:00^1|");
        s_service->setBodyFor(61, "f|61|r|s|x|2|y|x^ann^FR^3,0,0^120^1^Anglecrest^0^EN^^|"
                                  "x^carl^DE^1,0,0^4^0^^0^DE^^|");
        const auto over = [&](KivraState* screen, const std::string& name)
        {
            ASSERT_TRUE(root().PushKivraState(screen));
            settle();
            show(name);
        };
        over(new KivraStateMenu(&root()), "menu");
        over(new KivraStateProfile(&root()), "profile");
        root().PopKivraState(true);
        over(new KivraStateTrophy(&root()), "trophies");
        root().PopKivraState(true);
        KivraState::m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
        settle();
        auto* messages = new KivraStateMessage(&root(), nullptr);
        over(messages, "inbox");
        messages->OnMenuItemClicked(KivraStateMessage::kWriteId);
        settle();
        show("writing");
        root().PopKivraState(true);
        KivraState::m_gl_userFriend->sendGetUserFriends(0, 0);
        settle();
        auto* friends = new KivraStateFriends(&root(), nullptr);
        over(friends, "friends");
        friends->HandleEvent({0, kivra::EVENT_PRESS, 200, 83});
        friends->HandleEvent({0, kivra::EVENT_RELEASE, 200, 83});
        settle();
        show("friend-details");
        for (int i = 0; i < 4 && root().GetCurState() != &login(); ++i)
        {
            root().PopKivraState(true);
            settle();
        }

        // The conditions a new account accepts, on the login page.
        ASSERT_EQ(root().GetCurState(), &login());
        login().OnMenuItemClicked(KivraStateLogin::kLoginId);
        reply(15, "gct|T2|un|7|");
        std::string conditions;
        for (int i = 0; i < 12; ++i)
            conditions += "These are the conditions of the service. ";
        reply(98, "a|" + conditions + "|b|T2|");
        show("conditions");
    }

    static std::string List(const std::vector<Fault>& faults)
    {
        std::ostringstream list;
        for (const Fault& f : faults)
            list << "\n  " << f.screen << ": \"" << f.text.substr(0, 60) << "\" " << f.what;
        return list.str();
    }
};

TEST_P(ClientTextFit, TheScreensAreDrawnWithTheirTexts)
{
    const Findings& f = findings();
    EXPECT_EQ(f.screens.size(), 12u) << ::testing::PrintToString(f.screens);
    EXPECT_GT(f.reports, 80) << "the screens drew hardly a text";
}

TEST_P(ClientTextFit, EveryTextFitsItsBox)
{
    const Findings& f = findings();
    EXPECT_TRUE(f.overflows.empty()) << f.overflows.size() << " texts leave their boxes:" << List(f.overflows);
}

TEST_P(ClientTextFit, NoTextIsBlank)
{
    const Findings& f = findings();
    EXPECT_TRUE(f.blanks.empty()) << "texts laid out blank:" << List(f.blanks);
}

TEST_P(ClientTextFit, EveryTextReadsAgainstWhatItIsDrawnOn)
{
    const Findings& f = findings();
    EXPECT_GT(f.judged, 50) << "hardly a text was weighed";
    EXPECT_TRUE(f.faint.empty()) << f.faint.size() << " texts read too faintly:" << List(f.faint);
}

std::string LanguageName(const ::testing::TestParamInfo<Language>& info)
{
    std::string name = info.param.code;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
}

// The game's eight languages, with the client's language index the game opens the client with:
// Korean and Chinese open it in English. One suite a client language, which ctest runs in a
// process of its own, so that a parallel run walks the languages side by side.
INSTANTIATE_TEST_SUITE_P(English, ClientTextFit,
                         ::testing::Values(Language{"en", 0}, Language{"ko", 0}, Language{"zh-Hans", 0}),
                         LanguageName);
INSTANTIATE_TEST_SUITE_P(Japanese, ClientTextFit, ::testing::Values(Language{"ja", 1}), LanguageName);
INSTANTIATE_TEST_SUITE_P(German, ClientTextFit, ::testing::Values(Language{"de", 2}), LanguageName);
INSTANTIATE_TEST_SUITE_P(French, ClientTextFit, ::testing::Values(Language{"fr", 3}), LanguageName);
INSTANTIATE_TEST_SUITE_P(Italian, ClientTextFit, ::testing::Values(Language{"it", 4}), LanguageName);
INSTANTIATE_TEST_SUITE_P(Spanish, ClientTextFit, ::testing::Values(Language{"es", 5}), LanguageName);

} // namespace

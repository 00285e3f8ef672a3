// Menus fed frame by frame with input events, and menu items and message boxes drawn with the
// root's sprite and fonts into a recording layer.
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraImage.h"
#include "CKivraImageCache.h"
#include "CKivraMessageBox.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"

#include "online/kivra_menus/ResourceHandler.h"
#include "online/kivra_packs/ClientBundle.h"
#include "online/kivra_sprites/RecordingGraphics.h"
#include "online/kivra_sprites/Sheets.h"
#include "support/RecordingChatObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using kivra::_event;
using kivra_test::RecordingGraphics;

// Keeps the ids of clicked items in the order they arrive; the other callbacks keep the recording
// observer's behaviour.
class ClickObserver : public test_support::RecordingChatObserver
{
public:
    std::vector<int> clicks;
    void OnMenuItemClicked(int id) override { clicks.push_back(id); }
};

// Builds a touch event at a point; the first field is 1 only for a press, as in the screens' own
// events.
_event at(int type, int x, int y)
{
    return {static_cast<uint8_t>(type == kivra::EVENT_PRESS), type, x, y};
}

// Fed by play once its list of events runs out, so Update keeps running in the extra frames.
const _event kNone = {0, kivra::EVENT_NONE, 0, 0};

// Ten items offered, nine kept: the tenth, id 109, is dropped. Each rectangle is moved by the
// menu's offset, so item 3 at (3, 5) lands at (13, 25).
TEST(ClientMenu, HoldsNineItemsShiftedByItsOffset)
{
    ClickObserver observer;
    KivraMenu menu(10, 20);
    for (int id = 0; id < 10; ++id)
        menu.AddMenuItem(&observer, 100 + id, id == 0 ? "go" : nullptr, {static_cast<int16_t>(id), 5, 30, 40});
    EXPECT_EQ(menu.GetItemCount(), 9);
    EXPECT_EQ(menu.GetItem(9), nullptr);
    EXPECT_EQ(menu.GetItem(-1), nullptr);
    EXPECT_EQ(menu.GetItemById(109), nullptr);
    ASSERT_NE(menu.GetItemById(108), nullptr);
    EXPECT_EQ(menu.GetItemById(108), menu.GetItem(8));
    const kivra::_TouchRect& r = menu.GetItem(3)->GetRect();
    EXPECT_EQ(r.x, 13);
    EXPECT_EQ(r.y, 25);
    EXPECT_STREQ(menu.GetItem(0)->GetTitle(), "go");
    menu.RemoveAll();
    EXPECT_EQ(menu.GetItemCount(), 0);
    EXPECT_EQ(menu.GetItem(0), nullptr);
}

// Invisibility hides the enable flag without losing it: enabling while hidden reads false, showing
// the item again reads true, and disabling leaves the item visible.
TEST(ClientMenu, ItemFlags)
{
    KivraMenuItem item(nullptr, 7, {0, 0, 10, 10}, nullptr);
    item.SetVisible(false);
    EXPECT_FALSE(item.IsEnable());
    item.SetEnable(true);
    EXPECT_FALSE(item.IsEnable());
    item.SetVisible(true);
    EXPECT_TRUE(item.IsEnable());
    item.SetEnable(false);
    EXPECT_FALSE(item.IsEnable());
    EXPECT_TRUE(item.IsVisible());
    item.SetTitle(nullptr);
    EXPECT_EQ(item.GetTitle(), nullptr);
    item.SetTitle("x");
    item.SetTitle("yz");
    EXPECT_STREQ(item.GetTitle(), "yz");
    item.OnClicked(); // without an observer: nothing
}

// Each frame: Update, then HandleEvent of the frame's event, as the screens do.
struct MenuRun
{
    // The frames in which the observer received a click, counted from 0.
    std::vector<int> clickFrames;
    // Per frame, what HandleEvent returned, or false when Update reported something and the event
    // was not handed in.
    std::vector<bool> handled;
};

// Runs events.size() plus extraFrames frames; with two events and the default 10, twelve frames.
MenuRun play(KivraMenu& menu, ClickObserver& observer, const std::vector<_event>& events, int extraFrames = 10)
{
    MenuRun run;
    for (size_t f = 0; f < events.size() + static_cast<size_t>(extraFrames); ++f)
    {
        const size_t before = observer.clicks.size();
        // Update comes first in each frame, as on the screens, so a click made by Update is
        // counted in that frame although the frame's event is handled after it.
        const bool updated = menu.Update() != 0;
        const _event e = f < events.size() ? events[f] : kNone;
        run.handled.push_back(updated ? false : menu.HandleEvent(e));
        if (observer.clicks.size() > before)
            run.clickFrames.push_back(static_cast<int>(f));
    }
    return run;
}

TEST(ClientMenu, ClickTiming)
{
    const _event press = at(kivra::EVENT_PRESS, 50, 50), held = at(kivra::EVENT_HELD, 50, 50),
                 release = at(kivra::EVENT_RELEASE, 50, 50), heldOff = at(kivra::EVENT_HELD, 200, 50),
                 releaseOff = at(kivra::EVENT_RELEASE, 200, 50);
    // Press at frame 0, held through frame 9, release at frame 10: eleven events.
    std::vector<_event> longHold(10, held);
    longHold.front() = press;
    longHold.push_back(release);
    struct Case
    {
        const char* what;
        std::vector<_event> events;
        std::vector<int> clickFrames;
    } cases[] = {
        // The release is taken without a click; Update clicks once the counter passes 5.
        {"tap", {press, release}, {7}},
        {"held 10 frames", longHold, {10}},
        {"slid off", {press, held, heldOff, releaseOff}, {}},
        // Without a held event in between, the selection stays and Update clicks it as for a tap.
        {"released outside in the next frame", {press, releaseOff}, {7}},
        {"nothing pressed", {release, heldOff, releaseOff}, {}},
    };
    // A tap clicks at frame 7, six frames after its release; the ten-frame hold clicks at frame
    // 10, the frame of its release, its counter having passed 5 long before.
    for (const Case& c : cases)
    {
        // A fresh observer and menu per case, so clicks and selection do not carry over.
        ClickObserver observer;
        KivraMenu menu(0, 0);
        menu.AddMenuItem(&observer, 42, nullptr, {40, 40, 20, 20});
        const MenuRun run = play(menu, observer, c.events);
        EXPECT_EQ(run.clickFrames, c.clickFrames) << c.what;
        if (!c.clickFrames.empty())
        {
            EXPECT_EQ(observer.clicks, std::vector<int>{42}) << c.what;
        }
        // Ten extra frames after the last event leave nothing selected or lit in every case.
        EXPECT_EQ(menu.GetSelected(), -1) << c.what;
        EXPECT_FALSE(menu.GetItem(0)->IsHighlighted()) << c.what;
    }

    // Tap: the release frame reports true without clicking.
    ClickObserver observer;
    KivraMenu menu(0, 0);
    menu.AddMenuItem(&observer, 42, nullptr, {40, 40, 20, 20});
    // No extra frames: the run stops at the release, before the click comes, so nothing is clicked
    // and the item is still lit.
    const MenuRun tap = play(menu, observer, {press, release}, 0);
    EXPECT_EQ(tap.handled, (std::vector<bool>{true, true}));
    EXPECT_TRUE(observer.clicks.empty());
    EXPECT_TRUE(menu.GetItem(0)->IsHighlighted());
}

TEST(ClientMenu, SelectionLostBySlidingKeepsItsCounter)
{
    ClickObserver observer;
    KivraMenu menu(0, 0);
    menu.AddMenuItem(&observer, 1, nullptr, {40, 40, 20, 20});
    // Press at frame 0, held on the item through frame 8, then slid off at 9 and released off at
    // 10.
    std::vector<_event> events(9, at(kivra::EVENT_HELD, 50, 50));
    events.front() = at(kivra::EVENT_PRESS, 50, 50);
    events.push_back(at(kivra::EVENT_HELD, 300, 50));
    events.push_back(at(kivra::EVENT_RELEASE, 300, 50));
    // Sliding off before the release clicks nothing; the counter the hold built up stays, which is
    // why the later tap clicks at frame 1 rather than 7.
    EXPECT_TRUE(play(menu, observer, events).clickFrames.empty());
    // A later short tap clicks on its release.
    EXPECT_EQ(play(menu, observer, {at(kivra::EVENT_PRESS, 50, 50), at(kivra::EVENT_RELEASE, 50, 50)}).clickFrames,
              std::vector<int>{1});
}

// Rectangles cover x to x + width - 1: item 1 spans 0 to 99 and item 2 spans 50 to 149, so (100,
// 100) lights item 2 only and (150, 150) hits nothing.
TEST(ClientMenu, HitTesting)
{
    ClickObserver observer;
    KivraMenu menu(0, 0);
    menu.AddMenuItem(&observer, 1, nullptr, {0, 0, 100, 100});
    menu.AddMenuItem(&observer, 2, nullptr, {50, 50, 100, 100});
    menu.AddMenuItem(&observer, 3, nullptr, {60, 60, 10, 10});
    // Item 3 lies inside both others but, hidden, is never lit or selected.
    menu.GetItem(2)->SetVisible(false);
    struct Case
    {
        int x, y;
        bool hit;
        int selected;
        std::vector<bool> highlighted;
    } cases[] = {
        {65, 65, true, 1, {true, true, false}}, // overlapping: all lit, the last selected; item 3 invisible
        {10, 10, true, 0, {true, false, false}}, {99, 99, true, 1, {true, true, false}},
        {100, 100, true, 1, {false, true, false}}, {149, 149, true, 1, {false, true, false}},
        {150, 150, false, -1, {false, false, false}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(menu.HandleEvent(at(kivra::EVENT_PRESS, c.x, c.y)), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(menu.GetSelected(), c.selected) << c.x << "," << c.y;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(menu.GetItem(i)->IsHighlighted(), c.highlighted[static_cast<size_t>(i)]) << c.x << "," << i;
    }
    // (120, 120) lies only in item 2; disabled, it can no longer be selected.
    menu.GetItem(1)->SetEnable(false);
    menu.HandleEvent(at(kivra::EVENT_PRESS, 120, 120));
    EXPECT_EQ(menu.GetSelected(), -1);
    EXPECT_FALSE(menu.HandleEvent(kNone));
}

// Drawing with the root's sprite 0 (frame f = module f at source x 8 f) and fonts 1 to 3.
class ClientMenuDrawTest : public ::testing::Test
{
protected:
    // The cache holding both pictures is made current before the sprite and fonts are created
    // below.
    void SetUp() override
    {
        m_cache.Add("menu.gtx", new kivra::CKivraImage);
        m_cache.Add("font.gtx", new kivra::CKivraImage);
        kivra::CKivraImageCache::SetCurrent(&m_cache);
        auto four = [](int) { return 4; };
        ASSERT_EQ(kivra_test::writeSprite(m_bundle, "menu", kivra_test::sheetJson(140, four, 4, true)), 0);
        ASSERT_EQ(kivra_test::writeSprite(m_bundle, "font", kivra_test::sheetJson(100, four, 6, false)), 0);
        m_sprite = std::make_unique<CKivraASprite>("menu", nullptr, 1, false);
        m_root.sprites[0] = m_sprite.get();
        m_root.graphics = &m_g;
        // All three fonts load the same sheet and share one picture, so glyphsDrawn compares
        // against font 1's and still sees text drawn with font 2.
        for (int i = 1; i <= 3; ++i)
        {
            m_fonts[i].Load("font", "font");
            m_root.fonts[i] = &m_fonts[i];
        }
    }
    // The cache is a member of this fixture, so it stops being current when the fixture ends.
    void TearDown() override { kivra::CKivraImageCache::SetCurrent(nullptr); }

    //! Source x / 8 of every region drawn from the menu sprite's picture: the frames drawn.
    std::vector<int> framesDrawn() const
    {
        std::vector<int> frames;
        // Regions from the font picture are left out, so titles and texts do not count as frames.
        for (const auto& r : m_g.regions)
            if (r.image == m_sprite->GetImage() && r.image != m_fonts[1].GetSprite()->GetImage())
                frames.push_back(r.sx / 8);
        return frames;
    }
    //! The regions drawn from the font picture, as characters.
    std::string glyphsDrawn() const
    {
        std::string text;
        // A glyph's sx / 8 + 32 gives its character: 'a' (97) sits at source x 8 × 65 = 520.
        for (const auto& r : m_g.regions)
            if (r.image == m_fonts[1].GetSprite()->GetImage())
                text += static_cast<char>(r.sx / 8 + 32);
        return text;
    }

    kivra_test::ClientBundle m_bundle;
    kivra::CKivraImageCache m_cache;
    RecordingGraphics m_g;
    std::unique_ptr<CKivraASprite> m_sprite;
    CKivraFont m_fonts[4];
    kivra_test::ResourceHandler m_root;
};

TEST_F(ClientMenuDrawTest, ItemPictures)
{
    struct Case
    {
        const char* what;
        int pic, selPic;
        bool highlighted, visible;
        std::vector<int> frames;
    } cases[] = {
        {"normal", 5, 6, false, true, {5}},
        {"pressed", 5, 6, true, true, {6}},
        {"pressed without its picture", 5, -2, true, true, {5}},
        {"no picture", -2, -2, false, true, {}},
        {"invisible", 5, 6, false, false, {}},
    };
    for (const Case& c : cases)
    {
        KivraMenuItem item(nullptr, 1, {10, 10, 40, 20}, nullptr);
        // -2 in a case means the picture is never set.
        if (c.pic != -2)
            item.SetPic(0, c.pic, 0, 0);
        if (c.selPic != -2)
            item.SetSelPic(0, c.selPic, 0, 0);
        item.SetHighlighted(c.highlighted);
        item.SetVisible(c.visible);
        m_g.clear();
        item.Repaint(&m_root);
        EXPECT_EQ(framesDrawn(), c.frames) << c.what;
    }
    // A record with sprite -1 or frame -1 is none.
    KivraMenuItem item(nullptr, 1, {10, 10, 40, 20}, nullptr);
    // Sprite -1 on the normal picture and frame -1 on the pressed one: nothing is drawn even while
    // highlighted.
    item.SetPic(-1, 5, 0, 0);
    item.SetSelPic(0, -1, 0, 0);
    item.SetHighlighted(true);
    m_g.clear();
    item.Repaint(&m_root);
    EXPECT_TRUE(m_g.regions.empty());
}

TEST_F(ClientMenuDrawTest, ItemTitleCentredInItsRectangleWithItsSpacing)
{
    KivraMenuItem item(nullptr, 1, {100, 50, 40, 20}, "ab");
    item.SetFont(2, 9);
    // Drawing must leave this spacing as set, which is checked after the repaint.
    m_fonts[2].SetLineSpacing(4);
    item.Repaint(&m_root);
    EXPECT_EQ(glyphsDrawn(), "ab");
    // "ab" is 10 x 6; centred on (120, 60).
    ASSERT_EQ(m_g.regions.size(), 2u);
    // Rectangle (100, 50, 40, 20) centres on (120, 60); text 10 wide and 6 high starts at 120 - 5
    // = 115 and 60 - 3 = 57.
    EXPECT_EQ(m_g.regions[0].x, 115);
    EXPECT_EQ(m_g.regions[0].y, 57);
    EXPECT_EQ(m_fonts[2].GetLineSpacing(), 4);
}

// Each box draws frame 0 with tint 0x80000000, then its box frame with no tint, 20 plain or 132
// with buttons, then the title and text.
TEST_F(ClientMenuDrawTest, MessageBoxes)
{
    struct Case
    {
        const char* what;
        const char* title;
        bool confirm;
        int boxFrame;
        std::string glyphs;
        // The text's row follows the box: 85 + 90 - 3 = 172 for the plain box at y 85, and 75 + 75
        // - 3 = 147 for the confirm box at y 75.
        int textY;
    } cases[] = {
        {"plain", "T", false, 20, "Tab", 85 + 90 - 3},
        {"confirm", "T", true, 132, "Tab", 75 + 75 - 3},
        {"no title", nullptr, false, 20, "ab", 85 + 90 - 3},
    };
    for (const Case& c : cases)
    {
        CKivraMessageBox box(c.title, "ab");
        box.SetButtonType(c.confirm ? 1 : 0);
        m_g.clear();
        box.Repaint(&m_root);
        EXPECT_EQ(m_g.endedFrames2D, 1) << c.what;
        // One 2D frame, 320 by 480, begun and ended once per repaint.
        EXPECT_EQ(m_g.frames2D, (std::vector<std::pair<int, int>>{{320, 480}})) << c.what;
        ASSERT_GE(m_g.regions.size(), 2u) << c.what;
        EXPECT_EQ(framesDrawn(), (std::vector<int>{0, c.boxFrame})) << c.what;
        EXPECT_EQ(m_g.tints[0], 0x80000000u) << c.what;
        EXPECT_EQ(m_g.tints[1], 0u) << c.what;
        EXPECT_EQ(glyphsDrawn(), c.glyphs) << c.what;
        if (c.title)
        {
            // The title T at x 139, 40 past 99, and 14 below the box's top.
            EXPECT_EQ(m_g.regions[2].x, 99 + 40) << c.what;
            EXPECT_EQ(m_g.regions[2].y, box.GetY() + 14) << c.what;
        }
        EXPECT_EQ(m_g.regions.back().y, c.textY) << c.what;
        EXPECT_EQ(m_g.regions.back().x, 240 - 5 + 5) << c.what; // "ab" centred on 240: b at 235 + 5
    }

    // A long question keeps between the title and the yes and no buttons (182): its first line
    // under the title, its last ending at least 8 points above the buttons.
    CKivraMessageBox question("T", "a\nb\na\nb\na\nb");
    question.SetButtonType(1);
    const int spacing = m_fonts[3].GetLineSpacing();
    m_g.clear();
    question.Repaint(&m_root);
    EXPECT_EQ(glyphsDrawn(), "Tababab");
    std::vector<RecordingGraphics::Region> glyphs;
    for (const auto& r : m_g.regions)
        if (r.image == m_fonts[1].GetSprite()->GetImage())
            glyphs.push_back(r);
    // Six lines of one glyph each plus the title: seven glyphs.
    ASSERT_EQ(glyphs.size(), 7u);
    EXPECT_GE(glyphs[1].y, 75 + 34) << "the first line";
    EXPECT_LE(glyphs.back().y + glyphs.back().h, 182 - 8) << "the last line";
    EXPECT_EQ(m_fonts[3].GetLineSpacing(), spacing) << "the font's own spacing is kept";

    // A single-line confirm box sits at y 75, 165 high; SetText drops the buttons and returns the
    // box to y 85, 150 high, keeping the width 280.
    CKivraMessageBox box("T", "x");
    box.SetButtonType(1);
    EXPECT_EQ(box.GetY(), 75);
    EXPECT_EQ(box.GetHeight(), 165);
    box.SetText("y");
    EXPECT_FALSE(box.IsConfirm());
    EXPECT_EQ(box.GetY(), 85);
    EXPECT_EQ(box.GetHeight(), 150);
    EXPECT_EQ(box.GetWidth(), 280);
}

TEST_F(ClientMenuDrawTest, ConfirmMenu)
{
    ClickObserver observer;
    std::unique_ptr<KivraMenu> menu(CKivraMessageBox::GenerateConfirmMenu(&observer));
    ASSERT_EQ(menu->GetItemCount(), 2);
    struct Case
    {
        // Slot 0 is id 1793 at x 141 and slot 1 is id 1792 at x 276, both on row 182, 63 by 45;
        // each draws its frame, then the next one when pressed.
        int slot, id, x, frame, pressedFrame;
    } cases[] = {{0, 1793, 141, 135, 136}, {1, 1792, 276, 133, 134}};
    for (const Case& c : cases)
    {
        KivraMenuItem* item = menu->GetItem(c.slot);
        EXPECT_EQ(item->GetId(), c.id);
        EXPECT_EQ(item->GetRect().x, c.x);
        EXPECT_EQ(item->GetRect().y, 182);
        EXPECT_EQ(item->GetRect().width, 63);
        EXPECT_EQ(item->GetRect().height, 45);
        EXPECT_EQ(item->GetTitle(), nullptr);
        m_g.clear();
        item->Repaint(&m_root);
        item->SetHighlighted(true);
        item->Repaint(&m_root);
        item->SetHighlighted(false);
        EXPECT_EQ(framesDrawn(), (std::vector<int>{c.frame, c.pressedFrame}));
    }
    // (300, 200) lies in slot 1, which spans x 276 to 338 and y 182 to 226, so 1792 is clicked.
    menu->HandleEvent(at(kivra::EVENT_PRESS, 300, 200));
    menu->HandleEvent(at(kivra::EVENT_RELEASE, 300, 200));
    // Up to 20 frames, far more than the counter needs, stopping at the first click.
    for (int f = 0; f < 20 && observer.clicks.empty(); ++f)
        menu->Update();
    EXPECT_EQ(observer.clicks, std::vector<int>{1792});
}

} // namespace

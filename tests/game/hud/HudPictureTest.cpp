// What the HUD draws, headless, against pictures that ImageMagick composes from the same sheets:
// labelled buttons, a text box, and the fader on the virtual clock.
#include "HUD/HUD.h"

#include "../../framework/spritedraw/SpriteDrawSupport.h"
#include "../../framework/text/TextSupport.h"

#include "support/GameObject.h"
#include "support/VirtualClock.h"

namespace
{
using spritedraw_test::kDot;
using spritedraw_test::kSmall;
using spritedraw_test::kWide;
using text_test::Advance;
using text_test::GlyphOf;

const int kLabel = 5;

class HudPictureTest : public text_test::TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        m_object.game->SetString(kLabel, L"AB");
        m_sheet = folder.path("sheet.png");
        ASSERT_TRUE(test_support::WritePng(m_sheet, 64, 64, spritedraw_test::SheetPixels()));
        m_box = sprite_test::LoadOne(folder, spritedraw_test::TestSprite());
        ASSERT_TRUE(m_box);
        m_box->SetTexture(screen.LoadTexture(m_sheet));
    }

    void TearDown() override
    {
        m_hud.RemoveEverything();
        TextTest::TearDown();
    }

    test_support::Layer Cut(const content::SpriteModuleDesc& m, int x, int y)
    {
        return {m_sheet, m.x, m.y, m.width, m.height, "", x, y};
    }

    //! The red channel of the screen at (x, y).
    int RedAt(int x, int y)
    {
        test_support::Picture picture;
        EXPECT_TRUE(screen.Capture(picture));
        return static_cast<int>(picture.at(x, y) >> 16);
    }

    test_support::GameObject m_object{folder.path("Documents")};
    std::string m_sheet;
    std::unique_ptr<ASprite> m_box;
    HUD m_hud;
};

TEST_F(HudPictureTest, ButtonsWithLabelsAndATextBox)
{
    // Frame 0 of the box sprite is 26 x 10: its wide module and, 20 to the right and 4 down, its dot.
    m_hud.AddButton(irr::core::rect<int>(40, 40, 66, 50), m_box.get(), 0, 1, 37, kLabel, &font1, 0, 0, 255, 0, 0);
    HUD::Button* pressed =
        m_hud.AddButton(irr::core::rect<int>(40, 100, 66, 110), m_box.get(), 0, 1, 37, kLabel, &font1, 0, 0, 255, 4, 0);
    pressed->m_pressed = true;
    HUD::Button* hidden =
        m_hud.AddButton(irr::core::rect<int>(300, 40, 326, 50), m_box.get(), 0, 1, 37, kLabel, &font1, 0, 0, 255, 0, 0);
    hidden->m_visible = false;
    HUD::TextBox* box =
        m_hud.AddTextBox(kLabel, irr::core::position2di(200, 200), &font1, m_box.get(), 0, 0, 255, false);
    EXPECT_EQ(box->m_textWidth, 16);
    screen.Frame([&] { m_hud.Render(); });

    // Labels are centred on the rectangle's centre 2 points up, offset by (dx, dy), and when
    // pressed 3 more points up (dy 0).
    const int width = Advance(GlyphOf('A')) + Advance(GlyphOf('B'));
    const auto label = [&](int cx, int cy) { return Run("AB", cx - width / 2, cy - 5); };
    std::vector<test_support::Layer> layers = {Cut(kWide, 40, 40), Cut(kDot, 60, 44), Cut(kSmall, 40, 100)};
    text_test::Append(layers, label(53, 43));
    text_test::Append(layers, label(53 + 4, 103 - 3));
    layers.push_back(Cut(kWide, 200, 200));
    layers.push_back(Cut(kDot, 220, 204));
    // The text: one line of height 10 drawn from y - 5.
    text_test::Append(layers, Run("AB", 200, 195));
    ExpectPicture(layers);
}

TEST_F(HudPictureTest, MenuButtonsTakeTheirFramesSize)
{
    // Frame 0 is 26 x 10; centred, the halves are truncated.
    const HUD::Button* centred =
        m_hud.AddMenuButton(irr::core::position2di(101, 101), m_box.get(), 0, 1, true, kLabel, &font1, 2, 3);
    EXPECT_EQ(centred->m_rect, irr::core::rect<int>(88, 96, 114, 106));
    EXPECT_EQ(centred->m_releaseSound, HUD::kConfirmSound);
    EXPECT_EQ(centred->m_pressSound, -1);
    EXPECT_EQ(centred->m_labelOffset, irr::core::position2di(2, 3));
    const HUD::Button* placed =
        m_hud.AddMenuButton(irr::core::position2di(10, 20), m_box.get(), 1, 0, false, kLabel, nullptr, 0, 0);
    EXPECT_EQ(placed->m_rect, irr::core::rect<int>(10, 20, 20, 26));

    // Without a loaded interface sprite the go and back buttons have no area to draw or tap.
    const HUD::Button* back = m_hud.AddBackButton(irr::core::position2di(5, 6));
    EXPECT_EQ(back->m_rect, irr::core::rect<int>(5, 6, 5, 6));
    EXPECT_EQ(back->m_releaseSound, HUD::kBackSound);
    EXPECT_EQ(back->m_frame, 13);
}

TEST_F(HudPictureTest, FaderFollowsTheClock)
{
    test_support::VirtualClock clock;
    m_hud.InitFader(irr::video::SColor(255, 200, 100, 50), irr::core::rect<int>(0, 0, 480, 320));

    // A fade in of 0 ms covers the screen in its own millisecond, then is gone.
    m_hud.FadeIn(0);
    EXPECT_FALSE(m_hud.IsFadeReady());
    screen.Frame([&] { m_hud.Render(); });
    EXPECT_EQ(RedAt(10, 10), 200);
    clock.advance(1);
    EXPECT_TRUE(m_hud.IsFadeReady());
    screen.Frame([&] { m_hud.Render(); });
    EXPECT_EQ(RedAt(10, 10), 0);
    EXPECT_EQ(m_hud.GetFaderAction(), 0);

    // A fade out: halfway the colour is half covering, at its end not yet ready, after it covering.
    m_hud.FadeOut(1000);
    clock.advance(500);
    screen.Frame([&] { m_hud.Render(); });
    const int alpha = static_cast<int>(0.5f * 255.0f);
    EXPECT_NEAR(RedAt(10, 10), 200 * alpha / 255, 2);
    clock.advance(500);
    EXPECT_FALSE(m_hud.IsFadeReady());
    clock.advance(300);
    EXPECT_TRUE(m_hud.IsFadeReady());
    screen.Frame([&] { m_hud.Render(); });
    EXPECT_EQ(RedAt(10, 10), 200);
    EXPECT_EQ(m_hud.GetFaderAction(), 2);

    // A paused fade in goes on where it stood.
    m_hud.FadeIn(1000);
    clock.advance(250);
    m_hud.ResumeFade(2000, 1);
    clock.advance(2000);
    screen.Frame([&] { m_hud.Render(); });
    EXPECT_NEAR(RedAt(10, 10), 200 * static_cast<int>(0.75f * 255.0f) / 255, 2);
}

} // namespace

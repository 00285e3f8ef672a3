// The message boxes drawn headless by the open client with the generated packs equal the same
// frames and glyphs composed by ImageMagick at the box's places.
#include "CKivraASprite.h"
#include "CKivraGraphicsGL.h"
#include "CKivraMessageBox.h"
#include "NEW_STYLE_Game/CKivra.h"

#include "online/kivra_draw/DrawFixture.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <memory>
#include <string>

namespace
{

// Draws a message box over the screen background, using the bundle's generated packs, and compares
// the result with a picture composed outside the client.
class MessageBoxScreenTest : public kivra_draw::ClientDrawTest
{
protected:
    void SetUp() override
    {
        ClientDrawTest::SetUp();
        // The packs are copied into the test's folder before the client is made, because the
        // client's first Update loads them.
        for (const char* pack : {"kvr_font.pak", "kvr_res.pak", "kvr_str.pak"})
            test_support::writeBytes(m_folder.path(pack),
                                     test_support::readBytes(std::string(ANGLECREST_BUNDLE_DIR) + "/" + pack));
        m_root = std::make_unique<CKivra>(nullptr, nullptr, nullptr, 0, nullptr, false);
        m_root->Update(); // the first frame loads the packs
    }
    void TearDown() override
    {
        // The client is destroyed before the base fixture's teardown, so it goes while the drawing
        // fixture still stands.
        m_root.reset();
        ClientDrawTest::TearDown();
    }

    //! The screen's background, then the box over it.
    kivra_draw::Picture draw(CKivraMessageBox& box)
    {
        kivra::CKivraGraphics* g = m_root->GetGraphics();
        // The screen is cleared to opaque black, so any pixel that neither the background nor the
        // box covers has a known value.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        g->BeginDraw2D(320, 480);
        g->ResetClip();
        m_root->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0, 0, 0);
        box.Repaint(m_root.get());
        g->EndDraw2D();
        // glFinish makes sure all drawing has ended before screen() reads back the pixels.
        glFinish();
        return screen();
    }

    std::unique_ptr<CKivra> m_root;
};

TEST_F(MessageBoxScreenTest, PlainAndConfirmBoxesEqualTheirComposedPictures)
{
    struct Case
    {
        const char* kind;
        const char* title;
        const char* text;
    } cases[] = {
        {"plain", "Notice", "Saved to your account"},
        {"confirm", "Log out", "Are you sure?"},
        {"plain", "", "No title"},
    };
    // Each case draws a fresh box and compares the whole screen.
    for (const Case& c : cases)
    {
        // Failures are labelled with the kind and the title; the case with no title shows as
        // "plain ".
        SCOPED_TRACE(std::string(c.kind) + " " + c.title);
        // An empty title is passed as null, so the third case checks a box drawn without a title.
        CKivraMessageBox box(*c.title ? c.title : nullptr, c.text);
        // Confirm boxes get button type 1 and plain boxes get 0.
        box.SetButtonType(std::string(c.kind) == "confirm" ? 1 : 0);
        const kivra_draw::Picture expected =
            composedScreen(std::string(c.kind) + " '" + c.title + "' '" + c.text + "'");
        // The width is checked first, so a picture composed at the wrong size fails here rather
        // than in the pixel comparison.
        ASSERT_EQ(expected.width, 480);
        // The comparison is at offset (0, 0), so the entire drawn screen must equal the composed
        // one.
        expectShows(draw(box), expected, 0, 0);
    }
}

} // namespace

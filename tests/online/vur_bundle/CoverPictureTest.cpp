// The cover flow as drawn: three solid-colour covers on a catalogue of their own, read back from
// the framebuffer. The selected cover shows its colour; the two beside it show theirs darkened by
// their shade.
#include "Vur.h"
#include "VurGame.h"
#include "VurTexture.h"

#include "CatalogueFiles.h"

#include "host/Clock.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "host/Record.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace cat = content::catalogue;

namespace
{

// Makes a side by side PNG of one opaque colour and returns its bytes. Every call writes the same
// solid.png, so the bytes are read back before the next call overwrites the file.
std::string solidPng(const test_support::TempFolder& folder, int side, uint8_t r, uint8_t g, uint8_t b)
{
    // Four bytes per pixel with alpha fixed at 255. For example, side 57 gives 57 * 57 * 4 = 12996
    // bytes.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < side * side; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    const std::string path = folder.path("solid.png");
    EXPECT_TRUE(test_support::WritePng(path, side, side, rgba));
    return test_support::readBytes(path);
}

} // namespace

TEST(VurCoverPicture, ThreeSolidCoversAtTheirShadedColours)
{
    test_support::TempFolder folder;
    const uint8_t colours[3][3] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}};
    const char* codes[3] = {"AAAA", "BBBB", "CCCC"};
    std::vector<std::pair<std::string, cat::PackageParts>> packs;
    std::vector<cat::ConfigGame> games;
    for (int i = 0; i < 3; ++i)
    {
        cat::PackageParts parts;
        parts.splash = solidPng(folder, 256, colours[i][0], colours[i][1], colours[i][2]);
        parts.icon = solidPng(folder, 57, colours[i][0], colours[i][1], colours[i][2]);
        parts.name = u"Game";
        parts.second = u"Kind";
        parts.description = u"Text";
        for (std::string& shot : parts.screenshots)
            shot = parts.icon;
        // Each pack is named after its game's code with "_EN.Vur", which matches the single
        // language "EN" written into vurdata below.
        packs.emplace_back(std::string(codes[i]) + "_EN.Vur", parts);
        cat::ConfigGame game;
        game.code = codes[i];
        game.demoCode = "XXXX";
        game.md5 = std::string(32, '0'); // shipped in the pack file: not checked
        for (int& p : game.priorities)
            p = 1;
        games.push_back(game);
    }
    test_support::writeBytes(folder.path("bundle/vurdata"), cat::BuildVurData("ANGC", "1.4.0", {"EN"}));
    test_support::writeBytes(folder.path("bundle/VurConfig"), cat::BuildConfig(games));
    test_support::writeBytes(folder.path("bundle/textures"), cat::BuildPackFile(packs));
    // The install date has to be in Documents before the root is built; without it the root stays
    // idle instead of starting up.
    test_support::writeBytes(folder.path("docs/dateI"), "2026-01-02_03:04:05");
    host::Folders::setBundle(folder.path("bundle"));
    host::Folders::setDocuments(folder.path("docs"));
    host::Clock::useVirtual(1000000);
    std::string error;
    auto display = host::Display::createHeadless({}, &error);
    ASSERT_TRUE(display) << error;

    {
        Vur root(nullptr, nullptr, nullptr, 0);
        // The loop is bounded at 40 frames, so a start-up that never reaches browsing fails the
        // assertion below instead of looping forever.
        for (int i = 0; i < 40 && root.GetState() != VUR_STATE_BROWSING; ++i)
            root.PaintVur();
        ASSERT_EQ(VUR_STATE_BROWSING, root.GetState());
        root.SelectTab(2); // cover page 0: the three games, the first ranked in the middle
        ASSERT_EQ(3, root.GetGameListCount());
        ASSERT_EQ(1, root.GetSelectedCover(0));
        // With blending off, each drawn cover pixel is its texture colour times its shade, unmixed
        // with the black behind it.
        glDisable(GL_BLEND);
        // Each frame is painted over a freshly cleared black buffer, and only the last frame is
        // read back.
        for (int i = 0; i < 3; ++i)
        {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            root.PaintVur();
        }
        std::vector<uint8_t> pixels(320 * 480 * 4);
        glReadPixels(0, 0, 320, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const VurGame* game = root.GetGameList()[i];
            const VurTexture* cover = game->GetSplash();
            ASSERT_NE(nullptr, cover);
            // The middle of the touch box, and on side covers a point outside it towards the
            // outer edge, where the selected cover in front does not reach.
            float x = 0, y = 0;
            // The cover's centre is the mean of its four screen corners.
            for (int c = 0; c < 4; ++c)
            {
                x += cover->cornerX(c) / 4;
                y += cover->cornerY(c) / 4;
            }
            float outer = x;
            // Finds the corner farthest from x = 160, the horizontal middle of the 320-wide read
            // area.
            for (int c = 0; c < 4; ++c)
                if (std::fabs(cover->cornerX(c) - 160) > std::fabs(outer - 160))
                    outer = cover->cornerX(c);
            if (i != 1)
                x += 1.3f * (outer - x);
            ASSERT_TRUE(x >= 0 && x < 320 && y >= 0 && y < 480) << x << ", " << y;
            // Side covers stand 120 units from the middle: shade 1 up to 60, then easing out.
            const float shade = root.GetCoverShade(i);
            EXPECT_NEAR(i == 1 ? 1.0f : 0.765625f, shade, 1e-4f);
            // The games' list order need not follow the code order, so each cover's expected
            // colour is looked up by its code.
            const int index = std::string(game->GetCode()) == "AAAA"   ? 0
                              : std::string(game->GetCode()) == "BBBB" ? 1
                                                                       : 2;
            // glReadPixels stores rows from the bottom up, so the screen y is flipped. For
            // example, y = 100 reads row 380.
            const size_t at = (size_t(480 - int(y)) * 320 + size_t(x)) * 4;
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(colours[index][k] * shade, pixels[at + size_t(k)], 2.0) << "channel " << k;
        }
        root.setState(VUR_STATE_CLOSING);
        int closed = 0;
        // Closing spans several frames, and the third paint is expected to return 1 once the root
        // has finished closing.
        for (int i = 0; i < 3; ++i)
            closed = root.PaintVur();
        EXPECT_EQ(1, closed);
    }
    // The display is released only after the root's scope has ended, and then the host settings
    // are put back so later tests do not inherit them.
    display.reset();
    host::Clock::useMonotonic();
    host::Record::clear();
    host::Folders::setDocuments("");
    host::Folders::setBundle("");
}

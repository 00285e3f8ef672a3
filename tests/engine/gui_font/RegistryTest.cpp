// The environment's font and sprite-bank caches: names, case, failures that stick, and the
// built-in font's place.
#include "FontFixtures.h"

#include "IGUIFont.h"
#include "IGUISpriteBank.h"
#include "IGUISkin.h"
#include "gui/CGUIEnvironment.h"
#include "io/CFileSystem.h"
#include "support/LogCapture.h"
#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

namespace
{
using namespace irr;
using test_support::LogCapture;

// Works inside a temporary folder, so that the tests name their files as a game would.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(fs->changeWorkingDirectoryTo(temp.root().c_str())); }
    void TearDown() override
    {
        fs->changeWorkingDirectoryTo(previous.c_str());
        env->drop();
        driver->drop();
        fs->drop();
    }

    //! A font description of the given type whose one character uses the texture "t.png" beside it.
    void writeDescription(const std::string& name, const char* type)
    {
        test_support::writeBytes(temp.path(name), std::string("<font type=\"") + type +
                                                      "\"><Texture index=\"0\" filename=\"t.png\"/>"
                                                      "<c c=\"a\" r=\"0,0,4,6\"/></font>");
        const std::string folder = name.substr(0, name.rfind('/') + 1);
        ASSERT_TRUE(font_test::writeMarkerImage(temp.path(folder + "t.png"), "PNG32", 16, 6, {}));
    }

    test_support::TempFolder temp;
    io::IFileSystem* fs = io::createFileSystem();
    const core::stringc previous = fs->getWorkingDirectory();
    test_support::RecordingNullDriver* driver = new test_support::RecordingNullDriver(fs);
    gui::CGUIEnvironment* env = new gui::CGUIEnvironment(fs, driver, nullptr);
};

TEST_F(RegistryTest, FontsAreCachedUnderTheLowerCasedName)
{
    writeDescription("Fonts/Big.XML", "bitmap");
    const core::stringc before = fs->getWorkingDirectory();
    gui::IGUIFont* font = env->getFont("Fonts/Big.XML");
    ASSERT_NE(nullptr, font); // opened by the caller's spelling on a case-sensitive file system
    EXPECT_EQ(before, core::stringc(fs->getWorkingDirectory()));
    EXPECT_EQ(1, font->getReferenceCount());
    EXPECT_EQ(font, env->getFont("fonts/big.xml"));
    EXPECT_EQ(nullptr, env->addEmptySpriteBank("Fonts/Big.XML")); // the XML font's bank: the caller's spelling
}

// A bitmap font is read from its own folder; the working directory before it is restored even when
// its path is longer than a fixed buffer would hold.
TEST_F(RegistryTest, AFontInADeepFolderLeavesTheWorkingDirectoryAsItWas)
{
    std::string deep;
    for (char c = 'a'; c < 'g'; ++c)
        deep += std::string(200, c) + "/";
    writeDescription(deep + "Fonts/Big.xml", "bitmap");
    ASSERT_TRUE(fs->changeWorkingDirectoryTo(temp.path(deep).c_str()));
    const std::string here = fs->getWorkingDirectory();
    ASSERT_GT(here.size(), 1200u);
    EXPECT_NE(nullptr, env->getFont("Fonts/Big.xml"));
    EXPECT_EQ(here, fs->getWorkingDirectory());
}

TEST_F(RegistryTest, FailuresAreLoggedAndAFailedNameStaysFailed)
{
    {
        LogCapture log;
        EXPECT_EQ(nullptr, env->getFont("None.png"));
        ASSERT_FALSE(log.lines.empty());
        EXPECT_EQ("Could not load font because the file does not exist", log.lines[0].text);
        EXPECT_EQ("none.png", log.lines[0].hint);
    }
    {
        writeDescription("vector.xml", "vector");
        LogCapture log;
        EXPECT_EQ(nullptr, env->getFont("vector.xml"));
        EXPECT_TRUE(log.contains("Unable to load font, XML vector fonts are not supported yet", ELL_ERROR));
    }
    {
        test_support::writeBytes(temp.path("plain.xml"), "<other/>");
        LogCapture log;
        EXPECT_EQ(nullptr, env->getFont("plain.xml"));
        for (const LogCapture::Line& l : log.lines)
            EXPECT_EQ(std::string::npos, l.text.find("font type")) << l.text;
    }

    // A broken image leaves its bank behind: the same name does not load later in the run.
    test_support::writeBytes(temp.path("late.png"), "not a picture");
    EXPECT_EQ(nullptr, env->getFont("late.png"));
    ASSERT_TRUE(font_test::writeMarkerImage(temp.path("late.png"), "PNG32", 16, 6, font_test::threeGlyphs()));
    EXPECT_EQ(nullptr, env->getFont("late.png"));
    ASSERT_TRUE(font_test::writeMarkerImage(temp.path("fresh.png"), "PNG32", 16, 6, font_test::threeGlyphs()));
    EXPECT_NE(nullptr, env->getFont("fresh.png"));
}

TEST_F(RegistryTest, TheBuiltInFontIsTheEnvironmentsOwn)
{
    gui::IGUIFont* builtIn = env->getBuiltInFont();
    ASSERT_NE(nullptr, builtIn);
    EXPECT_EQ(gui::EGUI_FONT_TYPE_BITMAP, builtIn->getType());
    EXPECT_EQ(builtIn, env->getSkin()->getFont());
    EXPECT_EQ(static_cast<gui::IGUIFontBitmap*>(builtIn)->getSpriteBank(), env->getSkin()->getSpriteBank());

    // A cached name that sorts below "#DefaultFont" does not take its place.
    ASSERT_TRUE(font_test::writeMarkerImage(temp.path("!first.png"), "PNG32", 16, 6, font_test::threeGlyphs()));
    gui::IGUIFont* first = env->getFont("!first.png");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, env->getFont("!FIRST.png"));
    EXPECT_EQ(builtIn, env->getBuiltInFont());

    // The built-in font is kept under its mixed-case name, which getFont never searches for.
    LogCapture log;
    EXPECT_EQ(nullptr, env->getFont("#DefaultFont"));
    EXPECT_TRUE(log.contains("Could not load font because the file does not exist", ELL_ERROR));
}

TEST_F(RegistryTest, SpriteBanksByNameAndTheTrueTypeStubs)
{
    gui::IGUISpriteBank* icons = env->addEmptySpriteBank("icons");
    ASSERT_NE(nullptr, icons);
    EXPECT_EQ(nullptr, env->addEmptySpriteBank("icons"));
    EXPECT_EQ(icons, env->getSpriteBank("Icons"));

    gui::IGUISpriteBank* upper = env->addEmptySpriteBank("Upper");
    ASSERT_NE(nullptr, upper);
    LogCapture log;
    EXPECT_EQ(nullptr, env->getSpriteBank("Upper")); // searched as "upper"
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_EQ("Could not load sprite bank because the file does not exist", log.lines[0].text);
    EXPECT_EQ("Upper", log.lines[0].hint);

    EXPECT_EQ(nullptr, env->getTTFont("a.ttf", 12));
    EXPECT_EQ(nullptr, env->getTTFont(static_cast<io::IReadFile*>(nullptr), 12));
    EXPECT_TRUE(env->removeTTFont("a.ttf", 12));
    EXPECT_TRUE(env->removeTTFont(static_cast<io::IReadFile*>(nullptr), 12));
    EXPECT_TRUE(env->removeTTFontFace("a.ttf"));
    EXPECT_TRUE(env->removeTTFontFace(static_cast<io::IReadFile*>(nullptr)));
}

TEST(RegistryWithoutDriver, HasNoBuiltInFont)
{
    LogCapture log;
    gui::CGUIEnvironment* env = new gui::CGUIEnvironment(nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, env->getBuiltInFont());
    EXPECT_TRUE(
        log.contains("Error: Could not load built-in Font. Did you compile without the BMP loader?", ELL_ERROR));
    ASSERT_NE(nullptr, env->getSkin());
    EXPECT_EQ(nullptr, env->getSkin()->getFont());
    env->drop();
}
} // namespace

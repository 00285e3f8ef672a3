// Measuring and drawing text allocate nothing: every operator new of this program is counted.
#include "IGUIFont.h"
#include "gui/CGUIEnvironment.h"
#include "io/CFileSystem.h"
#include "support/CountedAllocations.h"
#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace irr;

// A driver that draws nothing, so that only the font's own work is counted.
class SilentDriver : public test_support::PixelKeepingDriver
{
public:
    using PixelKeepingDriver::PixelKeepingDriver;
    void draw2DImage(const video::ITexture*, const core::position2d<s32>&, const core::rect<s32>&,
                     const core::rect<s32>*, video::SColor, bool) override
    {
        ++images;
    }
    using PixelKeepingDriver::draw2DImage;
    long images = 0;
};

TEST(FontAllocation, TenThousandCharactersAllocateNothing)
{
    io::IFileSystem* fs = io::createFileSystem();
    SilentDriver* driver = new SilentDriver(fs);
    gui::CGUIEnvironment* env = new gui::CGUIEnvironment(fs, driver, nullptr);
    gui::IGUIFont* font = env->getBuiltInFont();
    ASSERT_NE(nullptr, font);

    std::wstring text;
    for (int i = 0; i < 10000; ++i)
        text += static_cast<wchar_t>(i % 50 == 49 ? L'\n' : 32 + i % 260);
    const core::rect<s32> box(0, 0, 300, 200), clip(0, 0, 320, 480);

    const long before = test_support::countedAllocations();
    EXPECT_LT(0, before); // the counting works: setting up allocated
    const core::dimension2d<s32> size = font->getDimension(text.c_str());
    font->draw(text.c_str(), box, video::SColor(0xFFFFFFFFu), true, true, &clip);
    EXPECT_EQ(before, test_support::countedAllocations());
    EXPECT_EQ(10000, driver->images);
    EXPECT_EQ(10 * 201, size.Height);

    env->drop();
    driver->drop();
    fs->drop();
}
} // namespace

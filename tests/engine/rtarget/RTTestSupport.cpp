/*
 * Installs itself as the engine's global logger on construction and puts the previous logger back
 * on destruction, so captures nest in stack order. The fixture ends post-processing before the GL
 * context goes, and fills a size with four half-size rectangles.
 */
#include "RTTestSupport.h"

namespace rtarget_test
{

LogCapture::LogCapture() : m_previous(os::Printer::Logger)
{
    os::Printer::Logger = this;
}

LogCapture::~LogCapture()
{
    os::Printer::Logger = m_previous;
}

// The prefix is compared against the start of each captured line, so an empty text matches any
// line.
bool LogCapture::has(const std::string& start) const
{
    for (const std::string& line : lines)
        if (line.compare(0, start.size(), start) == 0)
            return true;
    return false;
}

void RTTest::TearDown()
{
    if (driver)
        driver->destroyPostProcess();
    GLTestContext::TearDown();
}

void RTTest::drawQuadrants(const core::dimension2d<s32>& size, const video::SColor (&colors)[4])
{
    const s32 w = size.Width / 2;
    const s32 h = size.Height / 2;
    driver->draw2DRectangle(colors[0], core::rect<s32>(0, 0, w, h));
    driver->draw2DRectangle(colors[1], core::rect<s32>(w, 0, size.Width, h));
    driver->draw2DRectangle(colors[2], core::rect<s32>(0, h, w, size.Height));
    driver->draw2DRectangle(colors[3], core::rect<s32>(w, h, size.Width, size.Height));
}

} // namespace rtarget_test

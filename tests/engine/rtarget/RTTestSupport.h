// The fixture of the render-target, screenshot, bloom and buffer tests: the common GL fixture with
// quadrant drawing, and a capture of the engine's log lines.
#pragma once

#include "ILogger.h"
#include "OsServices.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rtarget_test
{
using namespace irr;

using test_support::describe;
using test_support::ViewPixels;

//! Collects the engine's log lines while it is installed.
class LogCapture : public ILogger
{
public:
    LogCapture();
    ~LogCapture() override;

    ELOG_LEVEL getLogLevel() const override { return ELL_INFORMATION; }
    void setLogLevel(ELOG_LEVEL) override {}
    void log(const c8* text, ELOG_LEVEL) override { lines.push_back(text); }
    void log(const c8* text, const c8*, ELOG_LEVEL) override { lines.push_back(text); }
    void log(const wchar_t*, const wchar_t*, ELOG_LEVEL) override {}
    void log(const wchar_t*, ELOG_LEVEL) override {}

    //! Whether a line starts with the text.
    bool has(const std::string& start) const;

    std::vector<std::string> lines;

private:
    ILogger* m_previous;
};

class RTTest : public test_support::GLTestContext
{
protected:
    //! Ends the post-processing before the driver goes.
    void TearDown() override;

    //! Four quadrants of a size in the colours top-left, top-right, bottom-left, bottom-right.
    void drawQuadrants(const core::dimension2d<s32>& size, const video::SColor (&colors)[4]);
};

} // namespace rtarget_test

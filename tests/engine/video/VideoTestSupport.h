// Small doubles for the video tests: a null driver that records its 2D and 3D line and image draws
// and can be given an orientation; the shared memory texture and log capture under their old names.
#pragma once

#include "ILogger.h"
#include "ITexture.h"
#include "OsServices.h"
#include "support/LogCapture.h"
#include "support/MemoryTexture.h"
#include "video/CNullDriver.h"

#include <string>
#include <vector>

namespace video_test
{
using namespace irr;

using test_support::LogCapture;
using test_support::MemoryTexture;

//! A null driver that records lines and image draws and keeps the orientation it is given.
class RecordingDriver : public video::CNullDriver
{
public:
    struct Line2D
    {
        s32 x0, y0, x1, y1;
        bool operator==(const Line2D& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
    };
    struct Line3D
    {
        core::vector3df start, end;
    };
    struct Image2D
    {
        core::position2d<s32> pos;
        core::rect<s32> source;
    };

    explicit RecordingDriver(const core::dimension2d<s32>& screen = core::dimension2d<s32>(320, 480))
        : CNullDriver(nullptr, screen)
    {
    }

    void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end, video::SColor) override
    {
        lines2D.push_back({start.X, start.Y, end.X, end.Y});
    }
    void draw3DLine(const core::vector3df& start, const core::vector3df& end, video::SColor) override
    {
        lines3D.push_back({start, end});
    }
    void draw2DImage(const video::ITexture*, const core::position2d<s32>& pos, const core::rect<s32>& source,
                     const core::rect<s32>*, video::SColor, bool) override
    {
        images.push_back({pos, source});
    }
    using CNullDriver::draw2DImage;

    void setOrientation3D(video::E_ORTHO_ORIENTATION o) override { m_orientation = o; }
    video::E_ORTHO_ORIENTATION getOrientation3D() const override { return m_orientation; }

    std::vector<Line2D> lines2D;
    std::vector<Line3D> lines3D;
    std::vector<Image2D> images;

private:
    video::E_ORTHO_ORIENTATION m_orientation = video::EOO_0;
};

} // namespace video_test

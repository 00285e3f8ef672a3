// Small doubles for the video tests: a texture over plain memory, a log capture, and a null
// driver that records its 2D and 3D line and image draws and can be given an orientation.
#pragma once

#include "ILogger.h"
#include "ITexture.h"
#include "OsServices.h"
#include "video/CNullDriver.h"

#include <string>
#include <vector>

namespace video_test
{
using namespace irr;

//! A texture whose pixels live in a vector; counts locks, unlocks and mip-map regenerations.
class MemoryTexture : public video::ITexture
{
public:
    MemoryTexture(video::ECOLOR_FORMAT format, s32 width, s32 height, u32 pitch = 0)
        : ITexture("memory"), m_format(format), m_size(width, height),
          m_pitch(pitch ? pitch : static_cast<u32>(width) * bytesPerPixel(format)),
          m_pixels(static_cast<size_t>(m_pitch) * static_cast<size_t>(height), 0)
    {
    }

    void* lock(bool = false) override
    {
        ++locks;
        return lockFails ? nullptr : m_pixels.data();
    }
    void unlock() override { ++unlocks; }
    const core::dimension2d<s32>& getOriginalSize() const override { return m_size; }
    const core::dimension2d<s32>& getSize() const override { return m_size; }
    video::E_DRIVER_TYPE getDriverType() const override { return video::EDT_NULL; }
    video::ECOLOR_FORMAT getColorFormat() const override { return m_format; }
    u32 getPitch() const override { return m_pitch; }
    void regenerateMipMapLevels() override { ++mipMapRegenerations; }

    u32 pixel32(u32 x, u32 y) const { return reinterpret_cast<const u32*>(m_pixels.data() + y * m_pitch)[x]; }
    u16 pixel16(u32 x, u32 y) const { return reinterpret_cast<const u16*>(m_pixels.data() + y * m_pitch)[x]; }
    void setPixel32(u32 x, u32 y, u32 v) { reinterpret_cast<u32*>(m_pixels.data() + y * m_pitch)[x] = v; }
    void setPixel16(u32 x, u32 y, u16 v) { reinterpret_cast<u16*>(m_pixels.data() + y * m_pitch)[x] = v; }
    const std::vector<u8>& bytes() const { return m_pixels; }

    int locks = 0;
    int unlocks = 0;
    int mipMapRegenerations = 0;
    bool lockFails = false;

private:
    static u32 bytesPerPixel(video::ECOLOR_FORMAT f)
    {
        return f == video::ECF_A8R8G8B8 || f == video::ECF_R8G8B8A8 ? 4
               : f == video::ECF_R8G8B8                             ? 3
               : f == video::ECF_A8                                 ? 1
                                                                    : 2;
    }

    video::ECOLOR_FORMAT m_format;
    core::dimension2d<s32> m_size;
    u32 m_pitch;
    std::vector<u8> m_pixels;
};

//! Collects the engine's log lines (narrow text, hint and level) while it is installed.
class LogCapture : public ILogger
{
public:
    struct Line
    {
        std::string text;
        std::string hint;
        ELOG_LEVEL level;
    };

    LogCapture() : m_previous(os::Printer::Logger) { os::Printer::Logger = this; }
    ~LogCapture() override { os::Printer::Logger = m_previous; }

    ELOG_LEVEL getLogLevel() const override { return ELL_INFORMATION; }
    void setLogLevel(ELOG_LEVEL) override {}
    void log(const c8* text, ELOG_LEVEL ll) override { lines.push_back({text, "", ll}); }
    void log(const c8* text, const c8* hint, ELOG_LEVEL ll) override { lines.push_back({text, hint, ll}); }
    void log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL ll) override
    {
        lines.push_back({narrow(text), narrow(hint), ll});
    }
    void log(const wchar_t* text, ELOG_LEVEL ll) override { lines.push_back({narrow(text), "", ll}); }

    bool contains(const std::string& text, ELOG_LEVEL level) const
    {
        for (const Line& l : lines)
            if (l.text == text && l.level == level)
                return true;
        return false;
    }

    std::vector<Line> lines;

private:
    static std::string narrow(const wchar_t* w)
    {
        std::string s;
        for (; w && *w; ++w)
            s += static_cast<char>(*w);
        return s;
    }

    ILogger* m_previous;
};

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

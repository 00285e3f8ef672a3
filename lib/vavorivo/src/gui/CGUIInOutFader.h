// Covers its rectangle with a colour fading from one colour to another over a given time.
#pragma once

#include "IGUIInOutFader.h"

namespace irr
{
namespace gui
{
class CGUIInOutFader : public IGUIInOutFader
{
public:
    //! Starts with opaque black fading to transparent black, and draws nothing until a fade starts.
    CGUIInOutFader(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);

    void draw() override;
    video::SColor getColor() const override { return m_fadeColors[1]; }
    void setColor(video::SColor color) override;
    void setColor(video::SColor source, video::SColor dest) override;
    void fadeIn(u32 time) override;
    void fadeOut(u32 time) override;
    bool isReady() const override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    enum EFadeMode : s32
    {
        EFM_NOTHING = 0,
        EFM_FADE_IN,
        EFM_FADE_OUT
    };

    void startFade(EFadeMode mode, u32 time);

    u32 m_startTime;
    u32 m_endTime;
    EFadeMode m_action;
    video::SColor m_fadeColors[2];
    video::SColor m_fullColor;
    video::SColor m_transColor;
};
} // namespace gui
} // namespace irr

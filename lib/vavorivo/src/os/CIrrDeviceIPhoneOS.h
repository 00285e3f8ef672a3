// The engine device of this platform. Presenting a frame belongs to the application framework, so
// present and flush do nothing; the cursor stands for the last touch position.
#pragma once

#include "ICursorControl.h"
#include "IImagePresenter.h"
#include "os/CIrrDeviceStub.h"

namespace irr
{

class CIrrDeviceIPhoneOS : public CIrrDeviceStub, public video::IImagePresenter
{
public:
    explicit CIrrDeviceIPhoneOS(const SVavorivoCreationParameters& parameters);
    ~CIrrDeviceIPhoneOS() override;

    bool run() override;
    void yield() override;
    void sleep(u32 timeMs, bool pauseTimer = false) override;
    //! There are no video modes to list here.
    video::IVideoModeList* getVideoModeList() override { return nullptr; }

    void setWindowCaption(const wchar_t*) override {}
    bool isWindowActive() const override { return true; }
    bool isWindowFocused() const override { return true; }
    bool isWindowMinimized() const override { return false; }
    bool isFullscreen() const override { return m_parameters.Fullscreen; }
    //! The 16-bit 5-6-5 format.
    s32 getColorFormat() const override { return 1; }
    void closeDevice() override { m_running = false; }

    bool present(video::IImage*, void* = nullptr, core::rect<s32>* = nullptr) override { return true; }

    //! Called by the OpenGL ES driver after a frame; nothing to do here.
    void flush() {}

    class CCursorControl : public gui::ICursorControl
    {
    public:
        CCursorControl(const core::dimension2d<s32>& windowSize, CIrrDeviceIPhoneOS* device);

        void setVisible(bool visible) override { m_visible = visible; }
        bool isVisible() const override { return m_visible; }
        void setPosition(const core::position2d<f32>& pos) override;
        void setPosition(f32 x, f32 y) override;
        void setPosition(const core::position2d<s32>& pos) override;
        void setPosition(s32 x, s32 y) override;
        core::position2d<s32> getPosition() override { return m_cursorPos; }
        core::position2d<f32> getRelativePosition() override;
        //! A width or height that is 0 or odd is made one larger at the lower right.
        void setReferenceRect(core::rect<s32>* rect = nullptr) override;

    private:
        core::position2d<s32> m_cursorPos;
        core::dimension2d<s32> m_windowSize;
        core::dimension2d<f32> m_invWindowSize;
        core::rect<s32> m_referenceRect;
        CIrrDeviceIPhoneOS* m_device;
        bool m_visible;
        bool m_useReferenceRect;
    };

private:
    void createDriver();

    bool m_running;
};

} // namespace irr

// A window with a word-wrapped message and a row of up to four answer buttons (OK, Cancel, Yes,
// No). An answer is reported to the parent and removes the box.
#pragma once

#include "CGUIWindow.h"

namespace irr
{
namespace gui
{
class IGUIStaticText;

class CGUIMessageBox : public CGUIWindow
{
public:
    //! flags: 1 OK, 2 Cancel, 4 Yes, 8 No; other bits are ignored.
    CGUIMessageBox(IGUIEnvironment* environment, const wchar_t* caption, const wchar_t* text, s32 flags,
                   IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);
    ~CGUIMessageBox() override;

    bool OnEvent(const SEvent& event) override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Wraps the message, fits the box's height to it, centres the box vertically and makes,
    //! places or removes the buttons to match the flags.
    void refreshControls();

private:
    enum EButton
    {
        OK = 0,
        CANCEL,
        YES,
        NO,
        BUTTON_COUNT
    };

    bool onKey(const SEvent::SKeyInput& key);
    //! Reports the answer to the parent and removes the box, which outlives the call.
    bool answer(EGUI_EVENT_KIND kind);
    //! Shows the button pressed when it exists.
    void press(IGUIButton* button);

    IGUIButton* m_buttons[BUTTON_COUNT];
    IGUIStaticText* m_staticText;
    s32 m_flags;
    core::stringw m_messageText;
    bool m_pressed;
};
} // namespace gui
} // namespace irr

// The scroll bar of the GUI, with its two arrow buttons.
#pragma once

#include "IGUIScrollBar.h"

namespace irr
{
namespace gui
{
class CGUIButton;

class CGUIScrollBar : public IGUIScrollBar
{
public:
    CGUIScrollBar(bool horizontal, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                  const core::rect<s32>& rectangle, bool noclip = false);
    ~CGUIScrollBar() override;

    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    void draw() override;

    s32 getMax() const override { return m_max; }
    void setMax(s32 max) override;
    s32 getSmallStep() const override { return m_smallStep; }
    void setSmallStep(s32 step) override;
    s32 getLargeStep() const override { return m_largeStep; }
    void setLargeStep(s32 step) override;
    s32 getPos() const override { return m_pos; }
    void setPos(s32 pos) override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Makes the arrow buttons on first use and lays them out for the orientation and size.
    void refreshControls();

private:
    //! Width of a vertical bar, height of a horizontal one.
    s32 thickness() const;
    //! The other dimension.
    s32 length() const;
    //! The position a pointer coordinate along the bar stands for, not clamped to the maximum.
    s32 getPosFromMousePos(const core::position2di& point) const;
    //! Places the thumb for the current position.
    void updateThumb();
    //! Moves the position by a wide offset, saturating, and reports a change when told.
    void moveBy(s64 offset);
    //! Sets the position from a wide value and says whether it changed.
    bool setPosChanged(s64 pos);

    CGUIButton* m_upButton;
    CGUIButton* m_downButton;
    core::rect<s32> m_sliderRect;
    bool m_dragging;
    bool m_horizontal;
    bool m_draggedBySlider;
    bool m_trayClick;
    s32 m_pos;
    s32 m_drawPos;
    s32 m_drawHeight;
    s32 m_max;
    s32 m_smallStep;
    s32 m_largeStep;
    s32 m_desiredPos;
    u32 m_lastChange;
};
} // namespace gui
} // namespace irr

// The list box of the GUI.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IGUIListBox.h"

namespace irr
{
namespace gui
{
class CGUIScrollBar;
class IGUIFont;

class CGUIListBox : public IGUIListBox
{
public:
    CGUIListBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, core::rect<s32> rectangle, bool clip = true,
                bool drawBack = false, bool moveOverSelect = false);
    ~CGUIListBox() override;

    u32 getItemCount() const override { return m_items.size(); }
    const wchar_t* getListItem(u32 index) const override;
    u32 addItem(const wchar_t* text) override { return addItem(text, -1); }
    u32 addItem(const wchar_t* text, s32 icon) override;
    void removeItem(u32 index) override;
    s32 getIcon(u32 index) const override;
    void setSpriteBank(IGUISpriteBank* bank) override;
    void clear() override;
    s32 getSelected() const override { return m_selected; }
    void setSelected(s32 index) override;
    void setAutoScrollEnabled(bool scroll) override { m_autoScroll = scroll; }
    bool isAutoScrollEnabled() const override { return m_autoScroll; }
    void setItemOverrideColor(u32 index, const video::SColor& color) override;
    void setItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType, const video::SColor& color) override;
    void clearItemOverrideColor(u32 index) override;
    void clearItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) override;
    bool hasItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) const override;
    video::SColor getItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) const override;
    video::SColor getItemDefaultColor(EGUI_LISTBOX_COLOR colorType) const override;
    void setItem(u32 index, const wchar_t* text, s32 icon) override;
    s32 insertItem(u32 index, const wchar_t* text, s32 icon) override;
    void swapItems(u32 index1, u32 index2) override;

    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    void draw() override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Takes the skin's font anew when it changed, then sizes the list and shows or hides the bar.
    void recalculateItemHeight();
    //! Grows the icon width to the icon's first frame.
    void recalculateItemWidth(s32 icon);
    //! Scrolls the selection into view (the end when nothing is selected) while auto scroll is on.
    void recalculateScrollPos();
    //! Selects the row under screen height y; reports it unless hovering.
    void selectNew(s32 y, bool onlyHover = false);
    //! The two attribute names of a colour kind; false for no kind.
    static bool getSerializationLabels(EGUI_LISTBOX_COLOR colorType, core::stringc& useColorLabel,
                                       core::stringc& colorLabel);

private:
    struct SListBoxItemColor
    {
        bool Use = false;
        video::SColor Color;
    };
    struct SListBoxItem
    {
        core::stringw Text;
        s32 Icon = -1;
        SListBoxItemColor OverrideColors[EGUI_LISTBOX_COLOR_COUNT];
    };

    bool onEvent(const SEvent& event);
    bool onNavigationKey(s32 key);
    void typeAhead(wchar_t ch);
    //! True when the parent may hear of a user's change.
    bool reportsChanges() const { return m_parent && !m_selecting && !m_moveOverSelect; }
    video::SColor itemColor(const SListBoxItem& item, EGUI_LISTBOX_COLOR kind) const;

    core::array<SListBoxItem> m_items;
    s32 m_selected;
    s32 m_itemHeight;
    s32 m_totalItemHeight;
    s32 m_itemsIconWidth;
    IGUIFont* m_font;
    IGUISpriteBank* m_iconBank;
    CGUIScrollBar* m_scrollBar;
    bool m_selecting;
    bool m_drawBack;
    bool m_moveOverSelect;
    u32 m_selectTime;
    bool m_autoScroll;
    core::stringw m_keyBuffer;
    u32 m_lastKeyTime;
};
} // namespace gui
} // namespace irr

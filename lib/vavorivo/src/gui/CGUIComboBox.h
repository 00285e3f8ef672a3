// The combo box: a sunken field showing the selected item, a drop-down button, and a list box
// that opens below it to choose from.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IGUIComboBox.h"

namespace irr
{
namespace gui
{
class IGUIButton;
class IGUIListBox;
class IGUIStaticText;

class CGUIComboBox : public IGUIComboBox
{
public:
    CGUIComboBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);
    ~CGUIComboBox() override;

    u32 getItemCount() const override { return m_items.size(); }
    const wchar_t* getItem(u32 index) const override;
    u32 addItem(const wchar_t* text) override;
    void removeItem(u32 index) override;
    void clear() override;
    s32 getSelected() const override { return m_selected; }
    void setSelected(s32 index) override;
    void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) override;

    //! The selected item's text; null when nothing is selected.
    const wchar_t* getText() const override;
    bool OnEvent(const SEvent& event) override;
    void draw() override;
    //! Forgets the open list when it is removed.
    void removeChild(IGUIElement* child) override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Opens the drop-down list when it is closed, closes it when it is open.
    void openCloseMenu();

private:
    bool onKey(const SEvent::SKeyInput& key);
    bool onMouse(const SEvent& event);
    bool onGUI(const SEvent& event);
    //! Keeps the selection on an item, then reports it when it differs from before.
    void settleSelection(s32 before);
    //! True when the element is the list box or lies below it.
    bool inList(const IGUIElement* element) const;
    //! Hands an event to the open list box, which stays alive across its handler.
    bool forwardToList(const SEvent& event);
    //! Passes an event to the parent; false without one.
    bool passOn(const SEvent& event) { return IGUIElement::OnEvent(event); }

    //! The button and the text are held by the box too: they live as long as it does, even when
    //! someone takes them out of its children.
    IGUIButton* m_listButton;
    IGUIStaticText* m_selectedText;
    IGUIListBox* m_listBox;
    core::array<core::stringw> m_items;
    s32 m_selected;
    bool m_hasFocus;
    IGUIElement* m_lastFocus;
    EGUI_ALIGNMENT m_hAlign;
    EGUI_ALIGNMENT m_vAlign;
};
} // namespace gui
} // namespace irr

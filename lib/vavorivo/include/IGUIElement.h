// Base of every GUI element and of the environment's root: the element tree, rectangles that follow
// the parent's size, hit tests, drawing in tree order, event forwarding, tab navigation data and the
// common attributes.
#pragma once

#include "CoreList.h"
#include "CoreString.h"
#include "IAttributeExchangingObject.h"
#include "IEventReceiver.h"
#include "Rect.h"

namespace irr
{
namespace gui
{
class IGUIEnvironment;

//! How an edge follows a change of the parent's size; also used as text alignment.
enum EGUI_ALIGNMENT : s32
{
    //! Keeps its distance to the parent's left or top edge.
    EGUI_ALIGNMENT_UPPER_LEFT = 0,
    //! Keeps its distance to the parent's right or bottom edge.
    EGUI_ALIGNMENT_LOWER_RIGHT,
    //! Moves by half the change.
    EGUI_ALIGNMENT_CENTER,
    //! Stays at the same fraction of the parent's width or height.
    EGUI_ALIGNMENT_SCALE
};

//! Attribute names of EGUI_ALIGNMENT, ending with a null entry.
inline const c8* const GUIAlignmentNames[] = {"upperLeft", "lowerRight", "center", "scale", nullptr};

//! The element kinds; the value indexes GUIElementTypeNames.
enum EGUI_ELEMENT_TYPE : s32
{
    EGUI_ELEMENT_TYPE_BUTTON = 0,
    EGUI_ELEMENT_TYPE_CHECK_BOX,
    EGUI_ELEMENT_TYPE_COMBO_BOX,
    EGUI_ELEMENT_TYPE_CONTEXT_MENU,
    EGUI_ELEMENT_TYPE_MENU,
    EGUI_ELEMENT_TYPE_EDIT_BOX,
    EGUI_ELEMENT_TYPE_FILE_OPEN_DIALOG,
    EGUI_ELEMENT_TYPE_COLOR_SELECT_DIALOG,
    EGUI_ELEMENT_TYPE_IN_OUT_FADER,
    EGUI_ELEMENT_TYPE_IMAGE,
    EGUI_ELEMENT_TYPE_LIST_BOX,
    EGUI_ELEMENT_TYPE_MESH_VIEWER,
    EGUI_ELEMENT_TYPE_MESSAGE_BOX,
    EGUI_ELEMENT_TYPE_MODAL_SCREEN,
    EGUI_ELEMENT_TYPE_SCROLL_BAR,
    EGUI_ELEMENT_TYPE_SPIN_BOX,
    EGUI_ELEMENT_TYPE_STATIC_TEXT,
    EGUI_ELEMENT_TYPE_TAB,
    EGUI_ELEMENT_TYPE_TAB_CONTROL,
    EGUI_ELEMENT_TYPE_TABLE,
    EGUI_ELEMENT_TYPE_TOOL_BAR,
    EGUI_ELEMENT_TYPE_WINDOW,
    //! Number of named kinds; no element has it.
    EGUI_ELEMENT_TYPE_COUNT,
    //! The environment's root; also the answer for an unknown kind.
    EGUI_ELEMENT_TYPE_ROOT
};

//! Type names of GUI files and element factories, ending with a null entry.
inline const c8* const GUIElementTypeNames[] = {"button",     "checkBox",    "comboBox",       "contextMenu",
                                                "menu",       "editBox",     "fileOpenDialog", "colorSelectDialog",
                                                "inOutFader", "image",       "listBox",        "meshViewer",
                                                "messageBox", "modalScreen", "scrollBar",      "spinBox",
                                                "staticText", "tab",         "tabControl",     "table",
                                                "toolBar",    "window",      nullptr};
static_assert(sizeof(GUIElementTypeNames) / sizeof(GUIElementTypeNames[0]) == EGUI_ELEMENT_TYPE_COUNT + 1,
              "one name per element kind");

//! An element of the GUI tree. It holds one reference to each child; the parent and the
//! environment are plain pointers.
class IGUIElement : public IEventReceiver, public virtual io::IAttributeExchangingObject
{
public:
    //! Attaches the new element to parent (when given) and places it inside the parent.
    IGUIElement(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                const core::rect<s32>& rectangle);

    //! Releases every child; the element is never still in a parent's list here.
    ~IGUIElement() override;

    //! Passes the event to the parent; false without one.
    bool OnEvent(const SEvent& event) override;

    //! Recomputes this element's rectangles from the parent's, then those of every child.
    virtual void updateAbsolutePosition();

    //! True when the point lies in the clipping rectangle, edges included.
    virtual bool isPointInside(const core::position2d<s32>& point) const;

    //! Takes a reference to child and appends it, detaching it from a former parent first. The
    //! element itself and its ancestors are refused: the tree would hold a cycle.
    virtual void addChild(IGUIElement* child);

    //! Detaches child and drops the reference held on it; nothing when it is not a child.
    virtual void removeChild(IGUIElement* child);

    //! Detaches this element from its parent.
    virtual void remove();

    //! Draws the children in list order while visible.
    virtual void draw();

    //! Lets the children post-render in list order while visible.
    virtual void OnPostRender(u32 timeMs);

    //! Moves the desired rectangle by the offset.
    virtual void move(core::position2d<s32> offset);

    virtual bool isVisible() const;
    virtual void setVisible(bool visible);
    virtual bool isSubElement() const;
    virtual void setSubElement(bool subElement);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);

    //! A null text empties the caption.
    virtual void setText(const wchar_t* text);
    virtual const wchar_t* getText() const;
    virtual void setToolTipText(const wchar_t* text);
    virtual const core::stringw& getToolTipText() const;

    virtual s32 getID() const;
    virtual void setID(s32 id);
    virtual const c8* getName() const;
    virtual void setName(const c8* name);

    //! Moves a child to the end of the list (drawn last, hit first); false for a non-child.
    virtual bool bringToFront(IGUIElement* child);

    virtual const core::list<IGUIElement*>& getChildren() const;

    //! The first child with the id, each child's descendants searched before the next child when
    //! searchChildren is set; the element itself is not tested.
    virtual IGUIElement* getElementFromId(s32 id, bool searchChildren = false) const;

    //! The kind's name in GUIElementTypeNames; null for the end mark and the root.
    virtual const c8* getTypeName() const;

    //! Writes the common attributes.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;

    //! Reads every common attribute, a missing one as the list's default.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    IGUIElement* getParent() const { return m_parent; }
    const core::rect<s32>& getRelativeRect() const { return m_relativeRect; }
    const core::rect<s32>& getAbsoluteRect() const { return m_absoluteRect; }
    const core::rect<s32>& getAbsoluteClippingRect() const { return m_absoluteClippingRect; }
    EGUI_ELEMENT_TYPE getType() const { return m_type; }

    //! Requests a rectangle relative to the parent and updates; scale-aligned edges remember
    //! their fraction of the parent's size.
    void setDesiredRect(const core::rect<s32>& rect);

    //! Stores the edge alignments; scale-aligned edges take their fraction from the desired rectangle.
    void setAlignment(EGUI_ALIGNMENT left, EGUI_ALIGNMENT right, EGUI_ALIGNMENT top, EGUI_ALIGNMENT bottom);

    //! Values of 0 or less become 1.
    void setMinSize(core::dimension2d<s32> size);
    //! 0 means no limit.
    void setMaxSize(core::dimension2d<s32> size);

    //! Clip against the topmost ancestor instead of the parent.
    void setNoClip(bool noClip) { m_noClip = noClip; }

    void setTabStop(bool enable) { m_isTabStop = enable; }
    bool isTabStop() const { return m_isTabStop; }
    void setTabGroup(bool isGroup) { m_isTabGroup = isGroup; }
    bool isTabGroup() const { return m_isTabGroup; }
    s32 getTabOrder() const { return m_tabOrder; }

    //! A negative index takes the next free order of the element's tab group.
    void setTabOrder(s32 index);

    //! This element when it is a tab group, else the nearest ancestor that is one, else null.
    IGUIElement* getTabGroup();

    //! The topmost visible element under the point, or null.
    IGUIElement* getElementFromPoint(const core::position2d<s32>& point);

    //! Searches the tab stops below this element for the one after startOrder (before it when
    //! reverse). closest gets the nearest match, first the wrap-around candidate; true when the
    //! exact next order was found.
    bool getNextElement(s32 startOrder, bool reverse, bool group, IGUIElement*& first, IGUIElement*& closest,
                        bool includeInvisible = false) const;

protected:
    //! Sends a GUI event from this element to its parent and returns the parent's answer. The
    //! element stays alive across the call even when the parent removes it.
    bool sendGUIEvent(EGUI_EVENT_KIND kind, IGUIElement* element = nullptr);

    //! The fractions of the scale-aligned edges of rect against the parent's absolute size.
    void updateScaleRect(const core::rect<s32>& rect);

    core::list<IGUIElement*> m_children;
    core::stringc m_name;
    IGUIElement* m_parent;
    core::rect<s32> m_relativeRect;
    core::rect<s32> m_absoluteRect;
    core::rect<s32> m_absoluteClippingRect;
    core::rect<s32> m_desiredRect;
    core::rect<s32> m_lastParentRect;
    core::rect<f32> m_scaleRect;
    core::dimension2d<s32> m_maxSize;
    core::dimension2d<s32> m_minSize;
    bool m_isVisible;
    bool m_isEnabled;
    bool m_isSubElement;
    bool m_noClip;
    bool m_ignoreAllClipping;
    core::stringw m_text;
    core::stringw m_toolTipText;
    s32 m_id;
    bool m_isTabStop;
    s32 m_tabOrder;
    bool m_isTabGroup;
    EGUI_ALIGNMENT m_alignLeft;
    EGUI_ALIGNMENT m_alignRight;
    EGUI_ALIGNMENT m_alignTop;
    EGUI_ALIGNMENT m_alignBottom;
    IGUIEnvironment* m_environment;
    EGUI_ELEMENT_TYPE m_type;
};
} // namespace gui
} // namespace irr

/*
 * Implements the base GUI element: a tree in which each parent holds one reference to each child,
 * and each element lays itself out against its parent, clips to it, draws, hit-tests and passes
 * unhandled events upward. A position change goes from setDesiredRect or move through
 * updateScaleRect, which records fractions for scale-aligned edges. It then goes to
 * updateAbsolutePosition, which moves edges by the parent's size change since m_lastParentRect,
 * clamps to the minimum and maximum size, computes the absolute and clipping rectangles and
 * recurses into the children. Tab navigation walks the subtree by tab order through
 * getNextElement, and setTabOrder uses the same walk to pick a free order. Deserializing sets the
 * alignments before the rectangle, so the fractions come from the new rectangle.
 */
#include "IGUIElement.h"

#include "IAttributes.h"

namespace irr
{
namespace gui
{
namespace
{
//! The value 1 << 30 stands for "the highest order" when a reverse search starts from no order.
const s32 HighestTabOrder = 1073741824;

//! One edge moved for a change of the parent's size; scale edges are placed at their fraction.
s32 alignedEdge(s32 edge, EGUI_ALIGNMENT alignment, s32 delta, f32 scale, s32 parentSize)
{
    switch (alignment)
    {
    case EGUI_ALIGNMENT_LOWER_RIGHT:
        return edge + delta;
    case EGUI_ALIGNMENT_CENTER:
        // Integer halving truncates toward zero: a growth of 5 moves a centred edge by 2, and a
        // shrink of 5 moves it by -2.
        return edge + delta / 2;
    case EGUI_ALIGNMENT_SCALE:
        // The old edge and the delta are ignored here: a fraction of 0.25 against a parent 400
        // wide gives 100, with the cast truncating any remainder.
        return static_cast<s32>(scale * static_cast<f32>(parentSize));
    default: // upper-left, and a missing alignment read as -1
        return edge;
    }
}

//! The fraction of an edge against a parent size; a parent of no size gives 0.
f32 fraction(s32 edge, s32 parentSize)
{
    // Example: an edge at 50 in a parent 200 wide gives 0.25. The check keeps a parent of zero
    // size from causing a division by zero.
    return parentSize ? static_cast<f32>(edge) / static_cast<f32>(parentSize) : 0.0f;
}
} // namespace

// m_parent starts null, so the remove() inside addChild finds no old parent. A maximum size of 0
// means no limit, and the minimum starts at 1 by 1.
IGUIElement::IGUIElement(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                         const core::rect<s32>& rectangle)
    : m_parent(nullptr), m_relativeRect(rectangle), m_absoluteRect(rectangle), m_absoluteClippingRect(rectangle),
      m_desiredRect(rectangle), m_lastParentRect(0, 0, 0, 0), m_scaleRect(0.0f, 0.0f, 0.0f, 0.0f), m_maxSize(0, 0),
      m_minSize(1, 1), m_isVisible(true), m_isEnabled(true), m_isSubElement(false), m_noClip(false),
      m_ignoreAllClipping(false), m_id(id), m_isTabStop(false), m_tabOrder(-1), m_isTabGroup(false),
      m_alignLeft(EGUI_ALIGNMENT_UPPER_LEFT), m_alignRight(EGUI_ALIGNMENT_UPPER_LEFT),
      m_alignTop(EGUI_ALIGNMENT_UPPER_LEFT), m_alignBottom(EGUI_ALIGNMENT_UPPER_LEFT), m_environment(environment),
      m_type(type)
{
    // addChild takes its own reference, so the parent and the creator each hold one.
    if (parent)
        parent->addChild(this);

    // Tested on m_parent rather than on parent, because the layout below applies only if addChild
    // actually adopted this element.
    if (m_parent)
    {
        m_lastParentRect = m_parent->m_absoluteRect;
        // The rectangle is given in the parent's coordinates: (10,10,50,30) under a parent at
        // (100,200) becomes (110,210,150,230) in absolute coordinates.
        m_absoluteRect += m_parent->m_absoluteRect.UpperLeftCorner;
        m_absoluteClippingRect = m_absoluteRect;
        m_absoluteClippingRect.clipAgainst(m_parent->m_absoluteClippingRect);
    }
}

// Each child is unlinked before it is dropped, so a child kept alive by other references no longer
// points at this destroyed parent.
IGUIElement::~IGUIElement()
{
    for (IGUIElement* child : m_children)
    {
        child->m_parent = nullptr;
        child->drop();
    }
}

bool IGUIElement::OnEvent(const SEvent& event)
{
    // An unhandled event bubbles up one level per call; the root returns false.
    return m_parent ? m_parent->OnEvent(event) : false;
}

void IGUIElement::updateAbsolutePosition()
{
    core::rect<s32> parentRect(0, 0, 0, 0);
    core::rect<s32> clip;
    if (m_parent)
    {
        parentRect = m_parent->m_absoluteRect;
        const IGUIElement* clipper = m_parent;
        // With m_noClip the element is clipped against the root's clipping rectangle, not its
        // parent's, so it can reach outside its parent but not outside the root.
        if (m_noClip)
            while (clipper->m_parent)
                clipper = clipper->m_parent;
        clip = clipper->m_absoluteClippingRect;
    }

    const s32 parentWidth = parentRect.getWidth();
    const s32 parentHeight = parentRect.getHeight();
    // dw and dh give the parent's size change since the last update. Example: a parent grown from
    // 200 to 260 wide gives dw 60, and a lower-right edge at 190 moves to 250.
    const s32 dw = parentWidth - m_lastParentRect.getWidth();
    const s32 dh = parentHeight - m_lastParentRect.getHeight();

    // Lower-right and centre moves are stored back, so their remainders accumulate.
    core::position2d<s32>& ul = m_desiredRect.UpperLeftCorner;
    core::position2d<s32>& lr = m_desiredRect.LowerRightCorner;
    ul.X = alignedEdge(ul.X, m_alignLeft, dw, m_scaleRect.UpperLeftCorner.X, parentWidth);
    lr.X = alignedEdge(lr.X, m_alignRight, dw, m_scaleRect.LowerRightCorner.X, parentWidth);
    ul.Y = alignedEdge(ul.Y, m_alignTop, dh, m_scaleRect.UpperLeftCorner.Y, parentHeight);
    lr.Y = alignedEdge(lr.Y, m_alignBottom, dh, m_scaleRect.LowerRightCorner.Y, parentHeight);

    m_relativeRect = m_desiredRect;
    // Both limits are measured on the desired rectangle and applied by moving only the lower-right
    // corner. A zero maximum skips its test, so 0 means no limit.
    const s32 w = m_desiredRect.getWidth();
    const s32 h = m_desiredRect.getHeight();
    if (w < m_minSize.Width)
        m_relativeRect.LowerRightCorner.X = m_relativeRect.UpperLeftCorner.X + m_minSize.Width;
    if (h < m_minSize.Height)
        m_relativeRect.LowerRightCorner.Y = m_relativeRect.UpperLeftCorner.Y + m_minSize.Height;
    if (m_maxSize.Width && w > m_maxSize.Width)
        m_relativeRect.LowerRightCorner.X = m_relativeRect.UpperLeftCorner.X + m_maxSize.Width;
    if (m_maxSize.Height && h > m_maxSize.Height)
        m_relativeRect.LowerRightCorner.Y = m_relativeRect.UpperLeftCorner.Y + m_maxSize.Height;
    // repair() reorders the corners so that the upper-left corner never lies right of or below the
    // lower-right corner.
    m_relativeRect.repair();

    m_absoluteRect = m_relativeRect + parentRect.UpperLeftCorner;
    if (!m_parent)
        clip = m_absoluteRect;

    m_absoluteClippingRect = m_absoluteRect;
    // With m_ignoreAllClipping the clipping rectangle stays the whole absolute rectangle.
    if (!m_ignoreAllClipping)
        m_absoluteClippingRect.clipAgainst(clip);

    // The next call measures the parent's size change from this point, so each change is applied
    // only once.
    m_lastParentRect = parentRect;

    // The children are placed relative to the absolute rectangle that just changed, so they
    // recompute after it.
    for (IGUIElement* child : m_children)
        child->updateAbsolutePosition();
}

bool IGUIElement::isPointInside(const core::position2d<s32>& point) const
{
    // The clipping rectangle is used, so the parts of an element hidden by its parent's clip are
    // not hit.
    return m_absoluteClippingRect.isPointInside(point);
}

void IGUIElement::addChild(IGUIElement* child)
{
    if (!child)
        return;
    // Adopting this element or one of its ancestors would make the tree a cycle.
    for (const IGUIElement* e = this; e; e = e->m_parent)
        if (e == child)
            return;

    // The grab comes before remove(): removing drops the old parent's reference, which could
    // otherwise destroy a child that had only that one.
    child->grab();
    child->remove();
    // Setting this lets the child's next update see no size change of its new parent.
    child->m_lastParentRect = m_absoluteRect;
    child->m_parent = this;
    // A child added last is drawn last and is hit-tested first.
    m_children.push_back(child);
}

void IGUIElement::removeChild(IGUIElement* child)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it)
        if (*it == child)
        {
            // Only the first matching entry is removed, and a pointer that is not a child changes
            // nothing. The drop comes last and may destroy the child.
            m_children.erase(it);
            child->m_parent = nullptr;
            child->drop();
            return;
        }
}

void IGUIElement::remove()
{
    if (m_parent)
        m_parent->removeChild(this);
}

void IGUIElement::draw()
{
    if (!isVisible())
        return;
    // Children are drawn in list order, so later children paint over earlier ones. An invisible
    // element hides its whole subtree.
    for (IGUIElement* child : m_children)
        child->draw();
}

void IGUIElement::OnPostRender(u32 timeMs)
{
    if (!isVisible())
        return;
    for (IGUIElement* child : m_children)
        child->OnPostRender(timeMs);
}

void IGUIElement::move(core::position2d<s32> offset)
{
    // The move goes through setDesiredRect, so the fractions of scale-aligned edges are recomputed
    // for the moved rectangle.
    setDesiredRect(m_desiredRect + offset);
}

bool IGUIElement::isVisible() const
{
    return m_isVisible;
}

void IGUIElement::setVisible(bool visible)
{
    m_isVisible = visible;
}

bool IGUIElement::isSubElement() const
{
    return m_isSubElement;
}

void IGUIElement::setSubElement(bool subElement)
{
    m_isSubElement = subElement;
}

bool IGUIElement::isEnabled() const
{
    return m_isEnabled;
}

void IGUIElement::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
}

void IGUIElement::setText(const wchar_t* text)
{
    m_text = text;
}

const wchar_t* IGUIElement::getText() const
{
    return m_text.c_str();
}

void IGUIElement::setToolTipText(const wchar_t* text)
{
    m_toolTipText = text;
}

const core::stringw& IGUIElement::getToolTipText() const
{
    return m_toolTipText;
}

s32 IGUIElement::getID() const
{
    return m_id;
}

void IGUIElement::setID(s32 id)
{
    m_id = id;
}

const c8* IGUIElement::getName() const
{
    return m_name.c_str();
}

void IGUIElement::setName(const c8* name)
{
    m_name = name;
}

bool IGUIElement::bringToFront(IGUIElement* child)
{
    // Only direct children are searched; the child moved to the end becomes the topmost for
    // drawing and hit-testing.
    for (auto it = m_children.begin(); it != m_children.end(); ++it)
        if (*it == child)
        {
            m_children.erase(it);
            m_children.push_back(child);
            return true;
        }
    return false;
}

const core::list<IGUIElement*>& IGUIElement::getChildren() const
{
    return m_children;
}

IGUIElement* IGUIElement::getElementFromId(s32 id, bool searchChildren) const
{
    // A depth-first search that tests each child before its subtree and returns the first match in
    // list order. This element's own id is never compared.
    for (IGUIElement* child : m_children)
    {
        if (child->getID() == id)
            return child;
        if (searchChildren)
            if (IGUIElement* found = child->getElementFromId(id, true))
                return found;
    }
    return nullptr;
}

const c8* IGUIElement::getTypeName() const
{
    // An out-of-range type gives null rather than indexing past the name table.
    return m_type >= 0 && m_type < EGUI_ELEMENT_TYPE_COUNT ? GUIElementTypeNames[m_type] : nullptr;
}

void IGUIElement::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* /*options*/) const
{
    // The desired rectangle is written, not the relative one, so clamping by the size limits is
    // not saved. The sizes are stored as positions.
    out->addInt("Id", m_id);
    out->addString("Name", getName());
    out->addString("Caption", getText());
    out->addRect("Rect", m_desiredRect);
    out->addPosition2d("MinSize", core::position2di(m_minSize.Width, m_minSize.Height));
    out->addPosition2d("MaxSize", core::position2di(m_maxSize.Width, m_maxSize.Height));
    out->addBool("NoClip", m_noClip);
    out->addBool("IgnoreAllClipping", m_ignoreAllClipping);
    out->addEnum("LeftAlign", m_alignLeft, GUIAlignmentNames);
    out->addEnum("RightAlign", m_alignRight, GUIAlignmentNames);
    out->addEnum("TopAlign", m_alignTop, GUIAlignmentNames);
    out->addEnum("BottomAlign", m_alignBottom, GUIAlignmentNames);
    out->addBool("Visible", m_isVisible);
    out->addBool("Enabled", m_isEnabled);
    out->addBool("TabStop", m_isTabStop);
    out->addBool("TabGroup", m_isTabGroup);
    out->addInt("TabOrder", m_tabOrder);
}

void IGUIElement::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* /*options*/)
{
    setID(in->getAttributeAsInt("Id"));
    setName(in->getAttributeAsString("Name").c_str());
    setText(in->getAttributeAsStringW("Caption").c_str());
    setVisible(in->getAttributeAsBool("Visible"));
    setEnabled(in->getAttributeAsBool("Enabled"));
    m_isTabStop = in->getAttributeAsBool("TabStop");
    m_isTabGroup = in->getAttributeAsBool("TabGroup");
    m_tabOrder = in->getAttributeAsInt("TabOrder");

    const core::position2di maxSize = in->getAttributeAsPosition2d("MaxSize");
    // The maximum is read before the minimum; each setter reruns the layout, and setMinSize raises
    // values that are not positive to 1.
    setMaxSize(core::dimension2d<s32>(maxSize.X, maxSize.Y));
    const core::position2di minSize = in->getAttributeAsPosition2d("MinSize");
    setMinSize(core::dimension2d<s32>(minSize.X, minSize.Y));

    m_noClip = in->getAttributeAsBool("NoClip");
    m_ignoreAllClipping = in->getAttributeAsBool("IgnoreAllClipping");

    // A missing alignment reads as -1, which the update treats as upper-left.
    auto alignment = [in](const c8* name)
    { return static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration(name, GUIAlignmentNames)); };
    // The alignments are set before the rectangle, so the setDesiredRect that follows computes the
    // scale fractions with the new alignments.
    setAlignment(alignment("LeftAlign"), alignment("RightAlign"), alignment("TopAlign"), alignment("BottomAlign"));
    setDesiredRect(in->getAttributeAsRect("Rect"));
}

// Only the edges aligned by scale get a fraction; the others keep their earlier values. Without a
// parent nothing changes.
void IGUIElement::updateScaleRect(const core::rect<s32>& rect)
{
    if (!m_parent)
        return;
    const s32 w = m_parent->m_absoluteRect.getWidth();
    const s32 h = m_parent->m_absoluteRect.getHeight();
    if (m_alignLeft == EGUI_ALIGNMENT_SCALE)
        m_scaleRect.UpperLeftCorner.X = fraction(rect.UpperLeftCorner.X, w);
    if (m_alignRight == EGUI_ALIGNMENT_SCALE)
        m_scaleRect.LowerRightCorner.X = fraction(rect.LowerRightCorner.X, w);
    if (m_alignTop == EGUI_ALIGNMENT_SCALE)
        m_scaleRect.UpperLeftCorner.Y = fraction(rect.UpperLeftCorner.Y, h);
    if (m_alignBottom == EGUI_ALIGNMENT_SCALE)
        m_scaleRect.LowerRightCorner.Y = fraction(rect.LowerRightCorner.Y, h);
}

void IGUIElement::setDesiredRect(const core::rect<s32>& rect)
{
    updateScaleRect(rect);
    m_desiredRect = rect;
    updateAbsolutePosition();
}

void IGUIElement::setAlignment(EGUI_ALIGNMENT left, EGUI_ALIGNMENT right, EGUI_ALIGNMENT top, EGUI_ALIGNMENT bottom)
{
    m_alignLeft = left;
    m_alignRight = right;
    m_alignTop = top;
    m_alignBottom = bottom;
    updateScaleRect(m_desiredRect);
}

void IGUIElement::setMinSize(core::dimension2d<s32> size)
{
    // Unlike the maximum, a zero here cannot switch the limit off: any width or height below 1
    // becomes 1.
    m_minSize.Width = size.Width > 0 ? size.Width : 1;
    m_minSize.Height = size.Height > 0 ? size.Height : 1;
    updateAbsolutePosition();
}

void IGUIElement::setMaxSize(core::dimension2d<s32> size)
{
    m_maxSize = size;
    updateAbsolutePosition();
}

void IGUIElement::setTabOrder(s32 index)
{
    if (index >= 0)
    {
        m_tabOrder = index;
        return;
    }

    // Automatic: one past the highest order among the stops of the same kind in the group.
    m_tabOrder = 0;
    // A tab group is numbered among the groups of the whole tree under the root, while a plain
    // stop is numbered within its nearest enclosing tab group.
    IGUIElement* group = getTabGroup();
    if (m_isTabGroup)
    {
        group = m_parent;
        while (group && group->m_parent)
            group = group->m_parent;
    }
    if (!group)
        return;
    IGUIElement* first = nullptr;
    IGUIElement* closest = nullptr;
    // A reverse search from -1 looks for the highest tab order, so first ends at the largest
    // matching order, invisible ones included. Example: orders 0, 3 and 5 give 6; no match leaves
    // 0.
    group->getNextElement(-1, true, m_isTabGroup, first, closest, true);
    if (first)
        m_tabOrder = first->getTabOrder() + 1;
}

IGUIElement* IGUIElement::getTabGroup()
{
    // The search includes this element itself and returns null when no element up to the root is a
    // tab group.
    IGUIElement* e = this;
    while (e && !e->isTabGroup())
        e = e->m_parent;
    return e;
}

IGUIElement* IGUIElement::getElementFromPoint(const core::position2d<s32>& point)
{
    if (!isVisible())
        return nullptr;
    // Children are tried from last to first, so the topmost one, drawn last, wins. This element
    // answers only when no child claims the point.
    for (auto it = m_children.getLast(); it != m_children.end(); --it)
        if (IGUIElement* hit = (*it)->getElementFromPoint(point))
            return hit;
    return isPointInside(point) ? this : nullptr;
}

bool IGUIElement::getNextElement(s32 startOrder, bool reverse, bool group, IGUIElement*& first, IGUIElement*& closest,
                                 bool includeInvisible) const
{
    // Example: from 4, a forward search wants 5 and a reverse one wants 3. A reverse search from
    // -1 would want -2, which is replaced by the highest order.
    s32 wanted = reverse ? startOrder - 1 : startOrder + 1;
    if (wanted == -2)
        wanted = HighestTabOrder;

    for (IGUIElement* child : m_children)
    {
        // Visibility is filtered only on this level as the caller asks; the recursive calls below
        // always skip invisible descendants.
        if (!includeInvisible && !child->isVisible())
            continue;
        // When plain stops are searched, a tab group is skipped together with its whole subtree,
        // because the continue also bypasses the recursion.
        if (!group && child->isTabGroup())
            continue;

        // An exact hit on the wanted order ends the whole search. Otherwise closest keeps the
        // nearest order beyond startOrder in the search direction, and first keeps the extreme
        // order to wrap around to: the lowest going forward, the highest going in reverse.
        if (child->isTabStop() && child->isTabGroup() == group)
        {
            const s32 order = child->getTabOrder();
            if (order == wanted)
            {
                closest = child;
                return true;
            }
            // Example: going forward from 2 with closest at 7, a stop at 5 satisfies 2 < 5 < 7 and
            // becomes closest.
            const bool closer =
                reverse ? (closest ? closest->getTabOrder() < order && order < startOrder : order < startOrder)
                        : (closest ? startOrder < order && order < closest->getTabOrder() : order > startOrder);
            if (closer)
                closest = child;
            if (!first || (reverse ? order > first->getTabOrder() : order < first->getTabOrder()))
                first = child;
        }

        // Every child is searched, whether or not it is a stop itself, and a hit found deeper also
        // ends the search here.
        if (child->getNextElement(startOrder, reverse, group, first, closest, false))
            return true;
    }
    return false;
}

bool IGUIElement::sendGUIEvent(EGUI_EVENT_KIND kind, IGUIElement* element)
{
    if (!m_parent)
        return false;
    // The zero-initialisation leaves every field not set below at zero.
    SEvent event = {};
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.Caller = this;
    event.GUIEvent.Element = element;
    event.GUIEvent.Kind = kind;

    // The parent may remove this element while handling the event: keep it until the call returns.
    grab();
    const bool taken = m_parent->OnEvent(event);
    drop();
    // The result tells whether the parent handled the event; without a parent the event is not
    // sent at all.
    return taken;
}
} // namespace gui
} // namespace irr

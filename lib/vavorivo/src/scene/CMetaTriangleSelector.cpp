// The meta triangle selector.
#include "scene/CMetaTriangleSelector.h"

namespace irr
{
namespace scene
{
// Each entry holds one reference taken in addTriangleSelector, so destruction releases every
// reference this list holds.
CMetaTriangleSelector::~CMetaTriangleSelector()
{
    removeAllTriangleSelectors();
}

s32 CMetaTriangleSelector::getTriangleCount() const
{
    // The sum works as an upper bound for sizing an output array; getCollisionPoint sizes its work
    // array this way before asking for triangles.
    s32 count = 0;
    for (u32 i = 0; i < m_selectors.size(); ++i)
        count += m_selectors[i]->getTriangleCount();
    return count;
}

template <class Q>
void CMetaTriangleSelector::gather(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                   const Q& query) const
{
    // written is where the next member starts writing, and its room is what is left. For example,
    // with arraySize 10, if the first member writes 7, the second gets triangles + 7 and room 3.
    s32 written = 0;
    for (u32 i = 0; i < m_selectors.size(); ++i)
    {
        s32 count = 0;
        query(m_selectors[i], triangles + written, arraySize - written, count);
        written += count;
    }
    // Set once after every member has answered, so it counts what all members wrote together.
    outTriangleCount = written;
}

void CMetaTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                         const core::matrix4* transform) const
{
    gather(triangles, arraySize, outTriangleCount,
           [transform](const ITriangleSelector* s, core::triangle3df* out, s32 room, s32& count)
           { s->getTriangles(out, room, count, transform); });
}

void CMetaTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                         const core::aabbox3df& box, const core::matrix4* transform) const
{
    gather(triangles, arraySize, outTriangleCount,
           [&box, transform](const ITriangleSelector* s, core::triangle3df* out, s32 room, s32& count)
           { s->getTriangles(out, room, count, box, transform); });
}

void CMetaTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                         const core::line3df& line, const core::matrix4* transform) const
{
    gather(triangles, arraySize, outTriangleCount,
           [&line, transform](const ITriangleSelector* s, core::triangle3df* out, s32 room, s32& count)
           { s->getTriangles(out, room, count, line, transform); });
}

void CMetaTriangleSelector::addTriangleSelector(ITriangleSelector* toAdd)
{
    // A null selector is ignored rather than stored, so later loops never see a null entry.
    if (!toAdd)
        return;
    m_selectors.push_back(toAdd);
    // This grab pairs with the drop in removeTriangleSelector or removeAllTriangleSelectors.
    // Adding one selector twice gives two entries and two references.
    toAdd->grab();
}

bool CMetaTriangleSelector::removeTriangleSelector(ITriangleSelector* toRemove)
{
    for (u32 i = 0; i < m_selectors.size(); ++i)
    {
        if (m_selectors[i] == toRemove)
        {
            // Only the first matching entry goes, so a selector added twice needs two removes. A
            // null or absent selector returns false and drops nothing.
            m_selectors.erase(i);
            toRemove->drop();
            return true;
        }
    }
    return false;
}

void CMetaTriangleSelector::removeAllTriangleSelectors()
{
    for (u32 i = 0; i < m_selectors.size(); ++i)
        m_selectors[i]->drop();
    // Every entry is dropped before clearing, so no reference outlives its entry.
    m_selectors.clear();
}
} // namespace scene
} // namespace irr

// A list of triangle selectors answering as one.
#pragma once

#include "CoreArray.h"
#include "IMetaTriangleSelector.h"

namespace irr
{
namespace scene
{
class CMetaTriangleSelector : public IMetaTriangleSelector
{
public:
    CMetaTriangleSelector() {}
    ~CMetaTriangleSelector() override;

    //! The sum of the members' counts.
    s32 getTriangleCount() const override;

    // Each member in order writes after the previous ones into the room left; members after the
    // array is full are still asked, with room 0.
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                      const core::matrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::aabbox3df& box,
                      const core::matrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::line3df& line,
                      const core::matrix4* transform = nullptr) const override;

    void addTriangleSelector(ITriangleSelector* toAdd) override;
    bool removeTriangleSelector(ITriangleSelector* toRemove) override;
    void removeAllTriangleSelectors() override;

private:
    //! Runs query(member, output, room, count) on every member in order and sums the counts.
    template <class Q>
    void gather(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const Q& query) const;

    //! One reference held per entry.
    core::array<ITriangleSelector*> m_selectors;
};
} // namespace scene
} // namespace irr

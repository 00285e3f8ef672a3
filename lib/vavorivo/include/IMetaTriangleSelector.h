// A triangle selector made of other selectors, seen as one.
#pragma once

#include "ITriangleSelector.h"

namespace irr
{
namespace scene
{
class IMetaTriangleSelector : public ITriangleSelector
{
public:
    //! Appends and grabs the selector (null is ignored; the same one may be added twice).
    virtual void addTriangleSelector(ITriangleSelector* toAdd) = 0;

    //! Drops and removes the first entry of that selector; false when it is not a member.
    virtual bool removeTriangleSelector(ITriangleSelector* toRemove) = 0;

    //! Drops every member.
    virtual void removeAllTriangleSelectors() = 0;
};
} // namespace scene
} // namespace irr

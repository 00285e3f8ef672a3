#include "support/ModelScreenBounds.h"

#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ISceneNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace test_support
{
namespace
{
// Nothing yet: the first point widens it to itself.
irr::core::rect<int> Empty()
{
    return irr::core::rect<int>(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
}

void Widen(irr::core::rect<int>& bounds, irr::scene::ISceneManager* scene, const irr::core::vector3df& p)
{
    const irr::core::position2di at =
        scene->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(p, scene->getActiveCamera());
    bounds = Union(bounds, irr::core::rect<int>(at.X, at.Y, at.X, at.Y));
}

//! The eight corners of a mesh's box in world space. A skinned mesh's vertices, and so its box,
//! are already there (its world box is its own box); any other mesh's box is in the node's space.
void Corners(irr::scene::ISceneNode* mesh, irr::core::vector3df corners[8])
{
    mesh->getBoundingBox().getEdges(corners);
    if (&mesh->getTransformedBoundingBox() == &mesh->getBoundingBox())
        return;
    for (int i = 0; i < 8; ++i)
        mesh->getAbsoluteTransformation().transformVect(corners[i]);
}
} // namespace

irr::core::rect<int> ScreenBounds(irr::scene::ISceneManager* scene, const Meshes& meshes)
{
    irr::core::rect<int> bounds = Empty();
    for (irr::u32 i = 0; i < meshes.size(); ++i)
    {
        irr::core::vector3df corners[8];
        Corners(meshes[i], corners);
        for (const irr::core::vector3df& p : corners)
            Widen(bounds, scene, p);
    }
    return bounds;
}

irr::core::rect<int> TurnedScreenBounds(irr::scene::ISceneManager* scene, irr::scene::ISceneNode* turning,
                                        const Meshes& meshes)
{
    turning->updateAbsolutePosition(true);
    irr::core::matrix4 toTurning;
    turning->getAbsoluteTransformation().getInverse(toTurning);
    // The meshes' corners in the turning node's own space: how far they reach from its axis, how
    // low and how high.
    float reach = 0;
    float low = std::numeric_limits<float>::max();
    float high = -low;
    for (irr::u32 i = 0; i < meshes.size(); ++i)
    {
        irr::core::vector3df corners[8];
        Corners(meshes[i], corners);
        for (irr::core::vector3df p : corners)
        {
            toTurning.transformVect(p);
            reach = std::max(reach, std::sqrt(p.X * p.X + p.Z * p.Z));
            low = std::min(low, p.Y);
            high = std::max(high, p.Y);
        }
    }
    // The cylinder they sweep, by 32 points round each of its two rims.
    irr::core::rect<int> bounds = Empty();
    for (int step = 0; step < 32; ++step)
    {
        const float angle = static_cast<float>(step) * 2.0f * 3.14159265f / 32.0f;
        for (float y : {low, high})
        {
            irr::core::vector3df p(reach * std::cos(angle), y, reach * std::sin(angle));
            turning->getAbsoluteTransformation().transformVect(p);
            Widen(bounds, scene, p);
        }
    }
    return bounds;
}

irr::core::rect<int> Union(const irr::core::rect<int>& a, const irr::core::rect<int>& b)
{
    return irr::core::rect<int>(std::min(a.UpperLeftCorner.X, b.UpperLeftCorner.X),
                                std::min(a.UpperLeftCorner.Y, b.UpperLeftCorner.Y),
                                std::max(a.LowerRightCorner.X, b.LowerRightCorner.X),
                                std::max(a.LowerRightCorner.Y, b.LowerRightCorner.Y));
}

bool Within(const irr::core::rect<int>& inner, const irr::core::rect<int>& outer)
{
    return inner.UpperLeftCorner.X >= outer.UpperLeftCorner.X && inner.UpperLeftCorner.Y >= outer.UpperLeftCorner.Y &&
           inner.LowerRightCorner.X <= outer.LowerRightCorner.X && inner.LowerRightCorner.Y <= outer.LowerRightCorner.Y;
}

std::string RectText(const irr::core::rect<int>& r)
{
    return "(" + std::to_string(r.UpperLeftCorner.X) + ", " + std::to_string(r.UpperLeftCorner.Y) + ") to (" +
           std::to_string(r.LowerRightCorner.X) + ", " + std::to_string(r.LowerRightCorner.Y) + ")";
}
} // namespace test_support

// The view volume of a camera: six planes, a bounding box and the matrices they come from.
#pragma once

#include "AABBox3d.h"
#include "ETransformationState.h"
#include "Matrix4.h"
#include "Plane3d.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
//! Plane normals point out of the view volume: a point p with Normal . p + D > 0 lies outside.
struct SViewFrustum
{
    enum VFPLANES
    {
        VF_FAR_PLANE = 0,
        VF_NEAR_PLANE,
        VF_LEFT_PLANE,
        VF_RIGHT_PLANE,
        VF_BOTTOM_PLANE,
        VF_TOP_PLANE,
        VF_PLANE_COUNT
    };

    //! Matrices kept after view (0), world (1) and projection (2), which use the driver's numbers.
    enum E_FRUSTUM_MATRIX
    {
        //! Projection × view.
        EFM_VIEW_PROJECTION = video::ETS_PROJECTION + 1,
        //! The inverse of the view matrix.
        EFM_VIEW_INVERSE,
        //! View-projection × world.
        EFM_WORLD_VIEW_PROJECTION,
        EFM_COUNT
    };

    SViewFrustum() : CameraPosition(0, 0, 0) {}

    //! Matrix by index: a video::E_TRANSFORMATION_STATE of 0 to 2 or an E_FRUSTUM_MATRIX.
    core::matrix4& getTransform(u32 index) { return Matrices[index < EFM_COUNT ? index : 0]; }
    const core::matrix4& getTransform(u32 index) const { return Matrices[index < EFM_COUNT ? index : 0]; }

    //! Updates the matrices that depend on the changed one: a new view refreshes the view-projection
    //! and the inverse view; a new world the world-view-projection. The projection is taken up at the
    //! next view update.
    void setTransformState(video::E_TRANSFORMATION_STATE state)
    {
        switch (state)
        {
        case video::ETS_VIEW:
            Matrices[EFM_VIEW_PROJECTION].setbyproduct_nocheck(Matrices[video::ETS_PROJECTION],
                                                               Matrices[video::ETS_VIEW]);
            Matrices[EFM_VIEW_INVERSE] = Matrices[video::ETS_VIEW];
            if (!Matrices[EFM_VIEW_INVERSE].getDefinitelyIdentityMatrix())
                Matrices[EFM_VIEW_INVERSE].makeInverse();
            break;
        case video::ETS_WORLD:
            Matrices[EFM_WORLD_VIEW_PROJECTION].setbyproduct(Matrices[EFM_VIEW_PROJECTION], Matrices[video::ETS_WORLD]);
            break;
        default:
            break;
        }
    }

    //! The six planes from a view-projection matrix, each normalised and turned to face outwards.
    void setFrom(const core::matrix4& m)
    {
        setPlane(VF_FAR_PLANE, m[3] - m[2], m[7] - m[6], m[11] - m[10], m[15] - m[14]);
        setPlane(VF_NEAR_PLANE, m[2], m[6], m[10], m[14]);
        setPlane(VF_LEFT_PLANE, m[3] + m[0], m[7] + m[4], m[11] + m[8], m[15] + m[12]);
        setPlane(VF_RIGHT_PLANE, m[3] - m[0], m[7] - m[4], m[11] - m[8], m[15] - m[12]);
        setPlane(VF_BOTTOM_PLANE, m[3] + m[1], m[7] + m[5], m[11] + m[9], m[15] + m[13]);
        setPlane(VF_TOP_PLANE, m[3] - m[1], m[7] - m[5], m[11] - m[9], m[15] - m[13]);
    }

    // The corners of the far plane; a corner that does not exist is the origin.
    core::vector3df getFarLeftUp() const { return farCorner(VF_TOP_PLANE, VF_LEFT_PLANE); }
    core::vector3df getFarRightUp() const { return farCorner(VF_TOP_PLANE, VF_RIGHT_PLANE); }
    core::vector3df getFarLeftDown() const { return farCorner(VF_BOTTOM_PLANE, VF_LEFT_PLANE); }
    core::vector3df getFarRightDown() const { return farCorner(VF_BOTTOM_PLANE, VF_RIGHT_PLANE); }

    //! The box of the camera position and the four far corners.
    void recalculateBoundingBox()
    {
        BoundingBox.reset(CameraPosition);
        BoundingBox.addInternalPoint(getFarLeftUp());
        BoundingBox.addInternalPoint(getFarRightUp());
        BoundingBox.addInternalPoint(getFarLeftDown());
        BoundingBox.addInternalPoint(getFarRightDown());
    }

    const core::aabbox3df& getBoundingBox() const { return BoundingBox; }

    core::vector3df CameraPosition;
    //! Far, near, left, right, bottom, top.
    core::plane3df Planes[VF_PLANE_COUNT];
    core::aabbox3df BoundingBox;
    core::matrix4 Matrices[EFM_COUNT];

private:
    void setPlane(VFPLANES index, f32 nx, f32 ny, f32 nz, f32 d)
    {
        const core::vector3df normal(nx, ny, nz);
        f32 len = normal.getLength();
        if (len == 0.0f)
            len = 1.0f;
        Planes[index].Normal.set(-nx / len, -ny / len, -nz / len);
        Planes[index].D = -d / len;
    }

    core::vector3df farCorner(VFPLANES first, VFPLANES second) const
    {
        core::vector3df corner(0, 0, 0);
        Planes[VF_FAR_PLANE].getIntersectionWithPlanes(Planes[first], Planes[second], corner);
        return corner;
    }
};
} // namespace scene
} // namespace irr

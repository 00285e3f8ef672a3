// Interface of camera nodes: projection, view, target and view frustum.
#pragma once

#include "IEventReceiver.h"
#include "ISceneNode.h"
#include "SViewFrustum.h"

namespace irr
{
namespace scene
{
class ICameraSceneNode : public ISceneNode, public IEventReceiver
{
public:
    ICameraSceneNode(s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
                     const core::quaternion& rotation = core::quaternion(),
                     const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f))
        : ISceneNode(id, position, rotation, scale), m_isOrthogonal(false)
    {
    }

    //! Replaces the projection; field of view, aspect and clip values stay as they are.
    virtual void setProjectionMatrix(const core::matrix4& projection, bool isOrthogonal = false) = 0;
    virtual const core::matrix4& getProjectionMatrix() const = 0;
    virtual const core::matrix4& getViewMatrix() const = 0;

    //! Offers the event to the camera's animators that take events; true when one used it.
    bool OnEvent(const SEvent& event) override = 0;

    //! The look-at point in world space.
    virtual void setTarget(const core::vector3df& pos) = 0;
    virtual const core::vector3df& getTarget() const = 0;

    //! The node whose position the camera follows, or null.
    virtual const ISceneNode* getTargetNode() const = 0;
    virtual ISceneNode* getTargetNode() = 0;

    virtual void setUpVector(const core::vector3df& pos) = 0;
    virtual const core::vector3df& getUpVector() const = 0;

    virtual f32 getNearValue() const = 0;
    virtual f32 getFarValue() const = 0;
    virtual f32 getAspectRatio() const = 0;
    //! Radians; in orthogonal mode the half height of the view volume.
    virtual f32 getFOV() const = 0;

    virtual void setNearValue(f32 zn) = 0;
    virtual void setFarValue(f32 zf) = 0;
    virtual void setAspectRatio(f32 aspect) = 0;
    virtual void setFOV(f32 fovy) = 0;

    //! Valid after the camera's registration of the frame.
    virtual const SViewFrustum* getViewFrustum() const = 0;

    virtual void setInputReceiverEnabled(bool enabled) = 0;
    virtual bool isInputReceiverEnabled() const = 0;

    virtual bool isOrthogonal() const { return m_isOrthogonal; }

    //! The half height of the orthogonal view volume (the field-of-view value).
    virtual void setMAG(f32 mag) = 0;

    virtual void recalculateProjectionMatrix() = 0;

protected:
    bool m_isOrthogonal;
};
} // namespace scene
} // namespace irr

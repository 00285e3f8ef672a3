// The engine's camera: projection and look-at view, handed to the driver through its screen
// orientation, and the view frustum the scene manager culls against.
#pragma once

#include "ICameraSceneNode.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class CCameraSceneNode : public ICameraSceneNode
{
public:
    //! Without parent or scene manager; field of view 1.2566371, aspect 4/3, near 1, far 3000.
    CCameraSceneNode(s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
                     const core::vector3df& lookat = core::vector3df(0, 0, 100));

    //! Writes the node's attributes, then "Target", "UpVector", "Fovy", "Aspect", "ZNear", "ZFar".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;

    //! Reads them back except the aspect ratio, which follows the render target.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Rebuilds view and frustum; registers in the camera pass while the active camera.
    void OnRegisterSceneNode() override;

    //! Sends projection and view to the driver.
    void render(void* renderData) override;

    //! The frustum's bounding box.
    const core::aabbox3df& getBoundingBox() const override { return m_viewArea.getBoundingBox(); }

    ESCENE_NODE_TYPE getType() const override { return ESNT_CAMERA; }

    //! Takes the aspect ratio from the new manager's render target and rebuilds the matrices.
    void onChangedSceneManager() override;

    void setProjectionMatrix(const core::matrix4& projection, bool isOrthogonal = false) override;
    const core::matrix4& getProjectionMatrix() const override;
    const core::matrix4& getViewMatrix() const override;
    bool OnEvent(const SEvent& event) override;
    void setTarget(const core::vector3df& pos) override { m_target = pos; }
    const core::vector3df& getTarget() const override { return m_target; }
    const ISceneNode* getTargetNode() const override { return nullptr; }
    ISceneNode* getTargetNode() override { return nullptr; }
    void setUpVector(const core::vector3df& pos) override { m_upVector = pos; }
    const core::vector3df& getUpVector() const override { return m_upVector; }
    f32 getNearValue() const override { return m_zNear; }
    f32 getFarValue() const override { return m_zFar; }
    f32 getAspectRatio() const override { return m_aspect; }
    f32 getFOV() const override { return m_fovy; }
    void setNearValue(f32 zn) override { setProjectionValue(m_zNear, zn); }
    void setFarValue(f32 zf) override { setProjectionValue(m_zFar, zf); }
    void setAspectRatio(f32 aspect) override { setProjectionValue(m_aspect, aspect); }
    void setFOV(f32 fovy) override { setProjectionValue(m_fovy, fovy); }
    const SViewFrustum* getViewFrustum() const override { return &m_viewArea; }
    void setInputReceiverEnabled(bool enabled) override { m_inputReceiverEnabled = enabled; }
    bool isInputReceiverEnabled() const override { return m_inputReceiverEnabled; }
    void setMAG(f32 mag) override { setProjectionValue(m_fovy, mag); }
    void recalculateProjectionMatrix() override;

protected:
    //! Stores a projection parameter and rebuilds the projection.
    void setProjectionValue(f32& field, f32 value);

    //! The frustum's planes and box from the current view-projection.
    void recalculateViewArea();

    //! Render-target width / height of the manager's driver; 4/3 without one.
    f32 renderTargetAspect() const;

    //! The manager's driver, or null.
    video::IVideoDriver* getDriver() const;

    core::vector3df m_target;
    core::vector3df m_upVector;
    f32 m_fovy;
    f32 m_aspect;
    f32 m_zNear;
    f32 m_zFar;
    SViewFrustum m_viewArea;
    bool m_inputReceiverEnabled;
};
} // namespace scene
} // namespace irr

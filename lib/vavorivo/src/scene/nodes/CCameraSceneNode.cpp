// The camera node.
#include "scene/nodes/CCameraSceneNode.h"

#include "IAttributes.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

#include <cmath>

namespace irr
{
namespace scene
{
namespace
{
// Used when there is no driver, when the render target has zero height, and by every camera until
// it gets a scene manager.
const f32 DEFAULT_ASPECT = 4.0f / 3.0f;
} // namespace

CCameraSceneNode::CCameraSceneNode(s32 id, const core::vector3df& position, const core::vector3df& lookat)
    : ICameraSceneNode(id, position), m_target(lookat), m_upVector(0.0f, 1.0f, 0.0f), m_fovy(1.2566371f),
      m_aspect(DEFAULT_ASPECT), m_zNear(1.0f), m_zFar(3000.0f), m_inputReceiverEnabled(true)
{
    // No scene manager exists yet, so this projection gets no orientation transform;
    // onChangedSceneManager rebuilds it once a driver is known.
    recalculateProjectionMatrix();
}

video::IVideoDriver* CCameraSceneNode::getDriver() const
{
    return m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
}

f32 CCameraSceneNode::renderTargetAspect() const
{
    video::IVideoDriver* driver = getDriver();
    if (!driver)
        return DEFAULT_ASPECT;
    const core::dimension2di& size = driver->getCurrentRenderTargetSize();
    // An empty render target has no aspect; keep the default rather than divide by zero.
    if (size.Height == 0)
        return DEFAULT_ASPECT;
    // A 1920 x 1080 target gives 1920 / 1080 = 1.777.
    return static_cast<f32>(size.Width) / static_cast<f32>(size.Height);
}

void CCameraSceneNode::onChangedSceneManager()
{
    // The order matters: the projection needs the new aspect, and the frustum is taken from the
    // view-projection, so it comes last.
    m_aspect = renderTargetAspect();
    recalculateProjectionMatrix();
    recalculateViewArea();
}

void CCameraSceneNode::setProjectionMatrix(const core::matrix4& projection, bool isOrthogonal)
{
    // The matrix is stored as given, with no orientation transform, and the fov, aspect and clip
    // fields are not updated; any later setter or recalculateProjectionMatrix replaces it.
    m_isOrthogonal = isOrthogonal;
    m_viewArea.getTransform(video::ETS_PROJECTION) = projection;
    m_viewArea.setTransformState(video::ETS_PROJECTION);
}

const core::matrix4& CCameraSceneNode::getProjectionMatrix() const
{
    return m_viewArea.getTransform(video::ETS_PROJECTION);
}

const core::matrix4& CCameraSceneNode::getViewMatrix() const
{
    return m_viewArea.getTransform(video::ETS_VIEW);
}

bool CCameraSceneNode::OnEvent(const SEvent& event)
{
    // A disabled camera returns false without offering the event to any animator.
    if (!m_inputReceiverEnabled)
        return false;
    for (ISceneNodeAnimatorList::Iterator it = m_animators.begin(); it != m_animators.end(); ++it)
        if ((*it)->isEventReceiverEnabled() && (*it)->OnEvent(event))
            return true;
    return false;
}

void CCameraSceneNode::setProjectionValue(f32& field, f32 value)
{
    // Only the projection is rebuilt here; the frustum catches up at the next registration.
    field = value;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::recalculateProjectionMatrix()
{
    core::matrix4& projection = m_viewArea.getTransform(video::ETS_PROJECTION);
    if (isOrthogonal())
        projection.buildProjectionMatrixOrthoLH(2.0f * m_fovy * m_aspect, 2.0f * m_fovy, m_zNear, m_zFar);
    else
        projection.buildProjectionMatrixPerspectiveFovLH(m_fovy, m_aspect, m_zNear, m_zFar);

    // The projection is adapted to the driver's screen orientation after it is built; without a
    // driver it stays untransformed.
    if (video::IVideoDriver* driver = getDriver())
        driver->Orientation3DProjectionTransform(projection.pointer(), driver->getOrientation3D());
    m_viewArea.setTransformState(video::ETS_PROJECTION);
}

void CCameraSceneNode::OnRegisterSceneNode()
{
    if (!m_isVisible)
        return;

    const core::vector3df position = getAbsolutePosition();
    core::vector3df zAxis = m_target - position;
    zAxis.normalize();
    core::vector3df up = m_upVector;
    up.normalize();

    // Looking along the up vector: tilt the up vector so that the cross products stay defined.
    const f32 dp = std::fabs(zAxis.dotProduct(up));
    // If the view direction is parallel to the up vector their cross product is zero. Looking
    // straight up, zAxis (0,1,0) and up (0,1,0) become up (0.5,1,0), which gives xAxis (0,0,-1).
    if (core::equals(dp, 1.0f))
        up.X += 0.5f;

    core::vector3df xAxis = zAxis.crossProduct(up);
    xAxis.normalize();
    const core::vector3df yAxis = xAxis.crossProduct(zAxis);

    // Look-at matrix: the axes in the columns, the position moved into camera space.
    core::matrix4& view = m_viewArea.getTransform(video::ETS_VIEW);
    f32* m = view.pointer();
    const core::vector3df axes[3] = {xAxis, yAxis, zAxis};
    for (u32 a = 0; a < 3; ++a)
    {
        m[a] = axes[a].X;
        m[4 + a] = axes[a].Y;
        m[8 + a] = axes[a].Z;
        // A camera at (0,0,-10) looking at the origin has zAxis (0,0,1), so m[14] = 10 and the
        // origin lands 10 units in front of it.
        m[12 + a] = -axes[a].dotProduct(position);
    }
    m[3] = m[7] = m[11] = 0.0f;
    m[15] = 1.0f;

    if (video::IVideoDriver* driver = getDriver())
        driver->Orientation3DViewTransform(view.pointer(), driver->getOrientation3D());

    m_viewArea.setTransformState(video::ETS_VIEW);
    // The frustum must follow the new view before the manager culls against it this frame.
    recalculateViewArea();

    // Only the active camera is registered for the camera pass; any other camera still rebuilds
    // its matrices and registers its children.
    if (m_sceneManager && m_sceneManager->getActiveCamera() == this)
        m_sceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_CAMERA, nullptr, SCENE_NODE_OWN_LAYER);

    ISceneNode::OnRegisterSceneNode();
}

void CCameraSceneNode::render(void* /*renderData*/)
{
    video::IVideoDriver* driver = getDriver();
    if (!driver)
        return;
    // These are the matrices built during registration; render computes nothing.
    driver->setTransform(video::ETS_PROJECTION, getProjectionMatrix());
    driver->setTransform(video::ETS_VIEW, getViewMatrix());
}

void CCameraSceneNode::recalculateViewArea()
{
    m_viewArea.CameraPosition = getAbsolutePosition();
    // The frustum planes are extracted from the combined view-projection and its bounding box is
    // rebuilt from them.
    m_viewArea.setFrom(m_viewArea.getTransform(SViewFrustum::EFM_VIEW_PROJECTION));
    m_viewArea.recalculateBoundingBox();
}

void CCameraSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    if (!out)
        return;
    out->addVector3d("Target", m_target);
    out->addVector3d("UpVector", m_upVector);
    out->addFloat("Fovy", m_fovy);
    out->addFloat("Aspect", m_aspect);
    out->addFloat("ZNear", m_zNear);
    out->addFloat("ZFar", m_zFar);
}

void CCameraSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    ISceneNode::deserializeAttributes(in, options);
    if (!in)
        return;
    m_target = in->getAttributeAsVector3d("Target");
    m_upVector = in->getAttributeAsVector3d("UpVector");
    m_fovy = in->getAttributeAsFloat("Fovy");
    // The stored "Aspect" is ignored; without a driver the camera gets 4/3.
    m_aspect = renderTargetAspect();
    m_zNear = in->getAttributeAsFloat("ZNear");
    m_zFar = in->getAttributeAsFloat("ZFar");
    // The fields were assigned directly rather than through the setters, so both projection and
    // frustum are rebuilt here.
    recalculateProjectionMatrix();
    recalculateViewArea();
}
} // namespace scene
} // namespace irr

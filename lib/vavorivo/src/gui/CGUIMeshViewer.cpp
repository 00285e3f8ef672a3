/*
 * Draws a one-pixel sunken frame around the element and, inside it, the current animation frame of
 * the held mesh, then the child elements on top. draw works out the inner rectangle clipped to the
 * element's clipping rectangle and passes it to drawMesh. drawMesh confines the driver's view port
 * to that rectangle, draws every mesh buffer of the chosen frame as triangles, and then puts the
 * old view port back. setMesh and the destructor manage the viewer's reference to the mesh.
 */
#include "gui/CGUIMeshViewer.h"

#include "IAnimatedMesh.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IVideoDriver.h"
#include "Matrix4.h"
#include "OsServices.h"
#include "gui/GUIHeldReference.h"

namespace irr
{
namespace gui
{
CGUIMeshViewer::CGUIMeshViewer(IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                               const core::rect<s32>& rectangle)
    : IGUIMeshViewer(environment, parent, id, rectangle), m_mesh(nullptr)
{
}

CGUIMeshViewer::~CGUIMeshViewer()
{
    // Releases the mesh the viewer last held through setMesh; m_mesh is nullptr when no mesh was
    // ever set.
    if (m_mesh)
        m_mesh->drop();
}

void CGUIMeshViewer::setMesh(scene::IAnimatedMesh* mesh)
{
    // m_mesh is replaced through holdReference, and the destructor drops whatever it holds at the
    // end.
    holdReference(m_mesh, mesh);
}

void CGUIMeshViewer::draw()
{
    // A hidden viewer draws neither itself nor its children.
    if (!isVisible())
        return;

    IGUISkin* skin = m_environment->getSkin();
    video::IVideoDriver* driver = m_environment->getVideoDriver();
    const core::rect<s32>& a = m_absoluteRect;
    const core::rect<s32>& clip = m_absoluteClippingRect;

    // The inner rectangle, clipped; an axis left empty collapses onto its lower-right edge.
    core::rect<s32> view(a.UpperLeftCorner.X + 1, a.UpperLeftCorner.Y + 1, a.LowerRightCorner.X - 1,
                         a.LowerRightCorner.Y - 1);
    // Intersects the one-pixel inset with the clipping rectangle, one edge at a time: a =
    // (10,10,110,60) gives (11,11,109,59), and a clip of (0,0,50,100) cuts that to (11,11,50,59).
    view.UpperLeftCorner.X = core::max_(view.UpperLeftCorner.X, clip.UpperLeftCorner.X);
    view.UpperLeftCorner.Y = core::max_(view.UpperLeftCorner.Y, clip.UpperLeftCorner.Y);
    view.LowerRightCorner.X = core::min_(view.LowerRightCorner.X, clip.LowerRightCorner.X);
    view.LowerRightCorner.Y = core::min_(view.LowerRightCorner.Y, clip.LowerRightCorner.Y);
    // If the clip's right edge is 5, the view spans 11..5; the left edge moves to 5, so the width
    // becomes zero rather than negative.
    if (view.LowerRightCorner.X < view.UpperLeftCorner.X)
        view.UpperLeftCorner.X = view.LowerRightCorner.X;
    if (view.LowerRightCorner.Y < view.UpperLeftCorner.Y)
        view.UpperLeftCorner.Y = view.LowerRightCorner.Y;

    if (skin)
    {
        // The frame is drawn with shadow on the top and left strips and highlight on the right and
        // bottom strips, each one pixel wide, which makes the area look sunken.
        const s32 L = a.UpperLeftCorner.X, T = a.UpperLeftCorner.Y;
        const s32 R = a.LowerRightCorner.X, B = a.LowerRightCorner.Y;
        const video::SColor shadow = skin->getColor(EGUI_DEFAULT_COLOR_3D_SHADOW);
        const video::SColor highlight = skin->getColor(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT);
        skin->draw2DRectangle(this, shadow, core::rect<s32>(L, T, R, T + 1), &clip);
        skin->draw2DRectangle(this, shadow, core::rect<s32>(L, T, L + 1, B), &clip);
        skin->draw2DRectangle(this, highlight, core::rect<s32>(R - 1, T, R, B), &clip);
        skin->draw2DRectangle(this, highlight, core::rect<s32>(L, B - 1, R, B), &clip);
    }

    // The frame does not depend on the mesh; the mesh is drawn only when both a mesh and a driver
    // exist.
    if (m_mesh && driver)
        drawMesh(driver, view);

    // The children are drawn after the mesh, so they appear over it.
    IGUIElement::draw();
}

void CGUIMeshViewer::drawMesh(video::IVideoDriver* driver, const core::rect<s32>& area)
{
    // The view port is saved so it can be restored at the end; otherwise later GUI drawing would
    // stay confined to this area.
    const core::rect<s32> saved = driver->getViewPort();
    driver->setViewPort(area);
    // An identity world transform draws the mesh in its own coordinates; view and projection are
    // left as they are.
    driver->setTransform(video::ETS_WORLD, core::matrix4());
    driver->setMaterial(m_material);

    // One frame every 20 ms, looping.
    const u32 frames = m_mesh->getFrameCount();
    // At 1000 ms with 20 frames: 1000 / 20 = 50, and 50 % 20 gives frame 10. A mesh with no frames
    // uses frame 0, which avoids a modulo by zero.
    const u32 frame = frames ? (os::Timer::getTime() / 20) % frames : 0;
    // If no mesh comes back for the frame, nothing is drawn, but the view port is still restored
    // below.
    if (scene::IMesh* mesh = m_mesh->getMesh(static_cast<s32>(frame), 255, -1, -1))
    {
        for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        {
            const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
            // Null buffers are skipped; the others are drawn in index order.
            if (!buffer)
                continue;
            // Every three indices make one triangle, so 36 indices give 12 primitives.
            driver->drawVertexPrimitiveList(buffer->getVertices(), buffer->getIndices(),
                                            buffer->getVertexIndexStart(), buffer->getVertexIndexEnd(),
                                            buffer->getIndexCount() / 3, buffer->getVertexType(),
                                            scene::EPT_TRIANGLES, buffer->getIndexType(), nullptr);
        }
    }
    driver->setViewPort(saved);
}
} // namespace gui
} // namespace irr

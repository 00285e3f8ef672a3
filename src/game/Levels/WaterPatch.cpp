/*
 * Holds one water model per patch: Init loads and attaches it, and SetWaterMesh copies the mesh's
 * vertex colours as a fixed base. SetWaterColor and SetUnderWater then recolour it and switch its
 * material from that base, using the play state's location tables in play and fixed menu values
 * when there is no play state. Update swaps the animated texture frame into material 0, and
 * SetWaterUV scrolls the first buffer's coordinates. GetYPosition tests a vertical line through a
 * point against a triangle selector built on the water mesh for that call only, then refines the
 * hit height in double precision.
 */
#include "Levels/WaterPatch.h"

#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ITriangleSelector.h"
#include "IVideoDriver.h"
#include "Levels/IWorldPlayState.h"
#include "Rendering/MeshTexCoords.h"
#include "S3DVertexComponentArrays.h"
#include "collada/CColladaMeshSceneNode.h"
#include "collada/IColladaMesh.h"
#include "data/WorldTables.h"

#include <algorithm>
#include <cmath>

namespace
{

//! 1 for the additive water renderer, 0 for the modulating one, by (location * 3 + spot) * 2 + side
//! (0 above the surface, 1 below).
const unsigned char WATERCOLOR_BLEND_ADD[LOCATION_COUNT * SPOTS_PER_LOCATION * 2] = {
    0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};

//! The menu background's water colour and the share of the model's own colour kept over it.
const float kMenuColor[3] = {9.f, 92.f, 110.f};
// The menu blend keeps 90% of the model's colour: a base red of 200 becomes 9 + 0.9 × (200 − 9) =
// 180.9, which is stored as 180.
const float kMenuKeep = 0.9f;

const int kDefaultWaterFrames = 30;
// Tolerance per axis for treating a point as the origin in GetYPosition.
const float kNearZero = 0.000001f;
// Half the length of the vertical test line: the surface must lie within 10000 units above or
// below the point to be found.
const float kRayHalfLength = 10000.f;

//! The index of the current location and spot in the water tables, or -1 without a play state or
//! for indices out of range.
int WaterTableIndex(const IWorldPlayState* play)
{
    if (!play)
        return -1;
    const int location = play->GetLocationIndex();
    const int spot = play->GetSpotIndex();
    // For example, location 1 and spot 2 give 1 × SPOTS_PER_LOCATION + 2; a negative or too large
    // index of either kind gives -1 instead of reading past the tables.
    if (location < 0 || location >= LOCATION_COUNT || spot < 0 || spot >= SPOTS_PER_LOCATION)
        return -1;
    return location * SPOTS_PER_LOCATION + spot;
}

//! The first mesh buffer of the water node, or null.
irr::scene::IMeshBuffer* FirstBuffer(irr::scene::CColladaMeshSceneNode* node)
{
    irr::scene::IMesh* mesh = node ? node->getMesh() : nullptr;
    return mesh && mesh->getMeshBufferCount() > 0 ? mesh->getMeshBuffer(0) : nullptr;
}

irr::u32 Channel(float value)
{
    // Clamps to 0..255 before the cast, which truncates: 300 gives 255, -4 gives 0, 12.7 gives 12.
    return static_cast<irr::u32>(std::min(255.f, std::max(0.f, value)));
}

//! from + keep * (base - from) per colour channel; the base's alpha.
irr::video::SColor Blend(const float from[3], float keep, irr::video::SColor base)
{
    return irr::video::SColor(base.getAlpha(), Channel(from[0] + keep * (float(base.getRed()) - from[0])),
                              Channel(from[1] + keep * (float(base.getGreen()) - from[1])),
                              Channel(from[2] + keep * (float(base.getBlue()) - from[2])));
}

//! A hit on a line 20000 units long carries the rounding of that length (about 0.001): the height
//! is taken again, in double precision, from the hit triangle's plane at the asked x and z.
void RefineOnTriangle(const irr::core::triangle3df& triangle, const irr::core::vector3d<float>& asked,
                      irr::core::vector3d<float>& hit)
{
    const double ax = triangle.pointA.X, ay = triangle.pointA.Y, az = triangle.pointA.Z;
    const double ux = triangle.pointB.X - ax, uy = triangle.pointB.Y - ay, uz = triangle.pointB.Z - az;
    const double vx = triangle.pointC.X - ax, vy = triangle.pointC.Y - ay, vz = triangle.pointC.Z - az;
    // n = (B − A) × (C − A) is the normal of the triangle's plane, n · (p − A) = 0.
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    // A zero length means the three points lie on one line, so there is no plane to solve.
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A steep triangle gives no better height than the hit itself.
    if (length == 0.0 || std::fabs(ny) < 0.01 * length)
        return;
    // Solves the plane equation for y at the asked x and z; the check above keeps ny well away
    // from zero.
    const double y = ay - (nx * (asked.X - ax) + nz * (asked.Z - az)) / ny;
    hit.set(asked.X, static_cast<float>(y), asked.Z);
}

} // namespace

WaterPatch::WaterPatch() : m_currentDirection(0.f), m_root(nullptr), m_waterMesh(nullptr) {}

WaterPatch::~WaterPatch()
{
    m_baseColors.clear();
    if (m_root)
    {
        // The root leaves the scene graph before it is dropped, so the loaded nodes go with the
        // patch.
        m_root->remove();
        m_root->drop();
        m_root = nullptr;
    }
    m_waterMesh = nullptr;
}

void WaterPatch::Init(const char* sceneFile)
{
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    // A second Init is ignored while a root is loaded, so each patch attaches at most one water
    // model.
    if (!scene || m_root)
        return;
    m_root = scene->loadColladaScene(sceneFile);
    if (!m_root)
        return;
    // The search starts at the loaded root. A node that is not a CColladaMeshSceneNode casts to
    // null, which leaves the patch meshless and with no base colours.
    irr::scene::ISceneNode* meshNode = scene->getSceneNodeFromType(irr::collada::ESNT_COLLADA_MESH, m_root);
    SetWaterMesh(dynamic_cast<irr::scene::CColladaMeshSceneNode*>(meshNode));
    // The loaded scene is attached whether or not a mesh node was found.
    scene->getRootSceneNode()->addChild(m_root);
    if (m_waterMesh)
        m_waterMesh->setMaterialFlag(irr::video::EMF_LIGHTING, false);
}

void WaterPatch::SetWaterMesh(irr::scene::CColladaMeshSceneNode* node)
{
    m_waterMesh = node;
    // Colours of a previous mesh are dropped first. A node without a buffer or without a colour
    // stream leaves the list empty, and SetWaterColor then writes no vertex.
    m_baseColors.clear();
    irr::scene::IMeshBuffer* buffer = FirstBuffer(node);
    if (!buffer)
        return;
    irr::video::S3DVertexComponentArrays interleaved;
    irr::video::S3DVertexComponentArrays::SAccessor<irr::video::SColor> colors;
    const irr::u32 count = buffer->getVertexCount();
    if (count == 0 || VertexStreamsOf(buffer, interleaved)->getColor0Accessor(colors) != 0)
        return;
    // Every recolouring blends from these copies, not from the colours last written, so switching
    // above and below any number of times gives the same result.
    m_baseColors.reallocate(count);
    for (irr::u32 i = 0; i < count; ++i)
        m_baseColors.push_back(colors[i]);
}

void WaterPatch::SetTextureAnimation(const char* baseName, irr::core::array<unsigned int> durations)
{
    m_textureAnimation.Init(baseName, durations, m_root);
}

void WaterPatch::SetTextureAnimation()
{
    irr::core::array<unsigned int> durations;
    // One duration of 1 ms for each of the 30 frames.
    for (int i = 0; i < kDefaultWaterFrames; ++i)
        durations.push_back(1);
    SetTextureAnimation("Water_0", durations);
}

void WaterPatch::StartAnim()
{
    m_textureAnimation.Start(0);
}

void WaterPatch::Update(unsigned int dtMs)
{
    // The animation advances even without a mesh; only the texture swap needs one.
    m_textureAnimation.Update(dtMs);
    if (!m_waterMesh)
        return;
    irr::video::SMaterial& material = m_waterMesh->getMaterial(0);
    irr::video::ITexture* frame = m_textureAnimation.GetCurrentFrame();
    // The material takes its own reference on the new frame and lets the old one go.
    if (frame != material.getTexture(0))
        material.setTexture(0, frame);
}

void WaterPatch::SetWaterUV(float du, float dv)
{
    ScrollTexCoords(FirstBuffer(m_waterMesh), du, dv);
}

void WaterPatch::SetWaterColor(bool underWater)
{
    irr::scene::IMeshBuffer* buffer = FirstBuffer(m_waterMesh);
    if (!buffer)
        return;
    irr::video::S3DVertexComponentArrays interleaved;
    irr::video::S3DVertexComponentArrays::SAccessor<irr::video::SColor> colors;
    if (VertexStreamsOf(buffer, interleaved)->getColor0Accessor(colors) != 0)
        return;

    const IWorldPlayState* play = IWorldPlayState::Get();
    const LevelInfo* location = play ? play->GetLocation() : nullptr;
    const int index = WaterTableIndex(play);
    // In play, an unknown location or an out-of-range index leaves the colours as they are;
    // without a play state the menu colour is used instead.
    if (play && (!location || index < 0))
        return;

    // Only vertices that have a stored base colour are written, so any extra vertices in the
    // buffer keep their colours.
    const irr::u32 count = std::min(buffer->getVertexCount(), m_baseColors.size());
    for (irr::u32 i = 0; i < count; ++i)
    {
        const irr::video::SColor base = m_baseColors[i];
        if (!play)
        {
            colors[i] = Blend(kMenuColor, kMenuKeep, base);
        }
        else if (underWater)
        {
            // Below the surface the location's colour replaces the RGB outright; only the model's
            // alpha stays.
            const irr::video::SColor below = location->waterColourBelow;
            colors[i] = irr::video::SColor(base.getAlpha(), below.getRed(), below.getGreen(), below.getBlue());
        }
        else
        {
            const irr::video::SColor above = location->waterColourAbove;
            const float from[3] = {float(above.getRed()), float(above.getGreen()), float(above.getBlue())};
            // With keep = 1 − share the result is base + share × (above − base): a share of 0.25,
            // an above red of 100 and a base red of 200 give 175. The share is clamped to 0..1
            // first.
            const float share = std::min(1.f, std::max(0.f, WATER_COLOR_BLEND_PERCENTAGE[index]));
            colors[i] = Blend(from, 1.f - share, base);
        }
    }
    // Marks the vertices as changed so that the driver takes the new colours.
    buffer->setDirty(irr::scene::EBT_VERTEX);
}

void WaterPatch::SetUnderWater(bool underWater)
{
    if (!m_waterMesh)
        return;
    const IWorldPlayState* play = IWorldPlayState::Get();
    const int index = WaterTableIndex(play);
    // The menu and any unknown location use the additive material; otherwise the table entry for
    // this spot and side picks it.
    const bool additive = !play || index < 0 || WATERCOLOR_BLEND_ADD[index * 2 + (underWater ? 1 : 0)] != 0;
    m_waterMesh->setMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(
        additive ? AnglecrestGame::m_customMaterialType_WaterAdd : AnglecrestGame::m_customMaterialType_WaterMod));
    // Back faces are culled above the surface and front faces below it, so the view from below
    // sees the surface's underside; fog is on only below.
    m_waterMesh->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, !underWater);
    m_waterMesh->setMaterialFlag(irr::video::EMF_FRONT_FACE_CULLING, underWater);
    m_waterMesh->setMaterialFlag(irr::video::EMF_FOG_ENABLE, underWater);
    // Colours change here only in play; outside play they stay as they are until SetWaterColor is
    // called directly.
    if (play)
        SetWaterColor(underWater);
}

bool WaterPatch::GetYPosition(irr::core::vector3d<float>& point)
{
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    const bool atOrigin =
        std::fabs(point.X) < kNearZero && std::fabs(point.Y) < kNearZero && std::fabs(point.Z) < kNearZero;
    // A meshless patch, a missing scene, or a point within 0.000001 of the origin on every axis
    // gets y = 0 and true, with no test made.
    if (!m_waterMesh || !scene || atOrigin)
    {
        point.Y = 0.f;
        return true;
    }

    irr::scene::IMesh* mesh = m_waterMesh->getMesh();
    irr::scene::IColladaMesh* colladaMesh = dynamic_cast<irr::scene::IColladaMesh*>(mesh);
    // The mesh's buffer is prepared for drawing before the selector reads its triangles, and is
    // released again after the test.
    if (colladaMesh)
        colladaMesh->onPrepareBufferForRendering(irr::scene::IColladaMesh::EPBS_DRAW, CVavorivo::s_driver, 0);
    irr::scene::ITriangleSelector* selector = scene->createTriangleSelector(mesh, m_waterMesh);

    // Looking down from above the surface, up from below it.
    const IWorldPlayState* play = IWorldPlayState::Get();
    const float toward = play && play->IsUnderWater() ? 1.f : -1.f;
    // Above water, a point at y = 50 gives a line from y = 10050 down to y = −9950.
    const irr::core::line3df ray(point.X, point.Y - toward * kRayHalfLength, point.Z, point.X,
                                 point.Y + toward * kRayHalfLength, point.Z);
    irr::core::triangle3df triangle;
    // The asked position is kept because the collision test writes its hit into point.
    const irr::core::vector3d<float> asked = point;
    const bool found = selector && scene->getSceneCollisionManager()->getCollisionPoint(ray, selector, point, triangle);
    if (found)
        RefineOnTriangle(triangle, asked, point);

    if (colladaMesh)
        colladaMesh->releaseProcessBuffer(CVavorivo::s_driver, 0);
    if (selector)
        selector->drop();
    return found;
}

void WaterPatch::SetVisible(bool visible)
{
    // Hides or shows the whole loaded scene, not just the water mesh.
    if (m_root)
        m_root->setVisible(visible);
}

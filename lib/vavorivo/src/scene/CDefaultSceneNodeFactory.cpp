// The scene manager's own node factory.
#include "scene/CDefaultSceneNodeFactory.h"

#include "IAnimatedMeshSceneNode.h"
#include "IBillboardSceneNode.h"
#include "ICameraSceneNode.h"
#include "IDummyTransformationSceneNode.h"
#include "ILightSceneNode.h"
#include "IMeshSceneNode.h"
#include "IParticleSystemSceneNode.h"
#include "ITerrainSceneNode.h"
#include "ITextSceneNode.h"
#include "ISceneManager.h"

namespace irr
{
namespace scene
{
namespace
{
// Transform defaults shared by the add calls below: no offset, no rotation, scale 1 on every axis,
// and id -1.
const core::vector3df ORIGIN(0.f, 0.f, 0.f);
const core::vector3df NO_ROTATION(0.f, 0.f, 0.f);
const core::vector3df UNIT_SCALE(1.f, 1.f, 1.f);
const s32 NO_ID = -1;
} // namespace

// Keeps the manager pointer and fills the table that the name lookup and the index getters walk.
// The row order below is the order the getters report, so index 0 is the cube and index 17 is the
// FPS camera.
CDefaultSceneNodeFactory::CDefaultSceneNodeFactory(ISceneManager* mgr) : m_manager(mgr)
{
    // Each name literal is copied into a core::stringc when its pair is built, so the table holds
    // its own strings.
    static const struct
    {
        ESCENE_NODE_TYPE type;
        const c8* name;
    } rows[] = {{ESNT_CUBE, "cube"},
                {ESNT_SPHERE, "sphere"},
                {ESNT_TEXT, "text"},
                {ESNT_WATER_SURFACE, "waterSurface"},
                {ESNT_TERRAIN, "terrain"},
                {ESNT_SKY_BOX, "skyBox"},
                {ESNT_SHADOW_VOLUME, "shadowVolume"},
                {ESNT_OCT_TREE, "octTree"},
                {ESNT_MESH, "mesh"},
                {ESNT_LIGHT, "light"},
                {ESNT_EMPTY, "empty"},
                {ESNT_DUMMY_TRANSFORMATION, "dummyTransformation"},
                {ESNT_CAMERA, "camera"},
                {ESNT_BILLBOARD, "billBoard"},
                {ESNT_ANIMATED_MESH, "animatedMesh"},
                {ESNT_PARTICLE_SYSTEM, "particleSystem"},
                {ESNT_CAMERA_MAYA, "cameraMaya"},
                {ESNT_CAMERA_FPS, "cameraFPS"}};

    // Eighteen rows are pushed, so the type count is 18. That includes shadowVolume, which
    // addSceneNode answers with null.
    for (const auto& row : rows)
        m_supportedSceneNodeTypes.push_back(SSceneNodeTypePair(row.type, row.name));
}

// Each case hands fixed defaults to the manager's matching add call and returns whatever that call
// gives, null included. The node's settings are meant to be overwritten afterwards.
ISceneNode* CDefaultSceneNodeFactory::addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent)
{
    // Without a manager no type can be made, so every call gives null.
    if (!m_manager)
        return nullptr;

    switch (type)
    {
    case ESNT_CUBE:
        // Cube of size 10 at the origin.
        return m_manager->addCubeSceneNode(10.0f, parent, NO_ID, ORIGIN, NO_ROTATION, UNIT_SCALE);
    case ESNT_SPHERE:
        // Sphere of radius 5 with 16 as its segment count.
        return m_manager->addSphereSceneNode(5.0f, 16, parent, NO_ID, ORIGIN, NO_ROTATION, UNIT_SCALE);
    case ESNT_WATER_SURFACE:
        return m_manager->addWaterSurfaceSceneNode(nullptr, 2.0f, 300.0f, 10.0f, parent, NO_ID, ORIGIN, NO_ROTATION,
                                                   UNIT_SCALE);
    case ESNT_SKY_BOX:
        // All six texture arguments are null.
        return m_manager->addSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, parent, NO_ID);
    case ESNT_OCT_TREE:
        // The cast picks the IMesh* overload, which a bare nullptr could not select.
        return m_manager->addOctTreeSceneNode(static_cast<IMesh*>(nullptr), parent, NO_ID, 128, true);
    case ESNT_MESH:
        return m_manager->addMeshSceneNode(nullptr, parent, NO_ID, ORIGIN, NO_ROTATION, UNIT_SCALE, true);
    case ESNT_LIGHT:
        return m_manager->addLightSceneNode(parent, ORIGIN, video::SColorf(1.0f, 1.0f, 1.0f, 1.0f), 100.0f, NO_ID);
    case ESNT_EMPTY:
        return m_manager->addEmptySceneNode(parent, NO_ID);
    case ESNT_DUMMY_TRANSFORMATION:
        return m_manager->addDummyTransformationSceneNode(parent, NO_ID);
    case ESNT_CAMERA:
        // The camera sits at the origin; (0, 0, 100) is passed as its second vector.
        return m_manager->addCameraSceneNode(parent, ORIGIN, core::vector3df(0.f, 0.f, 100.f), NO_ID);
    case ESNT_CAMERA_MAYA:
        return m_manager->addCameraSceneNodeMaya(parent, -1500.0f, 200.0f, 1500.0f, NO_ID);
    case ESNT_CAMERA_FPS:
        return m_manager->addCameraSceneNodeFPS(parent, 100.0f, 500.0f, NO_ID, nullptr, 0, false, 0.0f);

    case ESNT_ANIMATED_MESH:
        return m_manager->addAnimatedMeshSceneNode(nullptr, parent, NO_ID, ORIGIN, NO_ROTATION, UNIT_SCALE, true);
    case ESNT_BILLBOARD:
        return m_manager->addBillboardSceneNode(parent, core::dimension2df(10.0f, 10.0f), ORIGIN, NO_ID,
                                                video::SColor(0xFFFFFFFF), video::SColor(0xFFFFFFFF));

    case ESNT_PARTICLE_SYSTEM:
        return m_manager->addParticleSystemSceneNode(true, parent, NO_ID, ORIGIN, NO_ROTATION, UNIT_SCALE);

    // Without a font no text node is made.
    case ESNT_TEXT:
        return m_manager->addTextSceneNode(nullptr, L"example", video::SColor(0x64FFFFFF), parent, ORIGIN, NO_ID);

    case ESNT_TERRAIN:
        // The cast picks the io::IReadFile* overload; the file is null.
        return m_manager->addTerrainSceneNode(static_cast<io::IReadFile*>(nullptr), parent, NO_ID, ORIGIN, NO_ROTATION,
                                              UNIT_SCALE, video::SColor(255, 255, 255, 255), 4, ETPS_17, 0, true);

    // Listed for its name only.
    case ESNT_SHADOW_VOLUME:
    // ESNT_UNKNOWN lands here as well, which is what a name lookup with no match produces.
    default:
        return nullptr;
    }
}

// Scans the table and compares each stored stringc with typeName. If no name matches, the type
// stays ESNT_UNKNOWN, and the call falls to the default case and returns null.
ISceneNode* CDefaultSceneNodeFactory::addSceneNode(const c8* typeName, ISceneNode* parent)
{
    ESCENE_NODE_TYPE type = ESNT_UNKNOWN;
    // Each name appears once in the table, so the first match is the only match.
    for (u32 i = 0; i < m_supportedSceneNodeTypes.size(); ++i)
    {
        if (m_supportedSceneNodeTypes[i].TypeName == typeName)
        {
            type = m_supportedSceneNodeTypes[i].Type;
            break;
        }
    }
    return addSceneNode(type, parent);
}

u32 CDefaultSceneNodeFactory::getCreatableSceneNodeTypeCount() const
{
    return m_supportedSceneNodeTypes.size();
}

ESCENE_NODE_TYPE CDefaultSceneNodeFactory::getCreateableSceneNodeType(u32 idx) const
{
    // Returns ESNT_UNKNOWN when idx is out of range; for example idx 18 with 18 rows.
    return idx < m_supportedSceneNodeTypes.size() ? m_supportedSceneNodeTypes[idx].Type : ESNT_UNKNOWN;
}

const c8* CDefaultSceneNodeFactory::getCreateableSceneNodeTypeName(u32 idx) const
{
    // The pointer refers to the table's own string. Only the constructor fills the table, so the
    // pointer stays valid while the factory lives.
    return idx < m_supportedSceneNodeTypes.size() ? m_supportedSceneNodeTypes[idx].TypeName.c_str() : nullptr;
}

const c8* CDefaultSceneNodeFactory::getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const
{
    // Linear scan by type code. A type with no row, such as ESNT_UNKNOWN, gives null.
    for (u32 i = 0; i < m_supportedSceneNodeTypes.size(); ++i)
        if (m_supportedSceneNodeTypes[i].Type == type)
            return m_supportedSceneNodeTypes[i].TypeName.c_str();
    return nullptr;
}
} // namespace scene
} // namespace irr

// The scene manager's life cycle, factories, lookups, meshes and its own attributes.
#include "scene/CSceneManager.h"

#include "ICameraSceneNode.h"
#include "ICursorControl.h"
#include "IFileSystem.h"
#include "IGUIEnvironment.h"
#include "IMeshLoader.h"
#include "IReadFile.h"
#include "ISceneCollisionManager.h"
#include "ISceneNodeAnimatorFactory.h"
#include "ISceneNodeFactory.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SAnimatedMesh.h"
#include "io/CAttributes.h"
#include "scene/CDefaultSceneNodeFactory.h"
#include "scene/CGeometryCreator.h"
#include "scene/CMeshCache.h"
#include "scene/SceneRegistry.h"

namespace irr
{
namespace scene
{
namespace
{
// Grabs the object only when it is not null, for the constructor's optional references.
template <class T> void grabIfSet(T* object)
{
    if (object)
        object->grab();
}

// Releases the reference if one is held, then nulls the pointer so the released object cannot be
// reached through it.
template <class T> void dropAndClear(T*& object)
{
    if (object)
        object->drop();
    object = nullptr;
}

// Releases every element and empties the array. Elements must be non-null, and each push in this
// file checks for null first.
template <class T> void dropAll(core::array<T*>& objects)
{
    for (u32 i = 0; i < objects.size(); ++i)
        objects[i]->drop();
    objects.clear();
}

// Depth-first search that checks the node itself before its children, in their list order, and
// returns the first node with the id. node must not be null.
ISceneNode* findById(ISceneNode* node, s32 id)
{
    if (node->getID() == id)
        return node;
    const ISceneNodeList& children = node->getChildren();
    for (ISceneNodeList::ConstIterator it = children.begin(); it != children.end(); ++it)
        if (ISceneNode* found = findById(*it, id))
            return found;
    return nullptr;
}
} // namespace

// The manager is also the scene's root node, with id -1, at the origin, with unit scale.
CSceneManager::CSceneManager(video::IVideoDriver* driver, io::IFileSystem* fileSystem,
                             gui::ICursorControl* cursorControl, IMeshCache* meshCache,
                             gui::IGUIEnvironment* guiEnvironment)
    : ISceneNode(-1, core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1.0f, 1.0f, 1.0f)), m_driver(driver),
      m_fileSystem(fileSystem), m_guiEnvironment(guiEnvironment), m_cursorControl(cursorControl),
      m_collisionManager(nullptr), m_activeCamera(nullptr), m_cameraWorldPosition(0, 0, 0), m_shadowColor(150, 0, 0, 0),
      m_ambientLight(0.0f, 0.0f, 0.0f, 0.0f), m_parameters(nullptr), m_meshCache(meshCache),
      m_currentRenderPass(ESNRP_NONE), m_irrSceneElementName(L"irr_scene"), m_nodeElementName(L"node"),
      m_typeAttributeName(L"type"), m_cullingEnabled(true), m_time(0.0f), m_transparentPassAsSolid(false),
      m_box(core::vector3df(0, 0, 0))
{
    // The root node part belongs to this manager.
    m_sceneManager = this;

    // Created before the loaders, because they receive it through the services bundle below.
    m_parameters = new (MemHint(0)) io::CAttributes(nullptr);

    // Each object given is grabbed here and dropped in the destructor.
    grabIfSet(m_driver);
    grabIfSet(m_fileSystem);
    grabIfSet(m_cursorControl);
    grabIfSet(m_guiEnvironment);
    // A cache that is passed in is shared and grabbed. Otherwise the creation reference to the
    // manager's own cache is the one the destructor releases.
    if (m_meshCache)
        m_meshCache->grab();
    else
        m_meshCache = new (MemHint(0)) CMeshCache();

    m_collisionManager = registry::createSceneCollisionManager(this, m_driver);

    const registry::SLoaderServices services = {this, m_fileSystem, m_driver, m_parameters};
    // Each built-in loader kind is tried in enum order, and kinds for which the registry returns
    // null are skipped. loadMesh asks loaders starting from the last, so later kinds take
    // precedence.
    for (u32 kind = 0; kind < registry::EBML_COUNT; ++kind)
        if (IMeshLoader* loader =
                registry::createBuiltInMeshLoader(static_cast<registry::E_BUILT_IN_MESH_LOADER>(kind), services))
            m_meshLoaders.push_back(loader);

    // Registered first, so it sits at index 0 and serves as the default factory. Registering grabs
    // it, so the creation reference is dropped right after.
    ISceneNodeFactory* nodeFactory = new (MemHint(0)) CDefaultSceneNodeFactory(this);
    registerSceneNodeFactory(nodeFactory);
    nodeFactory->drop();

    // The registry may supply no animator factory. In that case none is registered, and the
    // default animator factory getter returns null.
    if (ISceneNodeAnimatorFactory* animatorFactory =
            registry::createDefaultSceneNodeAnimatorFactory(this, m_cursorControl))
    {
        registerSceneNodeAnimatorFactory(animatorFactory);
        animatorFactory->drop();
    }
}

CSceneManager::~CSceneManager()
{
    // Queued deletions are processed first, while the manager still holds its services.
    clearDeletionList();

    dropAndClear(m_fileSystem);
    dropAndClear(m_cursorControl);
    dropAndClear(m_collisionManager);
    dropAndClear(m_guiEnvironment);
    dropAll(m_meshLoaders);
    dropAndClear(m_activeCamera);
    dropAndClear(m_meshCache);
    dropAll(m_sceneNodeFactories);
    dropAll(m_sceneNodeAnimatorFactories);

    // Children and animators are removed after the factories and most services are released. The
    // driver and the parameters are released after them.
    removeAll();
    removeAnimators();

    dropAndClear(m_driver);
    if (m_parameters)
        m_parameters->drop();
    m_parameters = nullptr;
}

// ---- Access ----------------------------------------------------------------------------------

IMeshManipulator* CSceneManager::getMeshManipulator()
{
    // Gives null when there is no driver.
    return m_driver ? m_driver->getMeshManipulator() : nullptr;
}

io::IAttributes* CSceneManager::getParameters()
{
    return m_parameters;
}

void CSceneManager::removeAll()
{
    ISceneNode::removeAll();
    // Removing all children also clears the active camera, so it cannot refer to a removed node.
    setActiveCamera(nullptr);
}

void CSceneManager::clear()
{
    removeAll();
}

// ---- Factories -------------------------------------------------------------------------------

void CSceneManager::registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd)
{
    // Null is ignored. Each registered factory is grabbed here and dropped by the destructor.
    if (!factoryToAdd)
        return;
    factoryToAdd->grab();
    m_sceneNodeFactories.push_back(factoryToAdd);
}

ISceneNodeFactory* CSceneManager::getSceneNodeFactory(u32 index)
{
    // An index out of range gives null.
    return index < m_sceneNodeFactories.size() ? m_sceneNodeFactories[index] : nullptr;
}

void CSceneManager::registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd)
{
    if (!factoryToAdd)
        return;
    factoryToAdd->grab();
    m_sceneNodeAnimatorFactories.push_back(factoryToAdd);
}

ISceneNodeAnimatorFactory* CSceneManager::getSceneNodeAnimatorFactory(u32 index)
{
    return index < m_sceneNodeAnimatorFactories.size() ? m_sceneNodeAnimatorFactories[index] : nullptr;
}

const c8* CSceneManager::getSceneNodeTypeName(ESCENE_NODE_TYPE type)
{
    // The last registered factory is asked first, so a later factory can override a type name from
    // the default one at index 0. getAnimatorTypeName asks in the opposite order.
    for (u32 i = m_sceneNodeFactories.size(); i > 0; --i)
        if (const c8* name = m_sceneNodeFactories[i - 1]->getCreateableSceneNodeTypeName(type))
            return name;
    return nullptr;
}

const c8* CSceneManager::getAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const
{
    for (u32 i = 0; i < m_sceneNodeAnimatorFactories.size(); ++i)
        if (const c8* name = m_sceneNodeAnimatorFactories[i]->getCreateableSceneNodeAnimatorTypeName(type))
            return name;
    return nullptr;
}

ISceneNode* CSceneManager::addSceneNode(const c8* sceneNodeTypeName, ISceneNode* parent)
{
    // Uses the same order as getSceneNodeTypeName: the most recently registered factory that
    // creates the type wins.
    for (u32 i = m_sceneNodeFactories.size(); i > 0; --i)
        if (ISceneNode* node = m_sceneNodeFactories[i - 1]->addSceneNode(sceneNodeTypeName, parent))
            return node;
    return nullptr;
}

IMeshWriter* CSceneManager::createMeshWriter(EMESH_WRITER_TYPE type)
{
    // Unknown writer types give null. The STL writer takes the manager; the other two take the
    // driver and the file system.
    switch (type)
    {
    case EMWT_IRR_MESH:
        return registry::createIrrMeshWriter(m_driver, m_fileSystem);
    case EMWT_COLLADA:
        return registry::createColladaMeshWriter(m_driver, m_fileSystem);
    case EMWT_STL:
        return registry::createSTLMeshWriter(this);
    default:
        return nullptr;
    }
}

ISceneManager* CSceneManager::createNewSceneManager(bool cloneContent)
{
    // The new manager shares the driver, file system, cursor control, mesh cache and GUI
    // environment, grabbing each again. Its constructor gives it its own loaders, factories,
    // parameters and collision manager.
    CSceneManager* manager =
        new (MemHint(0)) CSceneManager(m_driver, m_fileSystem, m_cursorControl, m_meshCache, m_guiEnvironment);
    if (cloneContent)
    {
        manager->cloneMembers(this);
        // Copying members leaves the new root without a manager; the root and every copied node
        // belong to the new manager, so that they register with it.
        manager->setSceneManager(manager);
    }
    return manager;
}

// ---- Lookups ---------------------------------------------------------------------------------

ISceneNode* CSceneManager::getSceneNodeFromId(s32 id, ISceneNode* start)
{
    // A null start searches from the root. The search is depth-first and checks the start node
    // itself first.
    return findById(start ? start : this, id);
}

ISceneNode* CSceneManager::getSceneNodeFromUID(const c8* uid, ISceneNode* start)
{
    return (start ? start : this)->getSceneNodeFromUID(uid);
}

ISceneNode* CSceneManager::getSceneNodeFromName(const c8* name, ISceneNode* start)
{
    return (start ? start : this)->getSceneNodeFromName(name);
}

ISceneNode* CSceneManager::getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start)
{
    return (start ? start : this)->getSceneNodeFromType(type);
}

void CSceneManager::getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes, ISceneNode* start)
{
    (start ? start : this)->getSceneNodesFromType(type, outNodes);
}

// ---- Meshes ----------------------------------------------------------------------------------

IAnimatedMesh* CSceneManager::getMesh(const c8* filename)
{
    // The cache is keyed by the name exactly as given, so a cached mesh is returned without
    // opening any file.
    if (IAnimatedMesh* cached = m_meshCache->getMeshByFilename(filename))
        return cached;

    // A null name or a missing file system gives no file. The error is then logged with an empty
    // name in place of a null one.
    io::IReadFile* file = (filename && m_fileSystem) ? m_fileSystem->createAndOpenFile(filename) : nullptr;
    if (!file)
    {
        os::Printer::log("Could not load mesh, because file could not be opened.", filename ? filename : "", ELL_ERROR);
        return nullptr;
    }
    IAnimatedMesh* mesh = loadMesh(file, filename);
    // The file is released whether or not loading succeeded.
    file->drop();
    return mesh;
}

IAnimatedMesh* CSceneManager::getMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    const c8* name = file->getFileName();
    if (IAnimatedMesh* cached = m_meshCache->getMeshByFilename(name))
        return cached;
    return loadMesh(file, name);
}

IAnimatedMesh* CSceneManager::loadMesh(io::IReadFile* file, const c8* name)
{
    // Only the extension check uses the lowercased name; the cache entry keeps the name as given.
    core::stringc lowerName(name ? name : "");
    lowerName.make_lower();

    IAnimatedMesh* mesh = nullptr;
    // Loaders are asked from the last added to the first, stopping at the first mesh made. A
    // loader that accepts the extension but fails lets the earlier loaders try.
    for (u32 i = m_meshLoaders.size(); i > 0 && !mesh; --i)
    {
        IMeshLoader* loader = m_meshLoaders[i - 1];
        if (!loader->isALoadableFileExtension(lowerName.c_str()))
            continue;
        // Rewinds before each attempt, because a loader that failed may have read part of the
        // file.
        file->seek(0);
        mesh = loader->createMesh(file);
        if (mesh)
        {
            // The loader's creation reference is dropped once the mesh has been entered in the
            // cache.
            m_meshCache->addMesh(name, mesh);
            mesh->drop();
        }
    }

    if (mesh)
        os::Printer::log("Loaded mesh", name ? name : "", ELL_INFORMATION);
    else
        os::Printer::log("Could not load mesh, file format seems to be unsupported", name ? name : "", ELL_ERROR);
    return mesh;
}

void CSceneManager::addExternalMeshLoader(IMeshLoader* externalLoader)
{
    // Null is ignored. An external loader is appended, so it is asked before every built-in loader
    // and before any loader added earlier.
    if (!externalLoader)
        return;
    externalLoader->grab();
    m_meshLoaders.push_back(externalLoader);
}

template <class MakeMesh> IAnimatedMesh* CSceneManager::addNamedMesh(const c8* name, MakeMesh makeMesh)
{
    // A null name gives null. A name already in the cache returns the cached mesh and ignores
    // every other argument: addSphereMesh("ball", 5, ...) after addSphereMesh("ball", 1, ...)
    // returns the radius-1 sphere.
    if (!name)
        return nullptr;
    if (m_meshCache->isMeshLoaded(name))
        return m_meshCache->getMeshByFilename(name);

    // The generator runs only for a new name. A null mesh leaves the cache unchanged.
    IMesh* mesh = makeMesh();
    if (!mesh)
        return nullptr;

    // Wraps the single mesh in an animated mesh, which takes over the mesh's creation reference.
    // The wrapper is entered in the cache before the manager drops its own reference to it.
    SAnimatedMesh* animatedMesh = new (MemHint(0)) SAnimatedMesh();
    animatedMesh->addMesh(mesh);
    mesh->drop();
    animatedMesh->recalculateBoundingBox();

    m_meshCache->addMesh(name, animatedMesh);
    animatedMesh->drop();
    return animatedMesh;
}

IAnimatedMesh* CSceneManager::addHillPlaneMesh(const c8* name, const core::dimension2df& tileSize,
                                               const core::dimension2du& tileCount, video::SMaterial* material,
                                               f32 hillHeight, const core::dimension2df& countHills,
                                               const core::dimension2df& textureRepeatCount)
{
    return addNamedMesh(name,
                        [&]
                        {
                            return CGeometryCreator::createHillPlaneMesh(tileSize, tileCount, material, hillHeight,
                                                                         countHills, textureRepeatCount);
                        });
}

IAnimatedMesh* CSceneManager::addTerrainMesh(const c8* meshname, video::IImage* texture, video::IImage* heightmap,
                                             const core::dimension2df& stretchSize, f32 maxHeight,
                                             const core::dimension2di& defaultVertexBlockSize)
{
    return addNamedMesh(meshname,
                        [&]
                        {
                            return CGeometryCreator::createTerrainMesh(texture, heightmap, stretchSize, maxHeight,
                                                                       m_driver, defaultVertexBlockSize, false);
                        });
}

IAnimatedMesh* CSceneManager::addArrowMesh(const c8* name, video::SColor vtxColor0, video::SColor vtxColor1,
                                           u32 tesselationCylinder, u32 tesselationCone, f32 height, f32 cylinderHeight,
                                           f32 width0, f32 width1)
{
    return addNamedMesh(name,
                        [&]
                        {
                            return CGeometryCreator::createArrowMesh(tesselationCylinder, tesselationCone, height,
                                                                     cylinderHeight, width0, width1, vtxColor0,
                                                                     vtxColor1);
                        });
}

IAnimatedMesh* CSceneManager::addSphereMesh(const c8* name, f32 radius, u32 polyCountX, u32 polyCountY)
{
    return addNamedMesh(name, [&] { return CGeometryCreator::createSphereMesh(radius, polyCountX, polyCountY); });
}

// ---- Attributes of the manager ---------------------------------------------------------------

void CSceneManager::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* /*options*/) const
{
    if (!out)
        return;
    // Only these three values are written; the root's position, rotation and scale are not.
    out->addString("Name", getName());
    out->addInt("Id", getID());
    out->addColorf("AmbientLight", m_ambientLight);
}

void CSceneManager::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* /*options*/)
{
    if (!in)
        return;
    setName(in->getAttributeAsString("Name"));
    setID(in->getAttributeAsInt("Id"));
    m_ambientLight = in->getAttributeAsColorf("AmbientLight");

    // The root is then put back at the origin with rotation (0,0,0,1) and unit scale, visible, not
    // marked as a debug object and with debug data off. Its absolute transform is then recomputed.
    setPosition(core::vector3df(0, 0, 0));
    setRotation(core::quaternion(0, 0, 0, 1));
    setScale(core::vector3df(1.0f, 1.0f, 1.0f));
    m_isVisible = 1;
    m_automaticCulling = EAC_BOX;
    setIsAnimated(ESNF_DEBUG_OBJECT, false);
    m_debugDataVisible = EDS_OFF;
    updateAbsolutePosition(false);
}
} // namespace scene
} // namespace irr

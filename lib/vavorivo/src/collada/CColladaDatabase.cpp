/*
 * CColladaDatabase wraps a loaded resource file and a factory; it holds the file by reference
 * count. It finds records by index, identifier or URL and builds scene nodes, meshes, materials,
 * images and emitters from them through the factory. constructScene checks every instanced visual
 * scene's node tree for depth and record count before any node is built. It then builds
 * recursively through buildVisualScene, buildNode and buildInstance, collecting cameras, lights
 * and skinned and morphing meshes in the root's lists, and finishes with a position update, the
 * bounding box and registry attachment. Geometry and material bindings can name another file,
 * which is fetched through the file manager while auto-unload is suspended.
 */
#include "collada/CColladaDatabase.h"

#include "ECullingTypes.h"
#include "ISceneNodeAnimator.h"
#include "MemHint.h"
#include "OsServices.h"
#include "collada/CColladaFactory.h"
#include "collada/CImage.h"
#include "collada/CResFile.h"
#include "collada/CResFileManager.h"
#include "collada/CRootSceneNode.h"
#include "collada/ColladaRegistry.h"
#include "collada/IColladaMesh.h"

#include <cstring>

namespace irr
{
namespace collada
{

s32 CColladaDatabase::VersionCheckBehavior = 0;
CColladaFactory CColladaDatabase::DefaultFactory;
// When set, a node record with exactly one instance is replaced by that instance's node instead of
// getting a node of its own.
bool CColladaDatabase::OptimizeSceneNodes = false;

namespace
{
// Node records nested in more levels than this are taken for a forged file.
const u32 MaxNodeDepth = 256;

// Switches the manager's auto-unload off for a scope, so temporary databases never unload a file.
class AutoUnloadOff
{
public:
    // Without a manager nothing is switched, and the saved value is false.
    AutoUnloadOff() : m_manager(CResFileManager::s_Inst), m_saved(m_manager && m_manager->getAutoUnload())
    {
        if (m_manager)
            m_manager->setAutoUnload(false);
    }
    // Restoring in the destructor covers every exit from the scope, including early returns.
    ~AutoUnloadOff()
    {
        if (m_manager)
            m_manager->setAutoUnload(m_saved);
    }
    // Copying is disabled so the saved setting is restored exactly once.
    AutoUnloadOff(const AutoUnloadOff&) = delete;
    AutoUnloadOff& operator=(const AutoUnloadOff&) = delete;

private:
    CResFileManager* m_manager;
    bool m_saved;
};

// Counts node records on the way down; a tree of distinct records cannot hold more than the image
// has room for, so a walk past that budget has met a record twice.
struct TreeCheck
{
    const res::File& image;
    // The number of node visits still allowed. isTree starts it at the image size divided by the
    // size of one node record.
    u32 budget;

    bool visit(SNode& node, u32 depth)
    {
        // Depths 0 to 255 are accepted, so 256 levels at most. With a 6400-byte image and 64-byte
        // records, the budget would be 100 visits.
        if (depth >= MaxNodeDepth || budget == 0)
            return false;
        --budget;
        // A child list that leads back to an ancestor makes the walk repeat records until the
        // budget runs out, so the check fails instead of recursing for ever.
        for (SNode& child : image.items(node.Children))
            if (!visit(child, depth + 1))
                return false;
        return true;
    }
};

// A null result from a builder is skipped. Otherwise the parent takes its own reference and the
// builder's reference is dropped.
void addResult(scene::ISceneNode* parent, scene::ISceneNode* child)
{
    if (!child)
        return;
    parent->addChild(child);
    child->drop();
}
} // namespace

scene::ISceneNode* CColladaDatabase::constructScene(io::IReadFile* file, bool createAnimator, CColladaFactory* factory)
{
    CResFileManager* manager = CResFileManager::s_Inst;
    // Without a manager or a file there is nothing to load, and the result is null.
    CResFile* loaded = manager && file ? manager->load(file, false, nullptr, false) : nullptr;
    if (!loaded)
        return nullptr;
    // The guard is declared before the database, so it is destroyed after it. The database's
    // destructor therefore runs while auto-unload is still off, and the file stays loaded for the
    // returned nodes.
    AutoUnloadOff off;
    CColladaDatabase database(loaded, factory);
    scene::ISceneNode* scene = database.constructScene();
    if (scene && createAnimator)
        if (scene::ISceneNodeAnimator* animator = registry::constructAnimator(database))
        {
            scene->addAnimator(animator);
            // Only this function's reference to the animator is released; the scene's own hold on
            // it is what remains.
            animator->drop();
        }
    return scene;
}

CColladaDatabase::CColladaDatabase(CResFile* file, CColladaFactory* factory) : m_file(file), m_factory(factory)
{
    // The grab keeps the file alive at least as long as this database; the destructor releases it.
    if (m_file)
        m_file->grab();
}

CColladaDatabase::CColladaDatabase(const CColladaDatabase& other) : CColladaDatabase(other.m_file, other.m_factory) {}

CColladaDatabase& CColladaDatabase::operator=(const CColladaDatabase& other)
{
    // Copy and swap: the copy grabs the other file first, and its destructor then releases the old
    // one. Assigning a database to itself therefore never drops the file to zero in between.
    CColladaDatabase copy(other);
    std::swap(m_file, copy.m_file);
    std::swap(m_factory, copy.m_factory);
    return *this;
}

CColladaDatabase::~CColladaDatabase()
{
    if (!m_file)
        return;
    // The path is copied before drop, because drop may free the file and its path with it.
    const core::stringc path = m_file->getPath();
    if (m_file->drop())
        return;
    CResFileManager* manager = CResFileManager::s_Inst;
    // When only one reference is left, that file is unloaded by path if the manager has
    // auto-unload on.
    if (manager && manager->getAutoUnload() && m_file->getReferenceCount() == 1)
        manager->unload(path.c_str(), false);
}

SCollada* CColladaDatabase::getRoot() const
{
    return m_file ? m_file->getRoot() : nullptr;
}

const c8* CColladaDatabase::getVersion() const
{
    SCollada* root = getRoot();
    return root ? m_file->getFile().get(root->Version) : nullptr;
}

SGeometry* CColladaDatabase::getGeometry(s32 index) const
{
    SCollada* root = getRoot();
    const res::Span<SGeometry> items = root ? m_file->getFile().items(root->Geometries) : res::Span<SGeometry>{};
    // A negative index or one at or past the end gives null: with 3 geometries, index -1 and index
    // 3 both give null.
    return index >= 0 && u32(index) < items.Size ? &items[u32(index)] : nullptr;
}

SController* CColladaDatabase::getController(s32 index) const
{
    SCollada* root = getRoot();
    const res::Span<SController> items = root ? m_file->getFile().items(root->Controllers) : res::Span<SController>{};
    return index >= 0 && u32(index) < items.Size ? &items[u32(index)] : nullptr;
}

SMaterial* CColladaDatabase::materialAt(s32 index) const
{
    SCollada* root = getRoot();
    const res::Span<SMaterial> items = root ? m_file->getFile().items(root->Materials) : res::Span<SMaterial>{};
    return index >= 0 && u32(index) < items.Size ? &items[u32(index)] : nullptr;
}

// A linear scan in which the first record with that identifier wins; a null identifier or a
// missing file gives null.
template <class T> T* CColladaDatabase::findById(const res::vector<T>& records, const c8* id) const
{
    if (!m_file || !id)
        return nullptr;
    const res::File& image = m_file->getFile();
    for (T& record : image.items(records))
    {
        const c8* text = image.get(record.Id);
        if (text && std::strcmp(text, id) == 0)
            return &record;
    }
    return nullptr;
}

template <class T> T* CColladaDatabase::findByURL(const res::vector<T>& records, const res::String& url) const
{
    const c8* text = m_file ? m_file->getFile().get(url) : nullptr;
    // The URL's first character is skipped, so "#mesh1" looks up the identifier "mesh1". An empty
    // URL gives null.
    return text && *text ? findById(records, text + 1) : nullptr;
}

bool CColladaDatabase::isTree(SNode* node) const
{
    if (!node || !m_file)
        return false;
    // The budget is how many node records the image could hold; see TreeCheck.
    TreeCheck check{m_file->getFile(), m_file->getFile().getSize() / u32(sizeof(SNode))};
    if (check.visit(*node, 0))
        return true;
    os::Printer::log("Binary scene nodes do not form a tree", m_file->getPath().c_str(), ELL_ERROR);
    return false;
}

scene::ISceneNode* CColladaDatabase::constructScene()
{
    SCollada* records = getRoot();
    if (!records)
        return nullptr;
    const res::File& image = m_file->getFile();

    // The visual scenes the file instantiates, each checked before anything is built.
    core::array<SVisualScene*> visualScenes;
    // Only scene entries of type 6 are visual scene instances. Other entries, and URLs that
    // resolve to no visual scene, are skipped.
    for (SSceneInstance& entry : image.items(records->Scenes))
    {
        SInstanceVisualScene* instance = entry.Type == 6 ? image.get(entry.Record) : nullptr;
        SVisualScene* visual = instance ? findByURL(records->VisualScenes, instance->URL) : nullptr;
        if (!visual)
            continue;
        // One bad tree aborts the whole scene before the factory is called, so nothing half-built
        // is returned.
        for (SNode& node : image.items(visual->Nodes))
            if (!isTree(&node))
                return nullptr;
        visualScenes.push_back(visual);
    }

    CRootSceneNode* root = m_factory->createScene(*this);
    if (!root)
        return nullptr;
    for (u32 i = 0; i < visualScenes.size(); ++i)
        addResult(root, buildVisualScene(visualScenes[i], root));
    // Absolute positions are updated before the bounding box is computed from them.
    root->updateAbsolutePosition(true);
    root->computeBoundingBox(root->getSceneBoundingBox());
    // Skinned meshes, camera targets and particle systems are attached only after the whole tree
    // exists, so they can refer to any node in it.
    for (scene::IColladaMesh* mesh : root->m_skinnedMeshes)
        registry::attachSkinnedMesh(mesh, root);
    for (scene::ISceneNode* camera : root->m_cameras)
        registry::attachCameraTarget(camera, root);
    for (scene::ISceneNode* system : root->m_particleSystems)
        registry::attachParticleSystem(system, root);
    // The scene is marked constructed only after every attachment above has run.
    root->setConstructed();
    return root;
}

// The public entry checks the trees itself, because buildVisualScene does no checking.
scene::ISceneNode* CColladaDatabase::constructVisualScene(SVisualScene* visualScene, IRootSceneNode* root)
{
    if (!visualScene || !m_file)
        return nullptr;
    for (SNode& node : m_file->getFile().items(visualScene->Nodes))
        if (!isTree(&node))
            return nullptr;
    return buildVisualScene(visualScene, root);
}

scene::ISceneNode* CColladaDatabase::buildVisualScene(SVisualScene* visualScene, IRootSceneNode* root)
{
    // The visual scene gets a plain node with no node record; only its name is set.
    scene::ISceneNode* node = m_factory->createNode(*this, nullptr);
    if (!node)
        return nullptr;
    const res::File& image = m_file->getFile();
    node->setName(image.get(visualScene->Name));
    for (SNode& child : image.items(visualScene->Nodes))
        addResult(node, buildNode(&child, root));
    return node;
}

scene::ISceneNode* CColladaDatabase::constructNode(SNode* node, IRootSceneNode* root)
{
    return isTree(node) ? buildNode(node, root) : nullptr;
}

scene::ISceneNode* CColladaDatabase::buildNode(SNode* record, IRootSceneNode* root)
{
    const res::File& image = m_file->getFile();
    const res::Span<SInstance> instances = image.items(record->Instances);
    // Optimising applies only to exactly one instance. With zero or several, the record keeps its
    // own node.
    const bool optimised = OptimizeSceneNodes && instances.Size == 1;
    scene::ISceneNode* node = nullptr;
    if (!optimised)
    {
        // A non-zero billboard offset means the record has a billboard record, so a facing node is
        // built.
        node = record->Billboard.Offset != 0 ? m_factory->createBillboard(*this, record)
                                             : static_cast<scene::ISceneNode*>(m_factory->createNode(*this, record));
        if (!node)
            return nullptr;
    }
    for (SInstance& instance : instances)
    {
        scene::ISceneNode* result = buildInstance(record, instance, root);
        // In optimised mode the instance's node takes the record's place and gets its name,
        // transformation and children below.
        if (optimised)
            node = result;
        else
            addResult(node, result);
    }
    // An optimised node whose instance built nothing still carries the record and its children.
    if (!node)
        node = m_factory->createNode(*this, record);
    if (!node)
        return nullptr;

    const f32* p = record->Position;
    const f32* r = record->Rotation;
    const f32* s = record->Scale;
    node->setName(image.get(record->Name));
    node->setPosition(core::vector3df(p[0], p[1], p[2]));
    // The four rotation values are handed to the quaternion constructor in their stored order.
    node->setRotation(core::quaternion(r[0], r[1], r[2], r[3]));
    node->setScale(core::vector3df(s[0], s[1], s[2]));
    // Recursion is bounded because every entry point checks the tree with isTree before building.
    for (SNode& child : image.items(record->Children))
        addResult(node, buildNode(&child, root));
    return node;
}

scene::ISceneNode* CColladaDatabase::buildInstance(SNode* record, SInstance& instance, IRootSceneNode* root)
{
    const res::File& image = m_file->getFile();
    SCollada* records = getRoot();
    // The user property may be null; it is passed unchanged to the node factories.
    void* userProperty = image.get(record->UserProperty);
    switch (instance.Type)
    {
    // Cameras (1), lights (4) and forces (10) all use a record holding just a URL.
    case 1:
    case 4:
    case 10:
    {
        SInstanceURL* reference = image.getAs<SInstanceURL>(instance.Record);
        if (!reference)
            return nullptr;
        if (instance.Type == 1)
        {
            SCamera* camera = findByURL(records->Cameras, reference->URL);
            scene::ISceneNode* node = camera ? m_factory->createCameraNode(*this, camera) : nullptr;
            if (node && root)
                root->m_cameras.push_back(node);
            return node;
        }
        if (instance.Type == 4)
        {
            SLight* light = findByURL(records->Lights, reference->URL);
            scene::ISceneNode* node = light ? m_factory->createLight(*this, light) : nullptr;
            if (node && root)
                root->m_lights.push_back(node);
            return node;
        }
        SForce* force = findByURL(records->Forces, reference->URL);
        // A force that cannot be found is treated as kind 3, which falls to the default and gives
        // null.
        switch (force ? force->Kind : 3)
        {
        case 0:
            return m_factory->createParticleSystemGravityForce(*this, force);
        case 1:
            return m_factory->createParticleSystemWindForce(*this, force);
        case 2:
            return m_factory->createParticleSystemDeflectorForce(*this, force);
        default:
            return nullptr;
        }
    }
    case 2:
    case 3:
    case 11:
    {
        // Geometry, controller and modular-skin instances share the layout up to the layer word.
        SInstanceGeometry* mesh = image.getAs<SInstanceGeometry>(instance.Record);
        if (!mesh)
            return nullptr;
        // Type 2 builds a controller mesh, type 3 a geometry mesh, and type 11 a modular skin
        // through the factory.
        scene::IColladaMesh* built =
            instance.Type == 2 ? constructController(mesh, root)
            : instance.Type == 3
                ? constructGeometry(mesh, root)
                : m_factory->createModularSkin(*this, reinterpret_cast<SInstanceModularSkin*>(mesh), root);
        if (!built)
            return nullptr;
        const s32 kind = built->getType();
        // A skin node is used only for controller instances whose mesh type is 2 or 3; every other
        // controller or geometry mesh gets a plain mesh node.
        scene::ISceneNode* node = instance.Type == 11
                                      ? m_factory->createModularSkinNode(*this, built, root, userProperty)
                                  : instance.Type == 2 && (kind == 2 || kind == 3)
                                      ? m_factory->createSkinNode(*this, built, root, userProperty)
                                      : m_factory->createMeshNode(*this, built, root, userProperty);
        // Without a node nothing keeps the mesh: the root's lists must not point at it.
        if (!node && root)
            root->forgetMesh(built);
        // This releases the reference taken when the mesh was built; from here on only the node,
        // if there is one, keeps the mesh.
        built->drop();
        if (!node)
            return nullptr;
        node->setRenderingLayer(mesh->Layer);
        registry::prepareMeshNode(node);
        // Geometry instances keep their default culling; controllers and modular skins switch to
        // frustum-box culling.
        if (instance.Type != 3)
            node->setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
        return node;
    }
    case 9:
    {
        SInstanceEmitter* emitter = image.getAs<SInstanceEmitter>(instance.Record);
        scene::ISceneNode* node = emitter ? constructEmitter(emitter, root) : nullptr;
        if (!node)
            return nullptr;
        node->setRenderingLayer(emitter->Base.Layer);
        registry::prepareParticleSystem(node);
        return node;
    }
    default:
        return nullptr;
    }
}

void CColladaDatabase::bindByIndex(scene::IColladaMesh* mesh, const res::vector<SMaterialBinding>& bindings)
{
    // Slots are numbered in binding order from 0, and an index out of range binds null to its
    // slot.
    u32 number = 0;
    for (SMaterialBinding& binding : m_file->getFile().items(bindings))
        mesh->setMaterialBinding(number++, materialAt(binding.Index));
}

scene::IColladaMesh* CColladaDatabase::constructGeometry(SGeometry* geometry, IRootSceneNode*)
{
    // Only geometry of kind 0 becomes a mesh; any other kind gives null.
    return geometry && geometry->Kind == 0 ? m_factory->createGeometry(*this, geometry) : nullptr;
}

scene::IColladaMesh* CColladaDatabase::constructGeometry(const c8* id, IRootSceneNode* root)
{
    SCollada* records = getRoot();
    return records ? constructGeometry(findById(records->Geometries, id), root) : nullptr;
}

namespace
{
// The first mesh geometry (kind 0) of the records with that identifier.
SGeometry* findMeshGeometry(const res::File& image, SCollada* records, const c8* id)
{
    for (SGeometry& geometry : image.items(records->Geometries))
    {
        const c8* text = image.get(geometry.Id);
        if (geometry.Kind == 0 && text && std::strcmp(text, id) == 0)
            return &geometry;
    }
    return nullptr;
}
} // namespace

scene::IColladaMesh* CColladaDatabase::constructGeometry(const c8* fileName, const c8* id, IRootSceneNode*)
{
    CResFileManager* manager = CResFileManager::s_Inst;
    CResFile* other = manager && m_file && fileName ? manager->get(m_file, fileName, true) : nullptr;
    if (!other)
    {
        os::Printer::log("File not found", fileName ? fileName : "", ELL_ERROR);
        return nullptr;
    }
    // The guard is declared before the other file's database, so destroying that database cannot
    // unload the file the returned mesh points into.
    AutoUnloadOff off;
    CColladaDatabase database(other, &DefaultFactory);
    SCollada* records = database.getRoot();
    SGeometry* geometry = records && id ? findMeshGeometry(other->getFile(), records, id) : nullptr;
    if (!geometry)
    {
        os::Printer::log("Geometry not found", fileName, ELL_ERROR);
        os::Printer::log(id ? id : "", ELL_ERROR);
        return nullptr;
    }
    // A mesh from another file is always built with the default factory, whatever factory this
    // database uses.
    return DefaultFactory.createGeometry(database, geometry);
}

scene::IColladaMesh* CColladaDatabase::constructGeometry(SInstanceGeometry* instance, IRootSceneNode* root)
{
    SCollada* records = getRoot();
    if (!instance || !records)
        return nullptr;
    const res::File& image = m_file->getFile();
    const c8* url = image.get(instance->URL);
    if (!url || !*url)
        return nullptr;
    const c8* fileName = image.get(instance->File);
    scene::IColladaMesh* mesh = nullptr;
    // A non-empty file field sends the lookup to that file; otherwise the URL, minus its first
    // character, is looked up here.
    if (fileName && *fileName)
        mesh = constructGeometry(fileName, url + 1, root);
    else if (SGeometry* geometry = findMeshGeometry(image, records, url + 1))
        mesh = m_factory->createGeometry(*this, geometry);
    if (!mesh)
        return nullptr;

    u32 number = 0;
    for (SMaterialBinding& binding : image.items(instance->Bindings))
    {
        const c8* bindingFile = image.get(binding.File);
        SMaterial* material = nullptr;
        if (bindingFile && *bindingFile)
        {
            // Kept loaded: the mesh points into the other file's records.
            AutoUnloadOff off;
            CResFileManager* manager = CResFileManager::s_Inst;
            CResFile* other = manager ? manager->get(m_file, bindingFile, true) : nullptr;
            if (other)
            {
                CColladaDatabase database(other, &DefaultFactory);
                SCollada* otherRecords = database.getRoot();
                const c8* materialURL = image.get(binding.URL);
                material = otherRecords && materialURL && *materialURL
                               ? database.findById(otherRecords->Materials, materialURL + 1)
                               : nullptr;
            }
        }
        else
            material = materialAt(binding.Index);
        // Every binding takes the next slot, even one that resolved to null, so slot numbers stay
        // aligned with binding order.
        mesh->setMaterialBinding(number++, material);
    }
    return mesh;
}

scene::IColladaMesh* CColladaDatabase::constructController(SController* controller, IRootSceneNode* root)
{
    if (!controller)
        return nullptr;
    scene::IColladaMesh* mesh = nullptr;
    if (controller->Type == 0)
    {
        // Type 0 builds a skin and type 1 a morph; any other type gives null.
        mesh = m_factory->createSkin(*this, controller, nullptr, root);
        if (mesh && root)
            root->addSkinnedMesh(mesh);
    }
    else if (controller->Type == 1)
    {
        mesh = m_factory->createMorph(*this, controller);
        if (mesh && root)
            root->m_morphingMeshes.push_back(mesh);
    }
    return mesh;
}

SController* CColladaDatabase::findController(const c8* id) const
{
    SCollada* records = getRoot();
    return records ? findById(records->Controllers, id) : nullptr;
}

scene::IColladaMesh* CColladaDatabase::constructController(const c8* id, IRootSceneNode* root)
{
    SCollada* records = getRoot();
    return records ? constructController(findById(records->Controllers, id), root) : nullptr;
}

scene::IColladaMesh* CColladaDatabase::constructController(SInstanceController* instance, IRootSceneNode* root)
{
    SCollada* records = getRoot();
    if (!instance || !records)
        return nullptr;
    scene::IColladaMesh* mesh = constructController(findByURL(records->Controllers, instance->URL), root);
    if (mesh)
        bindByIndex(mesh, instance->Bindings);
    return mesh;
}

CMaterial* CColladaDatabase::constructMaterial(const c8* id, IRootSceneNode* root)
{
    SCollada* records = getRoot();
    SMaterial* material = records ? findById(records->Materials, id) : nullptr;
    return material ? m_factory->createMaterial(*this, material, root) : nullptr;
}

CImage* CColladaDatabase::constructImage(const c8* id, IRootSceneNode*)
{
    SCollada* records = getRoot();
    SImage* image = records ? findById(records->Images, id) : nullptr;
    // The image is built directly on this database rather than through the factory.
    return image ? new (MemHint(0)) CImage(*this, image) : nullptr;
}

scene::ISceneNode* CColladaDatabase::constructEmitter(SInstanceEmitter* instance, IRootSceneNode* root)
{
    SCollada* records = getRoot();
    SEmitter* emitter = instance && records ? findByURL(records->Emitters, instance->Base.URL) : nullptr;
    scene::ISceneNode* node =
        emitter ? m_factory->createParticleSystem(*this, emitter, &instance->Forces, root) : nullptr;
    if (!node)
        return nullptr;
    for (SMaterialBinding& binding : m_file->getFile().items(instance->Base.Bindings))
        registry::bindParticleMaterial(node, materialAt(binding.Index));
    return node;
}

} // namespace collada
} // namespace irr

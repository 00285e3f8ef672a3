// The view of one loaded binary scene file through which every object of a scene is built: the
// resource file (referenced while the database lives) and the factory that allocates the objects.
// A database is a small value copied into every object built from it, so the file stays loaded
// as long as anything built from it lives.
#pragma once

#include "BaseTypes.h"
#include "SColladaRecords.h"

namespace irr
{
namespace io
{
class IReadFile;
} // namespace io

namespace scene
{
class ISceneNode;
class IColladaMesh;
} // namespace scene

namespace collada
{
class CColladaFactory;
class CImage;
class CMaterial;
class CResFile;
class IRootSceneNode;

class CColladaDatabase
{
public:
    //! What loading does with a file of another version: 0 loads it after a warning, 1 refuses it.
    static s32 VersionCheckBehavior;
    //! The factory of the scene manager, the mesh loader and post-load processing.
    static CColladaFactory DefaultFactory;
    //! With it on, a node record with exactly one instance becomes that instance's node itself.
    static bool OptimizeSceneNodes;

    static void setVersionCheckBehavior(s32 behavior) { VersionCheckBehavior = behavior; }

    //! Loads the file through the resource file manager and builds its scene with the factory,
    //! adding the scene's animator when asked; the root's scene node with one reference, or null.
    static scene::ISceneNode* constructScene(io::IReadFile* file, bool createAnimator, CColladaFactory* factory);

    CColladaDatabase(CResFile* file = nullptr, CColladaFactory* factory = &DefaultFactory);
    CColladaDatabase(const CColladaDatabase& other);
    CColladaDatabase& operator=(const CColladaDatabase& other);
    //! Drops the file; with the manager's auto-unload switch on, a file that only the cache still
    //! holds is unloaded.
    ~CColladaDatabase();

    CResFile* getResFile() const { return m_file; }
    CColladaFactory* getFactory() const { return m_factory; }
    //! The root record, or null without a (valid) file.
    SCollada* getRoot() const;
    //! The controller record of the identifier, or null.
    SController* findController(const c8* id) const;
    const c8* getVersion() const;
    SGeometry* getGeometry(s32 index) const;
    SController* getController(s32 index) const;

    //! The scene root with every visual scene the file instantiates; null without a file or for a
    //! file whose node records do not form a tree.
    scene::ISceneNode* constructScene();
    scene::ISceneNode* constructVisualScene(SVisualScene* visualScene, IRootSceneNode* root);
    //! One node record and its subtree; null when the records below it do not form a tree.
    scene::ISceneNode* constructNode(SNode* node, IRootSceneNode* root);

    scene::IColladaMesh* constructGeometry(SGeometry* geometry, IRootSceneNode* root);
    scene::IColladaMesh* constructGeometry(const c8* id, IRootSceneNode* root);
    //! A geometry of another binary scene file, found relative to this one.
    scene::IColladaMesh* constructGeometry(const c8* fileName, const c8* id, IRootSceneNode* root);
    scene::IColladaMesh* constructGeometry(SInstanceGeometry* instance, IRootSceneNode* root);

    scene::IColladaMesh* constructController(SController* controller, IRootSceneNode* root);
    scene::IColladaMesh* constructController(const c8* id, IRootSceneNode* root);
    scene::IColladaMesh* constructController(SInstanceController* instance, IRootSceneNode* root);

    CMaterial* constructMaterial(const c8* id, IRootSceneNode* root);
    CImage* constructImage(const c8* id, IRootSceneNode* root);
    scene::ISceneNode* constructEmitter(SInstanceEmitter* instance, IRootSceneNode* root);

private:
    // Record look-ups. ById compares the whole text; ByURL skips the URL's first character, and an
    // empty or missing URL finds nothing.
    template <class T> T* findById(const res::vector<T>& records, const c8* id) const;
    template <class T> T* findByURL(const res::vector<T>& records, const res::String& url) const;

    //! False, with one logged line, when the node records below n reach a record twice or nest
    //! deeper than the limit.
    bool isTree(SNode* node) const;
    scene::ISceneNode* buildVisualScene(SVisualScene* visualScene, IRootSceneNode* root);
    scene::ISceneNode* buildNode(SNode* node, IRootSceneNode* root);
    scene::ISceneNode* buildInstance(SNode* node, SInstance& instance, IRootSceneNode* root);
    //! Points the mesh's bindings at this file's materials by index (controllers and emitters).
    void bindByIndex(scene::IColladaMesh* mesh, const res::vector<SMaterialBinding>& bindings);
    SMaterial* materialAt(s32 index) const;

    CResFile* m_file;
    CColladaFactory* m_factory;
};

} // namespace collada
} // namespace irr

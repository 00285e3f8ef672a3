// Loads the input as a binary scene file in place and by copy, processes it as after a load (no
// device: version check and index words), reads every record the root reaches and builds its scene
// with a factory that makes a node or a mesh for every record kind, plain and with node
// optimisation.
#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/CColladaDatabase.h"
#include "collada/CColladaFactory.h"
#include "collada/CResFile.h"
#include "collada/CResFileManager.h"
#include "collada/CSceneNode.h"
#include "collada/IColladaMesh.h"
#include "io/CMemoryReadFile.h"

#include <cstdint>
#include <cstring>

using namespace irr;
using namespace irr::collada;

namespace
{
// Touches every byte a record walk reads, so the sanitizers see any read outside the image.
class Walker
{
public:
    // Holds a reference, not a copy, so the walker must not outlive the image it was given; every
    // pointer it follows is resolved through this image.
    explicit Walker(const res::File& image) : m_image(image) {}

    // Visits each top-level list of the root in turn, resolving every reference with m_image.get,
    // getAs or items and checking each resolved pointer for null before use; string lengths and
    // words read along the way are added to m_sum.
    void root(SCollada& r)
    {
        text(r.Version);
        for (SAnimation& a : m_image.items(r.Animations))
            animation(a);
        for (SAnimationClip& c : m_image.items(r.AnimationClips.Clips))
            text(c.Name);
        for (SCamera& c : m_image.items(r.Cameras))
            text(c.Id), text(c.Target);
        for (SLight& l : m_image.items(r.Lights))
        {
            text(l.Id);
            // Read as bits: a file's float may be anything, NaN included.
            if (SLightParameters* p = m_image.get(l.Parameters))
            {
                u32 bits;
                // memcpy copies the four bytes into an integer instead of reading the float as
                // one, so no float conversion or aliasing cast is involved.
                std::memcpy(&bits, &p->Falloff, 4);
                m_sum += bits;
            }
        }
        for (SImage& i : m_image.items(r.Images))
        {
            text(i.Id), text(i.FileName);
            // Only an IsAnimated of exactly 1 has its Sequence followed; any other value leaves
            // the sequence unread.
            if (i.IsAnimated == 1)
                if (SImageAnimation* s = m_image.get(i.Sequence))
                    animation(s->Animation);
        }
        for (SEffect& e : m_image.items(r.Effects))
            effect(e);
        for (SMaterial& m : m_image.items(r.Materials))
        {
            text(m.Id);
            if (SEffect* e = m_image.get(m.Effect))
                text(e->Id);
            // Images is iterated directly rather than through m_image.items; each entry is still
            // resolved and null-checked.
            for (res::Ptr<SImage>& i : m.Images)
                if (SImage* image = m_image.get(i))
                    text(image->Id);
        }
        // Only Type 1 controllers are read as SMorph; the target array is fetched with TargetCount
        // elements, and a count of zero or below skips the lookup, so a negative count never
        // reaches the u32 conversion (where -1 would become 4294967295).
        for (SController& c : m_image.items(r.Controllers))
            if (SMorph* m = c.Type == 1 ? m_image.getAs<SMorph>(c.Data) : nullptr)
                if (res::Ptr<SGeometry>* t =
                        m->TargetCount > 0 ? m_image.get(m->Targets, u32(m->TargetCount)) : nullptr)
                    for (s32 i = 0; i < m->TargetCount; ++i)
                        if (SGeometry* g = m_image.get(t[i]))
                            text(g->Id);
        for (SEmitter& e : m_image.items(r.Emitters))
            text(e.Id);
        for (SForce& f : m_image.items(r.Forces))
            text(f.Id);
        // Every node of every visual scene starts the recursive walk at depth 0.
        for (SVisualScene& v : m_image.items(r.VisualScenes))
            for (SNode& n : m_image.items(v.Nodes))
                node(n, 0);
        for (SSceneInstance& s : m_image.items(r.Scenes))
            if (SInstanceVisualScene* v = m_image.get(s.Record))
                text(v->URL);
    }

private:
    // Adds the length of a resolved string; a reference that resolves to null adds nothing, and
    // strlen reads up to the terminator.
    void text(const res::String& word)
    {
        if (const c8* t = m_image.get(word))
            m_sum += u32(std::strlen(t));
    }

    // Sources add every element word; samplers resolve their input and output sources
    // independently, so either may be null alone, and add only the element counts; channels add
    // their bind strings.
    void animation(SAnimation& a)
    {
        for (SSource& s : m_image.items(a.Sources))
            for (u32 e : m_image.items(s.Elements))
                m_sum += e;
        for (SSampler& s : m_image.items(a.Samplers))
            for (SSource* source : {m_image.get(s.Input), m_image.get(s.Output)})
                if (source)
                    m_sum += m_image.items(source->Elements).Size;
        for (SChannel& c : m_image.items(a.Channels))
            text(c.BindURI);
    }

    // Sampler to surface to image is followed one step at a time, each null-checked; the diffuse
    // value is read as a texture list only when Kind is 1.
    void effect(SEffect& e)
    {
        text(e.Id);
        for (SEffectSampler& s : m_image.items(e.Samplers))
            if (SEffectSurface* surface = m_image.get(s))
                if (SImage* image = m_image.get(*surface))
                    text(image->Id);
        if (e.Diffuse.Kind == 1)
            if (res::vector<STextureEntry>* list = m_image.getAs<res::vector<STextureEntry>>(e.Diffuse.Value))
                for (STextureEntry& t : m_image.items(*list))
                    m_sum += m_image.get(t.Sampler) != nullptr;
    }

    // Children may be forged into a cycle: the walk stops at a fixed depth.
    void node(SNode& n, int depth)
    {
        // Depth 0 is the scene's top node, so at most 65 levels (0 to 64) are visited along any
        // chain, cycle or not.
        if (depth > 64)
            return;
        text(n.UID), text(n.Name), text(n.ScopeID);
        for (SInstance& i : m_image.items(n.Instances))
        {
            // Types 2, 3 and 9 are read as SInstanceGeometry with material bindings; every other
            // type is read as SInstanceURL, and a null getAs result skips the record.
            if (i.Type == 2 || i.Type == 3 || i.Type == 9)
            {
                if (SInstanceGeometry* g = m_image.getAs<SInstanceGeometry>(i.Record))
                    for (SMaterialBinding& b : m_image.items(g->Bindings))
                        text(b.File), text(b.URL);
            }
            else if (SInstanceURL* u = m_image.getAs<SInstanceURL>(i.Record))
                text(u->URL);
        }
        if (SUserProperty* p = m_image.get(n.UserProperty))
            text(p->Text);
        for (SNode& c : m_image.items(n.Children))
            node(c, depth + 1);
    }

    const res::File& m_image;
    u32 m_sum = 0;
};

// Stands in for every mesh the factory makes: getType returns the kind the factory passed, 0 for
// geometry, 1 for a morph and 2 for a skin.
class FuzzMesh : public scene::IColladaMesh
{
public:
    explicit FuzzMesh(const CColladaDatabase& database, s32 kind) : IColladaMesh(database), m_kind(kind) {}
    u32 getMeshBufferCount() const override { return 1; }
    // Reports one buffer but returns null for every index, so whatever the database does with the
    // mesh sees a count of 1 and no buffer.
    scene::IMeshBuffer* getMeshBuffer(u32) const override { return nullptr; }
    using IColladaMesh::getMeshBuffer;
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    s32 getType() const override { return m_kind; }

private:
    s32 m_kind;
    // Left default-constructed; getBoundingBox always returns this same box.
    core::aabbox3df m_box;
};

// A mesh node keeps its mesh, as the engine's mesh and skin nodes do: the scene's root lists the
// skinned and morphing meshes without holding them.
class MeshNode : public scene::CEmptySceneNode
{
public:
    // The grab here and the drop in the destructor keep the mesh alive exactly as long as the
    // node; copying is deleted so no second object can drop the same mesh.
    explicit MeshNode(scene::IColladaMesh* mesh) : scene::CEmptySceneNode(-1), m_mesh(mesh) { m_mesh->grab(); }
    ~MeshNode() override { m_mesh->drop(); }
    MeshNode(const MeshNode&) = delete;
    MeshNode& operator=(const MeshNode&) = delete;

private:
    scene::IColladaMesh* m_mesh;
};

// Makes something for every record the database asks about, so that every instance kind is built.
class FuzzFactory : public CColladaFactory
{
public:
    // Each creator returns a freshly allocated object and ignores the record, so every kind the
    // database asks for yields something non-null.
    scene::ISceneNode* createLight(const CColladaDatabase&, SLight*) override { return node(); }
    scene::IColladaMesh* createGeometry(const CColladaDatabase& db, SGeometry*) override { return mesh(db, 0); }
    scene::IColladaMesh* createMorph(const CColladaDatabase& db, SController*) override { return mesh(db, 1); }
    scene::ISceneNode* createBillboard(const CColladaDatabase&, SNode*) override { return node(); }
    scene::ISceneNode* createCameraNode(const CColladaDatabase&, SCamera*) override { return node(); }
    // Mesh and skin nodes both wrap the given mesh in a MeshNode; the root and the trailing
    // pointer are ignored.
    scene::ISceneNode* createMeshNode(const CColladaDatabase&, scene::IColladaMesh* mesh, IRootSceneNode*,
                                      void*) override
    {
        return new MeshNode(mesh);
    }
    scene::ISceneNode* createSkinNode(const CColladaDatabase&, scene::IColladaMesh* mesh, IRootSceneNode*,
                                      void*) override
    {
        return new MeshNode(mesh);
    }
    scene::IColladaMesh* createSkin(const CColladaDatabase& db, SController*, res::vector<res::String>*,
                                    IRootSceneNode*) override
    {
        return mesh(db, 2);
    }
    scene::ISceneNode* createParticleSystem(const CColladaDatabase&, SEmitter*, res::vector<res::String>*,
                                            IRootSceneNode*) override
    {
        return node();
    }
    scene::ISceneNode* createParticleSystemGravityForce(const CColladaDatabase&, SForce*) override { return node(); }

private:
    // Every plain node gets the id -1.
    static scene::ISceneNode* node() { return new scene::CEmptySceneNode(-1); }
    static scene::IColladaMesh* mesh(const CColladaDatabase& db, s32 kind) { return new FuzzMesh(db, kind); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 16 MiB (1 << 24 = 16777216 bytes) are skipped.
    if (size > (1u << 24))
        return 0;
    CResFileManager manager(nullptr);
    // Each input is loaded twice, once with inPlace true and once false, from its own fresh copy
    // of the bytes.
    for (bool inPlace : {true, false})
    {
        // An empty input still gets a one-byte buffer, and the copy is skipped.
        u8* bytes = new u8[size ? size : 1];
        if (size)
            std::memcpy(bytes, data, size);
        io::IReadFile* file = new io::CMemoryReadFile(bytes, s32(size), "fuzz.bdae", true);
        CResFile* loaded = new CResFile("fuzz.bdae", file, inPlace);
        // Releases this function's reference right after the file is handed to CResFile.
        file->drop();
        if (loaded->isValid())
        {
            // The result of postLoadProcess decides only whether the scene is built below; the
            // walk runs on any valid file with a root.
            const bool processed = manager.postLoadProcess(loaded, nullptr) == 0;
            if (SCollada* root = loaded->getRoot())
                Walker(loaded->getFile()).root(*root);
            FuzzFactory factory;
            for (bool optimise : {false, true})
            {
                // OptimizeSceneNodes is a static flag, so it is set before each database is made
                // and reset to false afterwards, leaving later loads unoptimised.
                CColladaDatabase::OptimizeSceneNodes = optimise;
                CColladaDatabase database(loaded, &factory);
                // A database is made even when post-processing failed, but constructScene is
                // called only when it returned 0.
                if (scene::ISceneNode* scene = processed ? database.constructScene() : nullptr)
                    scene->drop();
            }
            CColladaDatabase::OptimizeSceneNodes = false;
        }
        loaded->drop();
    }
    return 0;
}

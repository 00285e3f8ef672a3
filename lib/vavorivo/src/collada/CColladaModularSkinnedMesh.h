// One skinned model assembled from interchangeable parts: each category slot holds one module, a
// skinned mesh of its own on the scene's skeleton. Modules whose materials are equal share one
// merged draw buffer (vertices and indices concatenated), and at drawing time each module skins
// its vertices straight into its stretch of the merged buffer.
#pragma once

#include "SMaterial.h"
#include "collada/IColladaSkinnedMesh.h"

namespace irr
{
namespace video
{
class IDriverBinding;
} // namespace video
namespace collada
{
class IRootSceneNode;
struct SInstanceModularSkin;
struct SModularSkinCategory;
} // namespace collada

namespace scene
{
class CColladaMeshBufferRef;

class CColladaModularSkinnedMesh : public IColladaSkinnedMesh
{
public:
    //! Slots beyond the categories start (and stay) empty; the last three arguments have no effect.
    CColladaModularSkinnedMesh(const collada::CColladaDatabase& database, collada::SInstanceModularSkin* instance,
                               collada::IRootSceneNode* root, int unused = -1, bool onDemand = true,
                               video::IVideoDriver* driver = nullptr);
    ~CColladaModularSkinnedMesh() override;

    s32 getType() const override { return 3; }
    u32 getMeshBufferCount() const override { return m_buffers.size(); }
    //! The draw buffer of merged buffer i; null when its build failed.
    IMeshBuffer* getMeshBuffer(u32 i) const override;
    using IColladaSkinnedMesh::getMeshBuffer;
    const core::aabbox3df& getBoundingBox() const override;
    void onAnimate(u32 timeMs) override;
    //! Skinning off: 16, the buffer draws from its block. Otherwise the driver's answer, skinning
    //! every module of the buffer when it hands out storage.
    u32 onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver, u32 buffer) override;
    void releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer) override;
    //! Each module of merged buffer i writes its vertices at its place in the buffer's streams.
    void skin(u32 buffer) override;
    //! Only while a frame is prepared: forwarded to every module, then kept.
    void setIsSkinningEnabled(bool on) override;

    s32 getCategoryCount() const { return s32(m_categoryCount); }
    //! Null for a category out of range.
    const c8* getCategoryName(s32 category) const;
    //! 0 for a category out of range.
    s32 getCategoryModuleCount(s32 category) const;
    //! Null for a category or module out of range.
    const c8* getModuleName(s32 category, s32 module) const;
    //! The index within its category of the first module of that name (categories in order), or -1.
    s32 getModuleId(const c8* name) const;
    //! The slot's module id, -1 when empty or out of range.
    s32 getCurrentModuleId(s32 slot) const;
    u32 getSlotCount() const { return m_moduleIds.size(); }
    //! The module filling the slot, or null.
    IColladaSkinnedMesh* getModuleMesh(s32 slot) const;
    //! The slots merged in buffer i, in slot order.
    const core::array<s32>* getMergedSlots(u32 buffer) const;

    //! Fills the slot with module `module` of its category (-1 empties it) and rebuilds the merged
    //! buffers; the same module again, or indices out of range, change nothing.
    void setCategoryModule(s32 slot, s32 module);
    //! Drops the modules of slots from `count` on; new slots are empty.
    void setModuleCount(u32 count, bool update);
    //! The first module's box extended by the others'; kept as it was without any module.
    void computeBoundingBox();
    //! Rebuilds every merged buffer; onDemand leaves positions and normals out of the blocks, for
    //! the driver's process buffers.
    void updateBuffer(bool onDemand);

private:
    struct SModularMeshBuffer
    {
        CColladaMeshBufferRef* Buffer = nullptr;
        video::SMaterial Material;
        core::array<s32> Slots;
        u8* Block = nullptr;
        u32 Size = 0;
        u32 VertexCount = 0;
        video::IDriverBinding* Binding = nullptr;
    };

    const collada::SModularSkinCategory* category(s32 index) const;
    //! The module's engine material, from the shared material of its first binding when there is one.
    video::SMaterial materialOf(IColladaSkinnedMesh& module);
    bool buildMerged(SModularMeshBuffer& merged, bool onDemand);
    void destroyBuffers();
    void dropModule(u32 slot);

    collada::SInstanceModularSkin* m_instance;
    collada::IRootSceneNode* m_root;
    u32 m_categoryCount;
    core::array<s32> m_moduleIds;
    core::array<IColladaSkinnedMesh*> m_modules;
    core::array<SModularMeshBuffer*> m_buffers;
    core::aabbox3df m_box;
    bool m_boxChanged;
};

} // namespace scene
} // namespace irr

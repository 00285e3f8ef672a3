// The height-map terrain node. The grid is kept twice: untransformed in the mesh (heights, queries,
// selectors) and placed in world space in the render buffer, which is drawn with the identity world
// transformation; every frame each patch gets a level of detail from its distance to the camera and
// the index list of the visible patches is rebuilt, finer borders snapped to coarser neighbours.
#pragma once

#include "CDynamicMeshBuffer.h"
#include "IFileSystem.h"
#include "ITerrainSceneNode.h"
#include "SMesh.h"

namespace irr
{
namespace video
{
class IVideoDriver;
}
namespace scene
{
class CTerrainSceneNode : public ITerrainSceneNode
{
public:
    CTerrainSceneNode(io::IFileSystem* fileSystem, s32 id, s32 maxLOD, E_TERRAIN_PATCH_SIZE patchSize,
                      const core::vector3df& position, const core::quaternion& rotation, const core::vector3df& scale);
    ~CTerrainSceneNode() override;

    CTerrainSceneNode(const CTerrainSceneNode&) = delete;
    CTerrainSceneNode& operator=(const CTerrainSceneNode&) = delete;

    //! Writes the base node's attributes, "Heightmap", "TextureScale1" and "TextureScale2".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Loads a newly named height map and rescales the textures when the scales changed.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Chooses the levels of detail, rebuilds the index list and registers the node.
    void OnRegisterSceneNode() override;
    void render(void* renderData) override;

    const core::aabbox3df& getBoundingBox() const override { return m_boundingBox; }
    //! Outside the patch grid: the terrain box.
    const core::aabbox3df& getBoundingBox(s32 patchX, s32 patchZ) const override;
    //! Past the mesh's buffers: the base node's answer.
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return m_mesh.getMeshBufferCount(); }

    // Transformations go into the terrain's own data and rewrite the render vertices at once.
    const core::vector3df& getScale() const override { return m_scale; }
    void setScale(const core::vector3df& scale) override;
    const core::quaternion& getRotation() const override { return m_rotation; }
    void setRotation(const core::quaternion& rotation) override;
    const core::vector3df& getPosition() const override { return m_position; }
    void setPosition(const core::vector3df& position) override;
    using ISceneNode::setPosition;
    ESCENE_NODE_TYPE getType() const override { return ESNT_TERRAIN; }

    u32 getIndexCount() const override { return static_cast<u32>(m_indicesToRender); }
    IMesh* getMesh() override { return &m_mesh; }
    IDynamicMeshBuffer* getRenderBuffer() override { return m_renderBuffer; }
    void getMeshBufferForLOD(IDynamicMeshBuffer& mb, s32 LOD = 0) const override;
    s32 getIndicesForPatch(core::array<u32>& indices, s32 patchX, s32 patchZ, s32 LOD = 0) override;
    s32 getCurrentLODOfPatches(core::array<s32>& LODs) const override;
    void setLODOfPatch(s32 patchX, s32 patchZ, s32 LOD = 0) override;
    const core::vector3df& getTerrainCenter() const override { return m_terrainCenter; }
    f32 getHeight(f32 x, f32 z) const override;
    void setCameraMovementDelta(f32 delta) override { m_cameraMovementDelta = delta; }
    void setCameraRotationDelta(f32 delta) override { m_cameraRotationDelta = delta; }
    //! The node never refreshes a triangle selector by itself: the flag stays false.
    void setDynamicSelectorUpdate(bool /*bVal*/) override { m_dynamicSelectorUpdate = false; }
    bool overrideLODDistance(s32 LOD, f64 newDistance) override;
    void scaleTexture(f32 resolution = 1.0f, f32 resolution2 = 0.0f) override;
    bool loadHeightMap(io::IReadFile* file, video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                       s32 smoothFactor = 0) override;
    bool loadHeightMapRAW(io::IReadFile* file, s32 bitsPerPixel = 16,
                          video::SColor vertexColor = video::SColor(255, 255, 255, 255), s32 smoothFactor = 0) override;

    //! Rotations turn the grid about this point; by default the terrain centre.
    virtual void setRotationPivot(const core::vector3df& pivot);
    //! A new terrain (patch size 17, at most 4 levels) with this node's placement, height map, texture
    //! scales and materials; neither attached nor bound to a manager: the caller holds its reference.
    virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager);
    //! Registers the node and, when the camera changed enough, chooses every patch's level.
    virtual void preRenderLODCalculations();
    //! Writes the index list of the switched-on patches into the render buffer.
    virtual void preRenderIndicesCalculations();

    //! Patches per side.
    s32 getPatchCount() const { return m_patchCount; }

private:
    struct SPatch
    {
        s32 CurrentLOD = -1;
        core::aabbox3df BoundingBox = core::aabbox3df(-1, -1, -1, 1, 1, 1);
        core::vector3df Center;
        // The patches at patchX - 1, patchX + 1, patchZ + 1 and patchZ - 1.
        SPatch* Top = nullptr;
        SPatch* Bottom = nullptr;
        SPatch* Right = nullptr;
        SPatch* Left = nullptr;
    };

    bool loadHeightMapFrom(video::IVideoDriver* driver, io::IReadFile* file, video::SColor vertexColor,
                           s32 smoothFactor);
    //! A grid buffer of size² two-coordinate vertices, or null when it cannot be held.
    CDynamicMeshBuffer* makeGridBuffer(u32 size);
    //! Smoothing, normals, the render buffer, patches and thresholds of a freshly read grid; the
    //! start time is of the real clock for an image, of the virtual one for raw samples.
    void finishLoad(CDynamicMeshBuffer* grid, s32 size, s32 smoothFactor, u32 startTime, bool fromImage);
    void clampMaxLOD();
    void smoothTerrain(IDynamicMeshBuffer* grid, s32 smoothFactor);
    void calculateNormals(IDynamicMeshBuffer* grid);
    //! Places the render vertices anew and has the next registration choose the levels again.
    void transformationChanged();
    void applyTransformation();
    void calculatePatchData();
    void setPatchNeighbours();
    void calculateDistanceThresholds();

    //! The vertex index of local corner (x, z) of a patch, snapped to coarser neighbours.
    u32 getIndex(s32 patchX, s32 patchZ, s32 patchIndex, u32 vX, u32 vZ) const;
    //! Hands the six indices of every quad of one patch at the given step to emit.
    template <class F> void forEachQuad(s32 patchX, s32 patchZ, u32 step, F&& emit) const;
    //! The quads of one patch at its current level, six indices each; the count written.
    template <class T> u32 writePatchIndices(T* out, s32 patchX, s32 patchZ) const;
    template <class T> void writeIndexList(T* out);

    s32 m_size = 0;
    core::vector3df m_position;
    core::quaternion m_rotation;
    core::vector3df m_rotationPivot;
    core::vector3df m_scale;
    core::vector3df m_terrainCenter;
    s32 m_patchSize;
    s32 m_calcPatchSize;
    s32 m_patchCount = 0;
    s32 m_maxLOD;
    core::aabbox3df m_boundingBox;
    core::array<f64> m_LODDistanceThreshold;
    SPatch* m_patches = nullptr;

    SMesh m_mesh;
    CDynamicMeshBuffer* m_renderBuffer;
    s32 m_indicesToRender = 0;
    bool m_dynamicSelectorUpdate = false;
    bool m_overrideDistanceThreshold = false;
    bool m_useDefaultRotationPivot = true;
    bool m_forceRecalculation = false;
    core::vector3df m_oldCameraPosition;
    core::vector3df m_oldCameraRotation;
    f32 m_oldCameraFOV = -99999.9f;
    f32 m_cameraMovementDelta = 10.0f;
    f32 m_cameraRotationDelta = 1.0f;
    f32 m_cameraFOVDelta = 0.1f;
    f32 m_textureScale1 = 1.0f;
    f32 m_textureScale2 = 1.0f;
    core::stringc m_heightmapFile;
    io::IFileSystem* m_fileSystem;
};
} // namespace scene
} // namespace irr

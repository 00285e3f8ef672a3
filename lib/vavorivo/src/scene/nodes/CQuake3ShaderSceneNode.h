// One mesh buffer of a level drawn with the stages of its shader script. The node keeps an
// untouched source copy of the buffer and a working copy that every stage rewrites before it is
// drawn: texture matrices from scroll, scale, rotate and stretch lines, vertex waves, bulges and
// camera-facing sprites, colours from wave functions, coordinates from either set or from the view,
// and the blend, depth and culling state of the stage. The script is read anew at every draw.
#pragma once

#include "IQ3Shader.h"
#include "ISceneNode.h"
#include "SMeshBuffer.h"

namespace irr
{
namespace io
{
class IFileSystem;
}
namespace scene
{
class IMeshBuffer;

namespace quake3
{
struct SModifierFunction;
}

class CQuake3ShaderSceneNode : public ISceneNode
{
public:
    //! The textures of one stage.
    struct SStageTexture
    {
        //! Not grabbed: the driver's texture cache holds them. An entry may be null.
        core::array<video::ITexture*> frames;
        u32 currentFrame = 0;
        //! Frames per second of an "animmap"; 0 when not animated.
        f32 frameRate = 0.f;
        //! 0 repeat, 1 clamp.
        s32 addressMode = 0;
    };

    //! Made under the parent (attached to it) and named after the shader. A level buffer other than
    //! one of two-coordinate vertices with 16-bit indices leaves both buffers empty.
    CQuake3ShaderSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, io::IFileSystem* fileSystem,
                           IMeshBuffer* buffer, const quake3::SShader* shader);
    ~CQuake3ShaderSceneNode() override;

    //! Keeps the scene time in seconds for the stages.
    void OnAnimate(u32 timeMs) override;
    //! Queues one draw in the transparent or the solid pass.
    void OnRegisterSceneNode() override;
    //! Animates every stage and draws those with textures.
    void render(void* renderData) override;
    const core::aabbox3df& getBoundingBox() const override { return m_working->getBoundingBox(); }

    //! The working material with stage i's current frame in layer 0 (when that frame's index is
    //! not 0); past the last stage, with no texture.
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return m_stages.size(); }

    //! By "surfaceparm trans" in the shader's own block, else by the blend or alpha words of the
    //! first stage with textures.
    bool isTransparent() const;

    const CMeshBuffer<video::S3DVertex>* getWorkingBuffer() const { return m_working; }
    const CMeshBuffer<video::S3DVertex2TCoords>* getSourceBuffer() const { return m_source; }
    const SStageTexture& getStage(u32 i) const { return m_stages[i]; }

    //! Runs stage i's lines for the current time: the texture matrix, the working vertices and the
    //! current frame.
    void animate(u32 stage, core::matrix4& textureMatrix);

private:
    void cloneBuffer(IMeshBuffer* buffer);
    void loadTextures(io::IFileSystem* fileSystem);
    //! Texture coordinates of the working vertices from the record's source.
    void vertextransform_tcgen(f32 time, quake3::SModifierFunction& function);
    //! Turns each group of four working vertices to face the camera.
    void vertextransform_autosprite(f32 time, quake3::SModifierFunction& function);
    //! Moves the working vertices along their normals by a wave of their position.
    void deformWave(quake3::SModifierFunction& function, const core::stringc& content, u32& pos);
    //! Moves the working vertices along their normals by a wave of their first coordinate U.
    void deformBulge(quake3::SModifierFunction& function, const core::stringc& content, u32& pos);
    void setColours(video::SColor colour);

    u32 groupCount() const { return m_groups ? m_groups->VariableGroup.size() : 0; }
    //! Group 1, the shader's own block; null when the shader has fewer than two groups.
    const quake3::SVarGroup* shaderGroup() const { return groupCount() > 1 ? &m_groups->VariableGroup[1] : nullptr; }

    CMeshBuffer<video::S3DVertex>* m_working;
    CMeshBuffer<video::S3DVertex2TCoords>* m_source;
    const quake3::SShader* m_shader;
    //! The shader's groups, held so that the node never reads a released list.
    quake3::SVarGroupList* m_groups;
    core::array<SStageTexture> m_stages;
    f32 m_time;
};
} // namespace scene
} // namespace irr

// The engine material of one material record and its effect. Built once per material id and scene
// root, shared by the mesh nodes of that root through the root's material list; material tracks
// write into the engine material directly.
#pragma once

#include "IReferenceCounted.h"
#include "SMaterial.h"
#include "collada/IObject.h"

namespace irr
{
namespace collada
{
class CImage;
class IRootSceneNode;

class CMaterial : public IReferenceCounted, public IObject
{
public:
    CMaterial(const CColladaDatabase& database, SMaterial* material);
    ~CMaterial() override;

    //! The material of the id shared through the root's list, built and appended to the list when
    //! missing (the list keeps that first reference); one reference for the caller, or null.
    //! `built` tells whether it was built now. Without a root the caller holds the only reference.
    static CMaterial* findOrConstruct(const CColladaDatabase& database, const c8* id, IRootSceneNode* root,
                                      bool* built = nullptr);

    //! Fills the engine material from the records; later steps override earlier ones, so the type
    //! ends as, from strongest: light map, additive, two images, transparency, solid.
    void prepareMaterial(IRootSceneNode* root);

    //! The engine material as it stands.
    video::SMaterial& getVideoMaterial() { return m_videoMaterial; }
    //! The engine material after its layer 0 took the animated image's current texture.
    video::SMaterial& getCurrentMaterial();

    //! The image sequence feeding layer 0, or null.
    CImage* getAnimatedImage() const { return m_animatedImage; }
    SMaterial* getMaterial() const { return m_material; }

private:
    //! The shared image object of an image sequence: from the root's list, else built and added.
    CImage* findImage(SImage& image, IRootSceneNode* root);
    //! The texture of an image record: a still image's own, a sequence's current frame.
    video::ITexture* textureOf(SImage* image, IRootSceneNode* root);
    void setAnimatedImage(CImage* image);
    void applyDiffuseTextures(const res::vector<STextureEntry>& list, IRootSceneNode* root);
    void applyCulling(bool fromRecord);

    CImage* m_animatedImage;
    SMaterial* m_material;
    video::SMaterial m_videoMaterial;
};

} // namespace collada
} // namespace irr

/*
 * Builds engine materials from material and effect records and shares them through the root's
 * material list. findOrConstruct reuses a listed material with the same id or builds one, and
 * reports whether it built one. prepareMaterial then fills the video material in a fixed order:
 * the effect's diffuse, the record's two image slots, culling, transparency, additive blending,
 * and last the effect's shininess, ambient, emission, specular and sidedness. A sequence met in
 * the diffuse list is held as the animated image, and getCurrentMaterial copies its present
 * texture into layer 0.
 */
#include "collada/CMaterial.h"

#include "collada/CImage.h"
#include "collada/CResFile.h"
#include "collada/IRootSceneNode.h"

#include <cmath>
#include <cstring>

namespace irr
{
namespace collada
{

namespace
{
// The colour a (non-texture) effect slot points to.
bool colourOf(const res::File& image, const SEffectSlot& slot, video::SColor& out)
{
    const u8* c = image.getAs<u8>(slot.Value, 4);
    if (!c)
        return false;
    // The bytes are read as red, green, blue, alpha, and SColor takes alpha first.
    out = video::SColor(c[3], c[0], c[1], c[2]);
    return true;
}

video::SColor recordColour(const SMaterial& material)
{
    const u8* c = material.Color;
    return video::SColor(c[3], c[0], c[1], c[2]);
}

// The texture list of a slot of kind 1, or null.
const res::vector<STextureEntry>* textureList(const res::File& image, const SEffectSlot& slot)
{
    // Kind 1 marks a texture list; prepareMaterial reads slots of the other kinds as colours
    // through colourOf.
    return slot.Kind == 1 ? image.getAs<res::vector<STextureEntry>>(slot.Value) : nullptr;
}

// The image a texture entry reaches through its sampler and surface; null for a broken chain.
SImage* imageOf(const res::File& image, const STextureEntry& entry)
{
    const SEffectSampler* sampler = image.get(entry.Sampler);
    const SEffectSurface* surface = sampler ? image.get(*sampler) : nullptr;
    return surface ? image.get(*surface) : nullptr;
}

// Alpha times transparency, truncated toward zero (negative gives 0), low 8 bits kept.
u32 scaledAlpha(u32 alpha, f32 transparency)
{
    const f64 value = f64(alpha) * f64(transparency);
    // The negated comparison also sends NaN to 0. Example: alpha 200 with transparency 0.5 gives
    // 100; alpha 255 with transparency 2 gives 510, whose low 8 bits are 254.
    if (!(value > 0.0))
        return 0;
    return (value >= 4294967295.0 ? 0xFFFFFFFFu : u32(value)) & 0xFFu;
}

// Scale, then rotation about the texture origin, then offset.
core::matrix4 textureMatrix(const STextureEntry& entry)
{
    // The upper-left 2x2 is rotation times scale, with the U scale on elements 0 and 4 and the V
    // scale on 1 and 5. With rotation 0 and both scales 1, only the offsets in elements 8 and 9
    // keep it from being the identity.
    const f32 c = std::cos(entry.Rotation), s = std::sin(entry.Rotation);
    core::matrix4 m(core::matrix4::EM4CONST_NOTHING);
    for (u32 i = 0; i < 16; ++i)
        m[i] = 0.f;
    m[0] = entry.ScaleU * c;
    m[1] = entry.ScaleV * s;
    m[4] = -entry.ScaleU * s;
    m[5] = entry.ScaleV * c;
    m[8] = entry.OffsetU;
    m[9] = entry.OffsetV;
    m[10] = 1.f;
    m[15] = 1.f;
    return m;
}

bool isIdentity(const core::matrix4& m)
{
    // Elements 10 and 15 are not tested, since textureMatrix always sets them to 1; each tested
    // element may be off by up to 1e-6.
    const f32 e = 1e-6f;
    if (!(std::fabs(m[0] - 1.f) <= e && std::fabs(m[5] - 1.f) <= e))
        return false;
    for (u32 i : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u, 11u, 12u, 13u, 14u})
        if (!(std::fabs(m[i]) <= e))
            return false;
    return true;
}
} // namespace

CMaterial* CMaterial::findOrConstruct(const CColladaDatabase& database, const c8* id, IRootSceneNode* root, bool* built)
{
    // built stays false when a listed material is returned or construction fails.
    if (built)
        *built = false;
    if (!id)
        return nullptr;
    if (root)
        for (IReferenceCounted* entry : root->m_materials)
        {
            // List entries that are not materials are skipped.
            CMaterial* candidate = dynamic_cast<CMaterial*>(entry);
            if (candidate && std::strcmp(candidate->getId(), id) == 0)
            {
                candidate->grab();
                return candidate;
            }
        }
    CColladaDatabase copy(database);
    CMaterial* material = copy.constructMaterial(id, root);
    if (material && built)
        *built = true;
    if (material && root)
    {
        root->m_materials.push_back(material);
        material->grab();
    }
    return material;
}

CMaterial::CMaterial(const CColladaDatabase& database, SMaterial* material)
    : IObject(database), m_animatedImage(nullptr), m_material(material)
{
    const CResFile* file = database.getResFile();
    const c8* id = file && material ? file->getFile().get(material->Id) : nullptr;
    if (id)
        m_id = id;
}

CMaterial::~CMaterial()
{
    setAnimatedImage(nullptr);
}

void CMaterial::setAnimatedImage(CImage* image)
{
    // Grabbing before dropping keeps the reference alive when the same image is set again.
    if (image)
        image->grab();
    if (m_animatedImage)
        m_animatedImage->drop();
    m_animatedImage = image;
}

CImage* CMaterial::findImage(SImage& record, IRootSceneNode* root)
{
    return CImage::findOrConstruct(m_database, m_database.getResFile()->getFile().get(record.Id), root);
}

video::ITexture* CMaterial::textureOf(SImage* record, IRootSceneNode* root)
{
    if (!record)
        return nullptr;
    // A still image maps straight to its texture; only a sequence goes through the shared image,
    // whose current frame gives the texture. The reference taken there is dropped at once, since
    // the resource file holds the texture.
    if (record->IsAnimated != 1)
        return m_database.getResFile()->getTexture(record->Texture);
    CImage* image = findImage(*record, root);
    video::ITexture* texture = image ? image->getTexture() : nullptr;
    if (image)
        image->drop();
    return texture;
}

void CMaterial::applyDiffuseTextures(const res::vector<STextureEntry>& list, IRootSceneNode* root)
{
    const res::File& file = m_database.getResFile()->getFile();
    const res::Span<STextureEntry> entries = file.items(list);
    for (u32 i = 0; i < entries.Size; ++i)
    {
        // Entries past the layer count are still scanned, so a later sequence can become the
        // animated image, but they set no texture or matrix.
        const bool layered = i < video::MATERIAL_MAX_TEXTURES;
        SImage* record = imageOf(file, entries[i]);
        if (record && record->IsAnimated == 1)
        {
            // The last sequence of the list feeds layer 0 from then on.
            if (CImage* image = findImage(*record, root))
            {
                setAnimatedImage(image);
                image->drop();
                if (layered)
                    m_videoMaterial.setTexture(i, image->getTexture());
            }
        }
        else if (record && layered)
            m_videoMaterial.setTexture(i, m_database.getResFile()->getTexture(record->Texture));

        const core::matrix4 m = textureMatrix(entries[i]);
        // An identity matrix is not set, which leaves the layer's matrix as it already was.
        if (layered && !isIdentity(m))
            m_videoMaterial.setTextureMatrix(i, m);
    }
}

void CMaterial::applyCulling(bool fromRecord)
{
    // With fromRecord false, both flags are cleared and both faces are drawn.
    m_videoMaterial.setFlag(video::EMF_BACK_FACE_CULLING, fromRecord && m_material->BackFaceCulling != 0);
    m_videoMaterial.setFlag(video::EMF_FRONT_FACE_CULLING, fromRecord && m_material->FrontFaceCulling != 0);
}

void CMaterial::prepareMaterial(IRootSceneNode* root)
{
    const CResFile* resFile = m_database.getResFile();
    if (!resFile || !m_material)
        return;
    const res::File& file = resFile->getFile();
    video::SMaterial& mat = m_videoMaterial;
    SEffect* effect = file.get(m_material->Effect);
    const f32 transparency = effect ? effect->Transparency : 1.f;
    video::SColor colour;

    // A colour diffuse drops any animated image held from an earlier call; a missing effect or a
    // texture-list diffuse leaves it in place.
    if (effect && effect->Diffuse.Kind != 1)
    {
        setAnimatedImage(nullptr);
        if (colourOf(file, effect->Diffuse, colour))
        {
            // The effect's transparency scales the colour's alpha; e.g. alpha 255 with
            // transparency 0.4 gives 102.
            colour.setAlpha(scaledAlpha(colour.getAlpha(), transparency));
            mat.setDiffuseColor(colour);
        }
    }
    else if (const res::vector<STextureEntry>* list = effect ? textureList(file, effect->Diffuse) : nullptr)
        applyDiffuseTextures(*list, root);

    SImage* first = file.get(m_material->Images[0]);
    SImage* second = file.get(m_material->Images[1]);
    // The record's first image replaces layer 0 from the diffuse list and resets the diffuse
    // colour to the record's colour.
    if (first)
    {
        mat.setTexture(0, textureOf(first, root));
        mat.setDiffuseColor(recordColour(*m_material));
    }
    if (second)
    {
        // TransparentVariant 1 selects the transparent form of the two-layer reflection.
        mat.setMaterialType(m_material->TransparentVariant == 1 ? video::EMT_TRANSPARENT_REFLECTION_2_LAYER
                                                                : video::EMT_REFLECTION_2_LAYER);
        mat.setTexture(1, textureOf(second, root));
        // A second image without a first leaves layer 0 empty.
        mat.setTexture(0, textureOf(first, root));
        mat.setMaterialTypeParam(m_material->TypeParam);
    }
    applyCulling(true);
    // Transparency applies only without a second image, so the reflection type set above stays;
    // any transparency other than exactly 1 counts.
    if (!second &&
        ((effect && effect->Transparent.Kind == 1) || m_material->TransparentVariant == 1 || transparency != 1.f))
        mat.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    // Additive blending overrides any type chosen so far and resets the diffuse colour to the
    // record's colour.
    if (m_material->Additive != 0)
    {
        mat.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        mat.setDiffuseColor(recordColour(*m_material));
    }
    if (!effect)
        return;

    mat.setShininess(effect->Shininess);
    if (effect->Ambient.Kind == 1)
    {
        // A light map: the first entry's texture as it is now; a sequence is not followed here.
        mat.setMaterialType(video::EMT_LIGHTMAP);
        const res::vector<STextureEntry>* list = textureList(file, effect->Ambient);
        const res::Span<STextureEntry> entries = list ? file.items(*list) : res::Span<STextureEntry>{};
        mat.setTexture(1, entries.empty() ? nullptr : textureOf(imageOf(file, entries[0]), root));
    }
    else if (colourOf(file, effect->Ambient, colour))
        mat.setAmbientColor(colour);
    // Emission and specular given as texture lists are ignored.
    if (effect->Emission.Kind != 1 && colourOf(file, effect->Emission, colour))
        mat.setEmissiveColor(colour);
    if (effect->Specular.Kind != 1 && colourOf(file, effect->Specular, colour))
        mat.setSpecularColor(colour);
    // A double-sided effect clears both culling flags that were set from the record.
    applyCulling(effect->DoubleSided == 0);
}

video::SMaterial& CMaterial::getCurrentMaterial()
{
    // Only a material holding an animated image touches layer 0, and it sets the texture only when
    // it differs from the present one.
    video::ITexture* current = m_animatedImage ? m_animatedImage->getTexture() : nullptr;
    if (m_animatedImage && current != m_videoMaterial.getTexture(0))
        m_videoMaterial.setTexture(0, current);
    return m_videoMaterial;
}

} // namespace collada
} // namespace irr

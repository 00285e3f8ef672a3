/*
 * Rewrites the index words of a loaded scene image into pointer words by walking the root record's
 * lists. Linker::link reads each word's Offset as a signed index into a span of records. It hands
 * res::File either that record's offset or 0 to store and list. Order matters only in that a word
 * already listed is never rewritten, so a record reached through two owners is linked once. The
 * walk covers animations (including those inside animated image sequences), materials, effects and
 * morph controllers.
 */
#include "collada/ResIndexWords.h"

#include "ResFile.h"
#include "SColladaRecords.h"

namespace irr
{
namespace collada
{

namespace
{
class Linker
{
public:
    Linker(res::File& image, bool linkedBefore) : m_image(image), m_linkedBefore(linkedBefore) {}

    //! One index word into targets. A word linked already in this pass (records shared between
    //! two owners) or listed by the file itself is left as it is.
    template <class T> void link(res::Ptr<T>& word, const res::Span<T>& targets)
    {
        // For an image linked through another File, the words already hold offsets; they are only
        // marked in this File's bitmap.
        if (m_linkedBefore)
        {
            m_image.relist(word);
            return;
        }
        // Skipping listed words keeps a second pass over a shared record from reading an offset as
        // if it were an index.
        if (m_image.isListed(&word))
            return;
        const s32 index = s32(word.Offset);
        // Negative or too-large indices link to 0. For example, with targets.Size 4, index 5 gives
        // 0 and index 2 gives the offset of targets[2].
        const bool inRange = index >= 0 && u32(index) < targets.Size;
        m_image.link(word, inRange ? m_image.offsetOf(&targets[u32(index)]) : 0u);
    }

    void animation(SAnimation& animation)
    {
        // Sampler inputs, outputs and tangents index the sources of the same animation, not a
        // global list.
        const res::Span<SSource> sources = m_image.items(animation.Sources);
        for (SSampler& sampler : m_image.items(animation.Samplers))
        {
            link(sampler.Input, sources);
            link(sampler.Output, sources);
            link(sampler.InTangent, sources);
            link(sampler.OutTangent, sources);
        }
    }

    void material(SMaterial& material, const res::Span<SEffect>& effects, const res::Span<SImage>& images)
    {
        // The effect indexes the root effect list, and both image slots index the root image list.
        link(material.Effect, effects);
        link(material.Images[0], images);
        link(material.Images[1], images);
    }

    void effect(SEffect& effect, const res::Span<SImage>& images)
    {
        const res::Span<SEffectSampler> samplers = m_image.items(effect.Samplers);
        const res::Span<SEffectSurface> surfaces = m_image.items(effect.Surfaces);
        // Samplers index this effect's own surfaces, and surfaces index the root images.
        for (SEffectSampler& sampler : samplers)
            link(sampler, surfaces);
        for (SEffectSurface& surface : surfaces)
            link(surface, images);
        SEffectSlot* const slots[] = {&effect.Ambient, &effect.Diffuse, &effect.Extra, &effect.Specular,
                                      &effect.Transparent};
        for (SEffectSlot* slot : slots)
        {
            // Only slots whose Kind is 1 hold a texture-entry list; their entries index this
            // effect's samplers.
            if (slot->Kind != 1)
                continue;
            const res::vector<STextureEntry>* list = m_image.getAs<res::vector<STextureEntry>>(slot->Value);
            if (!list)
                continue;
            for (STextureEntry& entry : m_image.items(*list))
                link(entry.Sampler, samplers);
        }
    }

    void morph(SController& controller, const res::Span<SGeometry>& geometries)
    {
        // Only controllers of Type 1 with a positive target count are handled; a null target array
        // is skipped by the loop test.
        SMorph* morph = controller.Type == 1 ? m_image.getAs<SMorph>(controller.Data) : nullptr;
        if (!morph || morph->TargetCount <= 0)
            return;
        res::Ptr<SGeometry>* targets = m_image.get(morph->Targets, u32(morph->TargetCount));
        for (s32 i = 0; targets && i < morph->TargetCount; ++i)
            link(targets[i], geometries);
    }

private:
    res::File& m_image;
    bool m_linkedBefore;
};
} // namespace

void linkIndexWords(res::File& image, SCollada& root, bool linkedBefore)
{
    Linker linker(image, linkedBefore);
    for (SAnimation& animation : image.items(root.Animations))
        linker.animation(animation);

    const res::Span<SImage> images = image.items(root.Images);
    for (SImage& record : images)
    {
        // Only images with IsAnimated set to 1 and a present sequence carry an animation to link.
        SImageAnimation* sequence = record.IsAnimated == 1 ? image.get(record.Sequence) : nullptr;
        if (sequence)
            linker.animation(sequence->Animation);
    }

    const res::Span<SEffect> effects = image.items(root.Effects);
    for (SMaterial& material : image.items(root.Materials))
        linker.material(material, effects, images);
    for (SEffect& effect : effects)
        linker.effect(effect, images);

    const res::Span<SGeometry> geometries = image.items(root.Geometries);
    for (SController& controller : image.items(root.Controllers))
        linker.morph(controller, geometries);
}

} // namespace collada
} // namespace irr

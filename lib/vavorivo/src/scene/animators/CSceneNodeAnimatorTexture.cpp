// The texture animator.
#include "scene/animators/CSceneNodeAnimatorTexture.h"

#include "IAttributes.h"
#include "ISceneNode.h"
#include "ITexture.h"
#include "MemHint.h"
#include "scene/animators/NumberedAttributes.h"

namespace irr
{
namespace scene
{
CSceneNodeAnimatorTexture::CSceneNodeAnimatorTexture(const core::array<video::ITexture*>& textures, s32 timePerFrame,
                                                     bool loop, u32 startTime)
    : m_timePerFrame(timePerFrame), m_startTime(startTime), m_endTime(0), m_loop(loop)
{
    // Each non-null texture is grabbed, so the animator holds its own reference. clearTextures
    // drops it again.
    for (u32 i = 0; i < textures.size(); ++i)
    {
        if (textures[i])
            textures[i]->grab();
        m_textures.push_back(textures[i]);
    }
    // The end time depends on the start, the frame time and the count, so it is rebuilt whenever
    // these change.
    recalculateEndTime();
}

CSceneNodeAnimatorTexture::~CSceneNodeAnimatorTexture()
{
    clearTextures();
}

void CSceneNodeAnimatorTexture::clearTextures()
{
    for (u32 i = 0; i < m_textures.size(); ++i)
        if (m_textures[i])
            m_textures[i]->drop();
    // The entries are dropped first, then the now-released pointers are forgotten.
    m_textures.clear();
}

void CSceneNodeAnimatorTexture::recalculateEndTime()
{
    // A start of 1000 ms, 100 ms per frame and 5 textures give an end of 1500.
    m_endTime = m_startTime + static_cast<u32>(m_timePerFrame) * m_textures.size();
}

void CSceneNodeAnimatorTexture::animateNode(ISceneNode* node, u32 timeMs)
{
    const u32 count = m_textures.size();
    if (!node || count == 0)
        return;
    // The last frame is the default, so a finished non-looping run stays on it.
    u32 frame = count - 1;
    // A frame time of 0 (only a file can give one) shows the first texture.
    if (m_timePerFrame == 0)
        frame = 0;
    else if (m_loop || timeMs < m_endTime)
        frame = ((timeMs - m_startTime) / static_cast<u32>(m_timePerFrame)) % count;
    // Texture layer 0 receives the frame; a null entry is passed as it is.
    node->setMaterialTexture(0, m_textures[frame]);
}

void CSceneNodeAnimatorTexture::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    out->addInt("TimePerFrame", m_timePerFrame);
    out->addBool("Loop", m_loop);
    const u32 count = m_textures.size() + (writesEditorSlot(options) ? 1 : 0);
    // In editor mode one extra entry with a null texture is written.
    for (u32 i = 0; i < count; ++i)
        out->addTexture(SNumberedName("Texture", i).Text, i < m_textures.size() ? m_textures[i] : nullptr);
}

void CSceneNodeAnimatorTexture::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* /*options*/)
{
    m_timePerFrame = in->getAttributeAsInt("TimePerFrame");
    m_loop = in->getAttributeAsBool("Loop");
    // The old references are dropped before the new list is read.
    clearTextures();
    for (u32 i = 0;; ++i)
    {
        const SNumberedName name("Texture", i);
        if (!in->existsAttribute(name.Text))
            break;
        // Names whose texture is null are skipped, so the following textures move up one place.
        if (video::ITexture* texture = in->getAttributeAsTexture(name.Text))
        {
            texture->grab();
            m_textures.push_back(texture);
        }
    }
    recalculateEndTime();
}

ISceneNodeAnimator* CSceneNodeAnimatorTexture::createClone()
{
    // The constructor grabs each texture again, so the copy owns references of its own.
    return new (MemHint(0)) CSceneNodeAnimatorTexture(m_textures, m_timePerFrame, m_loop, m_startTime);
}
} // namespace scene
} // namespace irr

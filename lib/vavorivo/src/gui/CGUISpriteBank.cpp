/*
 * Holds textures, source rectangles and sprites whose frames each name one texture and one
 * rectangle, and draws one frame of a sprite through the video driver taken from the environment.
 * The bank holds a reference on the driver and on every non-null texture it stores, and releases
 * them in the destructor. Callers fill sprites and rectangles through the arrays the getters
 * return.
 */
#include "gui/CGUISpriteBank.h"

#include "IGUIEnvironment.h"
#include "ITexture.h"
#include "IVideoDriver.h"

namespace irr
{
namespace gui
{
CGUISpriteBank::CGUISpriteBank(IGUIEnvironment* env) : m_environment(env), m_driver(nullptr)
{
    if (m_environment)
    {
        // The driver stays null when the environment has none, and then draw2DSprite returns at
        // once.
        m_driver = m_environment->getVideoDriver();
        if (m_driver)
            m_driver->grab();
    }
}

CGUISpriteBank::~CGUISpriteBank()
{
    for (u32 i = 0; i < m_textures.size(); ++i)
        if (m_textures[i])
            m_textures[i]->drop();
    if (m_driver)
        m_driver->drop();
}

video::ITexture* CGUISpriteBank::getTexture(u32 index) const
{
    return index < m_textures.size() ? m_textures[index] : nullptr;
}

void CGUISpriteBank::addTexture(video::ITexture* texture)
{
    if (texture)
        texture->grab();
    m_textures.push_back(texture);
}

void CGUISpriteBank::setTexture(u32 index, video::ITexture* texture)
{
    // Grows the list with null entries so any index can be set; setting index 3 in an empty bank
    // adds four entries, three of them null.
    while (index >= m_textures.size())
        m_textures.push_back(nullptr);
    // Grab comes before drop, so storing the texture already at this index does not release it in
    // between.
    if (texture)
        texture->grab();
    if (m_textures[index])
        m_textures[index]->drop();
    m_textures[index] = texture;
}

void CGUISpriteBank::draw2DSprite(u32 index, const core::position2di& pos, const core::rect<s32>* clip,
                                  const video::SColor& color, u32 startTime, u32 currentTime, bool loop, bool center)
{
    if (!m_driver || index >= m_sprites.size() || m_sprites[index].Frames.empty())
        return;
    const SBankSprite& sprite = m_sprites[index];
    const u32 frameCount = sprite.Frames.size();

    u32 frame = 0;
    // A frameTime of zero always shows the first frame.
    if (sprite.frameTime)
    {
        // Unsigned on purpose: a current time before the start wraps to a late frame.
        const u32 f = (currentTime - startTime) / sprite.frameTime;
        // With 4 frames and f = 6, looping shows frame 6 % 4 = 2; without looping the sprite stays
        // on the last frame, 3.
        frame = loop ? f % frameCount : (f < frameCount ? f : frameCount - 1);
    }

    const SBankSpriteFrame& chosen = sprite.Frames[frame];
    const video::ITexture* texture = getTexture(chosen.textureNumber);
    // A frame naming an absent texture or rectangle draws nothing.
    if (!texture || chosen.rectNumber >= m_rectangles.size())
        return;
    const core::rect<s32>& source = m_rectangles[chosen.rectNumber];

    core::position2di target = pos;
    // Centering moves the image up and left by half the source rectangle's size, so pos becomes
    // its middle.
    if (center)
        target -= core::position2di(source.getWidth() / 2, source.getHeight() / 2);
    m_driver->draw2DImage(texture, target, source, clip, color, true);
}
} // namespace gui
} // namespace irr

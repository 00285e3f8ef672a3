// The sprite bank the environment makes: textures, rectangles and sprites, drawn through the
// environment's video driver.
#pragma once

#include "IGUISpriteBank.h"

namespace irr
{
namespace video
{
class IVideoDriver;
}
namespace gui
{
class IGUIEnvironment;

class CGUISpriteBank : public IGUISpriteBank
{
public:
    //! Without an environment the bank has no driver and draws nothing.
    explicit CGUISpriteBank(IGUIEnvironment* env);
    ~CGUISpriteBank() override;

    core::array<core::rect<s32>>& getPositions() override { return m_rectangles; }
    core::array<SBankSprite>& getSprites() override { return m_sprites; }
    u32 getTextureCount() const override { return m_textures.size(); }
    video::ITexture* getTexture(u32 index) const override;
    void addTexture(video::ITexture* texture) override;
    void setTexture(u32 index, video::ITexture* texture) override;
    void draw2DSprite(u32 index, const core::position2di& pos, const core::rect<s32>* clip, const video::SColor& color,
                      u32 startTime = 0, u32 currentTime = 0, bool loop = true, bool center = false) override;

private:
    core::array<SBankSprite> m_sprites;
    core::array<core::rect<s32>> m_rectangles;
    core::array<video::ITexture*> m_textures;
    IGUIEnvironment* m_environment;
    video::IVideoDriver* m_driver;
};
} // namespace gui
} // namespace irr

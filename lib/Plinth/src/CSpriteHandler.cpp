#include "CSpriteHandler.h"

#include "ASprite.h"
#include "BaseTypes.h"
#include "BundleFault.h"
#include "CVavorivo.h"
#include "Device.h"
#include "IGame.h"
#include "ISpriteDef.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "io/IFileReadI.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace
{
// The driver option of a texture-creation choice that stays off while sprite textures are made.
const irr::u32 kSpriteTextureOption = 16;
} // namespace

const char* const CSpriteHandler::kSpritePack = "spriteslib.bar";

CSpriteHandler::CSpriteHandler() : m_def(nullptr) {}

CSpriteHandler::~CSpriteHandler()
{
    for (ASprite* sprite : m_sprites)
        delete sprite;
    delete m_def;
}

void CSpriteHandler::Init(ISpriteDef* def)
{
    if (!def)
        return;
    if (m_def)
    {
        // A second definition: the sprites of the first go first.
        m_needed.assign(m_needed.size(), false);
        ReleaseUnneeded();
        delete m_def;
    }
    m_def = def;
    const unsigned int count = def->GetSpriteCount();
    m_sprites.assign(count, nullptr);
    m_needed.assign(count, false);
    m_textureUsers.clear();
}

void CSpriteHandler::SetSpriteNeeded(int id, bool needed)
{
    if (id >= 0 && static_cast<size_t>(id) < m_needed.size())
        m_needed[id] = needed;
}

ASprite* CSpriteHandler::GetSprite(int index)
{
    IRR_ASSERT(index >= 0 && static_cast<size_t>(index) < m_sprites.size());
    if (!m_sprites[index])
    {
        NoteLateLoad("sprite", index);
        LoadSpriteNow(index);
    }
    IRR_ASSERT(m_sprites[index]);
    return m_sprites[index];
}

void CSpriteHandler::LoadSpriteNow(int id)
{
    if (id < 0 || static_cast<size_t>(id) >= m_sprites.size())
        return;
    m_needed[id] = true;
    if (m_sprites[id])
        return;
    // Asked for while a frame is drawn: this sprite alone (the others marked needed wait for the
    // next refresh), its texture going up when it is first drawn.
    Load({id}, false);
}

void CSpriteHandler::NoteLateLoad(const char* kind, int id)
{
    ++m_lateLoads;
    IGame* game = Game();
    std::printf("late load: %s %d drawn on %s before its state made it needed\n", kind, id,
                game && game->TopName()[0] ? game->TopName() : "no state");
    std::fflush(stdout);
}

void CSpriteHandler::RefreshSprites()
{
    if (!m_def)
        return;
    // Releasing needs nothing from the pack, so sprites go even when the pack is missing.
    ReleaseUnneeded();
    LoadNeeded(true);
}

void CSpriteHandler::UnloadAllSprites()
{
    m_needed.assign(m_needed.size(), false);
    RefreshSprites();
}

void CSpriteHandler::ReleaseUnneeded()
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    for (size_t id = 0; id < m_sprites.size(); ++id)
    {
        ASprite* sprite = m_sprites[id];
        if (!sprite || m_needed[id])
            continue;
        irr::video::ITexture* texture = sprite->GetTexture();
        if (texture && --m_textureUsers[texture] <= 0)
        {
            m_textureUsers.erase(texture);
            if (driver)
                driver->removeTexture(texture);
        }
        delete sprite;
        m_sprites[id] = nullptr;
    }
}

void CSpriteHandler::LoadNeeded(bool upload)
{
    std::vector<int> ids;
    for (size_t id = 0; id < m_sprites.size(); ++id)
        if (m_needed[id] && !m_sprites[id])
            ids.push_back(static_cast<int>(id));
    Load(ids, upload);
}

void CSpriteHandler::Load(const std::vector<int>& ids, bool upload)
{
    if (ids.empty())
        return;
    errno = 0;
    IFileReadI* reader = IFileReadI::Open(kSpritePack);
    if (!reader)
    {
        // The pack was there at start (the game checks its bundle); gone or unopenable now, the
        // screens cannot be drawn.
        BundleOpenFault(kSpritePack, errno);
    }
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    const bool option = driver && driver->getOption(kSpriteTextureOption);
    if (driver)
        driver->setOption(kSpriteTextureOption, false);

    CFontManager* fontManager = GameFontManager();
    for (int id : ids)
    {
        m_sprites[id] = new ASprite(reader, id, fontManager);
        int pixelSize = 0;
        bool bold = false;
        if (m_def->GetGlyphFace(id, pixelSize, bold))
            m_sprites[id]->SetGlyphFace(pixelSize, bold);
        AttachTexture(m_sprites[id], id, upload);
    }

    if (driver)
        driver->setOption(kSpriteTextureOption, option);
    IFileReadI::Close(reader);
}

void CSpriteHandler::AttachTexture(ASprite* sprite, int id, bool upload)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    const char* name = m_def->GetSpriteTexture(id);
    irr::video::ITexture* texture = driver && name ? driver->getTexture(name) : nullptr;
    if (!texture)
        return;
    // Sprites are drawn pixel for pixel.
    texture->setMinFilter(irr::video::ETF_NEAREST);
    texture->setMagFilter(irr::video::ETF_NEAREST);
    sprite->SetTexture(texture);
    ++m_textureUsers[texture];
    if (!upload)
        return;

    // Draw it once just outside the design screen so that the driver uploads it now rather than in
    // the middle of a later frame.
    driver->beginScene();
    driver->beginScene2D();
    driver->draw2DImage(texture, irr::core::position2d<irr::s32>(480, 320));
    driver->endScene2D();
    driver->endScene();
}

IGame* CSpriteHandler::Game()
{
    // The device's game; before the device has it, the game this handler is a part of.
    Device* device = Device::s_instance;
    IGame* game = device ? device->GetGame() : nullptr;
    if (!game)
        game = dynamic_cast<IGame*>(this);
    return game;
}

CFontManager* CSpriteHandler::GameFontManager()
{
    return Game();
}

// Small pieces for the menu background's tests: sprites made in memory with the animations a test
// needs, a slot of the game's sprite handler to put them in, the framework clock set to a chosen
// millisecond, and the node types of the binary scenes.
#pragma once

#include "ASprite.h"
#include "CSpriteHandler.h"
#include "GlobalServices.h"
#include "support/TestMeshNode.h"

#include "host/Clock.h"

#include <string>
#include <vector>

namespace menu_test
{
using TestNode = test_support::TestMeshNode;

const irr::scene::ESCENE_NODE_TYPE kMesh = irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 'm'));
const irr::scene::ESCENE_NODE_TYPE kSkinned = irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 's'));
const irr::scene::ESCENE_NODE_TYPE kDummy = irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 'n'));

//! A sprite of `frames` frames (each one square module of `size` pixels, so that a test can tell
//! the sprites' draws apart) and one animation per entry of animFrames, of that many animation
//! frames of 100 ms each.
inline ASprite* MakeSprite(int frames, const std::vector<int>& animFrames, int size = 2)
{
    ASprite* sprite = new ASprite(nullptr, 0, nullptr);
    sprite->m_modules = {{0, 0, size, size}};
    sprite->m_moduleCount = 1;
    sprite->m_fmodules = {{0, 0, 0, 0}};
    sprite->m_fmoduleCount = 1;
    for (int i = 0; i < frames; ++i)
        sprite->m_frames.push_back({{0, 0, size, size}, {0, 0, 0, 0}, 1, 0, 0});
    sprite->m_frameCount = frames;
    for (int count : animFrames)
    {
        sprite->m_anims.push_back({count, static_cast<int>(sprite->m_aframes.size()), 0, 0});
        for (int i = 0; i < count; ++i)
            sprite->m_aframes.push_back({0, 0, 0, 0, 3});
    }
    sprite->m_aframeCount = static_cast<int>(sprite->m_aframes.size());
    sprite->m_animCount = static_cast<int>(sprite->m_anims.size());
    return sprite;
}

//! Puts a sprite into the handler's slot as if loaded; the handler deletes it.
struct SpriteSlots : CSpriteHandler
{
    static void Put(CSpriteHandler* handler, int id, ASprite* sprite)
    {
        std::vector<ASprite*>& sprites = handler->*(&SpriteSlots::m_sprites);
        if (sprites.size() <= static_cast<size_t>(id))
            sprites.resize(static_cast<size_t>(id) + 1, nullptr);
        delete sprites[static_cast<size_t>(id)];
        sprites[static_cast<size_t>(id)] = sprite;
    }
};

//! Moves the virtual clock so that GetCurrentTimeMiliseconds() reads ms.
inline void SetClockMs(unsigned int ms)
{
    const long long delta = static_cast<long long>(ms) - static_cast<long long>(GetCurrentTimeMiliseconds());
    host::Clock::useVirtual(static_cast<uint64_t>(static_cast<long long>(host::Clock::nowMicros()) + delta * 1000));
}

} // namespace menu_test

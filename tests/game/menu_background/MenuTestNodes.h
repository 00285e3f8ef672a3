// Small pieces for the menu background's tests: sprites made in memory with the animations a test
// needs, a slot of the game's sprite handler to put them in, the framework clock set to a chosen
// millisecond, and scene nodes built in code with a type, user properties and, for mesh nodes, an
// interleaved mesh.
#pragma once

#include "ASprite.h"
#include "CSpriteHandler.h"
#include "GlobalServices.h"
#include "IMeshSceneNode.h"
#include "SMesh.h"
#include "SMeshBuffer.h"

#include "host/Clock.h"

#include <string>
#include <vector>

namespace menu_test
{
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

//! A node of any type code with a user property text; mesh-typed nodes carry an interleaved mesh
//! of `vertices` vertices whose texture coordinates are (i, 2i) and one material.
class TestNode : public irr::scene::IMeshSceneNode
{
public:
    TestNode(irr::scene::ESCENE_NODE_TYPE type, const std::string& properties, int vertices = 0)
        : m_type(type), m_properties(properties)
    {
        if (vertices > 0)
        {
            m_mesh = new irr::scene::SMesh();
            irr::scene::SMeshBuffer* buffer = new irr::scene::SMeshBuffer();
            for (int i = 0; i < vertices; ++i)
                buffer->Vertices.push_back(irr::video::S3DVertex(0, 0, 0, 0, 1, 0, irr::video::SColor(255, 255, 255, 255),
                                                                 static_cast<float>(i), 2.0f * static_cast<float>(i)));
            m_mesh->addMeshBuffer(buffer);
            buffer->drop();
        }
    }
    ~TestNode() override
    {
        if (m_mesh)
            m_mesh->drop();
    }
    //! A child of this node (the node holds it).
    TestNode* Add(irr::scene::ESCENE_NODE_TYPE type, const std::string& properties, int vertices = 0)
    {
        TestNode* child = new TestNode(type, properties, vertices);
        addChild(child);
        child->drop();
        return child;
    }

    irr::scene::ESCENE_NODE_TYPE getType() const override { return m_type; }
    const irr::c8* getUserPropertyStr() const override { return m_properties.c_str(); }
    void render(void*) override {}
    const irr::core::aabbox3df& getBoundingBox() const override { return m_box; }
    irr::u32 getMaterialCount() const override { return 1; }
    irr::video::SMaterial& getMaterial(irr::u32) override { return m_material; }
    void setMesh(irr::scene::IMesh*) override {}
    irr::scene::IMesh* getMesh() override { return m_mesh; }
    void setReadOnlyMaterials(bool) override {}
    bool isReadOnlyMaterials() const override { return false; }

    //! Texture coordinates of the mesh's vertices, in order.
    std::vector<irr::core::vector2df> TexCoords() const
    {
        std::vector<irr::core::vector2df> uv;
        const auto* buffer = static_cast<irr::scene::SMeshBuffer*>(m_mesh->getMeshBuffer(0));
        for (irr::u32 i = 0; i < buffer->Vertices.size(); ++i)
            uv.push_back(buffer->Vertices[i].TCoords);
        return uv;
    }

private:
    irr::scene::ESCENE_NODE_TYPE m_type;
    std::string m_properties;
    irr::scene::SMesh* m_mesh = nullptr;
    irr::video::SMaterial m_material;
    irr::core::aabbox3df m_box;
};
} // namespace menu_test

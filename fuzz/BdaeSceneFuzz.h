// The input as a binary scene file, copied, processed as after a load and built with the default
// factory, for the targets that look at what the scene's objects make of it.
#pragma once

#include "ISceneNode.h"
#include "collada/CColladaDatabase.h"
#include "collada/CResFile.h"
#include "collada/CResFileManager.h"
#include "collada/ColladaRegistry.h"
#include "io/CMemoryReadFile.h"

#include <cstdint>
#include <cstring>

//! Calls use(root node) when the input builds a scene; inputs over 16 MB are skipped. With
//! animated, the root carries the scene's animator (tracks, timeline and events) as a load gives it.
template <class Use> void withBdaeScene(const uint8_t* data, size_t size, Use use, bool animated = false)
{
    using namespace irr;
    if (size > (1u << 24))
        return;
    collada::CResFileManager manager(nullptr);
    u8* bytes = new u8[size ? size : 1];
    if (size)
        std::memcpy(bytes, data, size);
    io::IReadFile* file = new io::CMemoryReadFile(bytes, s32(size), "fuzz.bdae", true);
    collada::CResFile* loaded = new collada::CResFile("fuzz.bdae", file, false);
    file->drop();
    if (loaded->isValid() && manager.postLoadProcess(loaded, nullptr) == 0)
    {
        collada::CColladaDatabase database(loaded);
        if (scene::ISceneNode* scene = database.constructScene())
        {
            if (animated)
                if (scene::ISceneNodeAnimator* animator = collada::registry::constructAnimator(database))
                {
                    scene->addAnimator(animator);
                    animator->drop();
                }
            use(scene);
            scene->drop();
        }
    }
    loaded->drop();
}

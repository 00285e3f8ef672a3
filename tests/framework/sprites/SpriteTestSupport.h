// Helpers of the sprite tests: a pack written to a temporary file and one sprite read from it.
#pragma once

#include "ASprite.h"
#include "content/SpritePackWriter.h"
#include "io/IFileReadI.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>

namespace sprite_test
{
//! Entry id of the pack's bytes, read through the buffered reader.
inline std::unique_ptr<ASprite> LoadFromPack(const test_support::TempFolder& folder, const std::string& pack, int id)
{
    const std::string path = folder.path("pack.bar");
    test_support::writeBytes(path, pack);
    IFileReadI* reader = IFileReadI::Open(path.c_str());
    if (!reader)
        return nullptr;
    std::unique_ptr<ASprite> sprite(new ASprite(reader, id, nullptr));
    IFileReadI::Close(reader);
    return sprite;
}

//! The only sprite of a one-entry pack.
inline std::unique_ptr<ASprite> LoadOne(const test_support::TempFolder& folder, const content::SpriteDesc& desc)
{
    return LoadFromPack(folder, content::EncodeSpritePack({content::EncodeSprite(desc)}), 0);
}
} // namespace sprite_test

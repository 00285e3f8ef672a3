/*
 * Collects one run's output. Plain files are written at once and their names recorded. Archive
 * entries, pictures and sprite entries are held in members until finish writes the "data" and
 * "waypoints" archives and the sprite pack, so finish comes after every add and setSprite call.
 */
#include "Bundle.h"

#include "content/ByteWriter.h"

#include <filesystem>
#include <stdexcept>

namespace content
{

Bundle::Bundle(const std::string& outDir) : m_outDir(outDir)
{
    // The creation error is ignored. The is_directory check alone decides, so a folder that
    // already exists passes.
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (!std::filesystem::is_directory(outDir))
        throw std::runtime_error("cannot make the output folder \"" + outDir + "\"");
}

void Bundle::writePlain(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path file = path(name);
    std::error_code error;
    // Makes folders for nested names, e.g. "a/b.txt" makes outDir/a. A failure here shows up as
    // WriteFile failing.
    std::filesystem::create_directories(file.parent_path(), error);
    if (!WriteFile(file.string(), bytes))
        throw std::runtime_error("cannot write \"" + file.string() + "\"");
    // The name is recorded only after a successful write.
    m_plain.push_back(name);
}

void Bundle::addToData(const std::string& name, const std::string& bytes, bool deflate)
{
    m_data.add(name, bytes, deflate);
}

void Bundle::addToWaypoints(const std::string& name, const std::string& bytes)
{
    m_waypoints.add(name, bytes, true);
}

void Bundle::addPicture(const std::string& name, int width, int height, const std::string& png)
{
    addToData(name, png, false);
    m_pictures[name] = {width, height};
}

void Bundle::setSprite(int id, const SpriteDesc& sprite)
{
    m_sprites[id] = sprite;
}

void Bundle::finish(int spriteCount, bool wholeBundle)
{
    if (wholeBundle || !m_data.names().empty())
        writePlain("data", m_data.finish());
    if (wholeBundle || !m_waypoints.names().empty())
        writePlain("waypoints", m_waypoints.finish());
    // With no sprite set, no pack is written, even for a whole bundle.
    if (m_sprites.empty())
        return;
    std::vector<std::string> entries;
    // Ids at or above spriteCount are left out. Unset ids get a default SpriteDesc, e.g.
    // spriteCount 3 with only id 1 set gives default entries 0 and 2.
    for (int id = 0; id < spriteCount; ++id)
    {
        auto found = m_sprites.find(id);
        SpriteDesc sprite = found != m_sprites.end() ? found->second : SpriteDesc();
        // Overwrites any flags the caller set.
        sprite.flags = NarrowestWidths(sprite);
        entries.push_back(EncodeSprite(sprite));
    }
    writePlain("spriteslib.bar", EncodeSpritePack(entries));
}

} // namespace content

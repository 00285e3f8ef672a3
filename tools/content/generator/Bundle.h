// The bundle a run is writing: plain files go straight to the output folder; archive entries,
// sprite entries and pictures are kept until the end, when the self-checks read them and the
// archives "data" and "waypoints" and the sprite pack "spriteslib.bar" are written.
#pragma once

#include "content/SpritePackWriter.h"
#include "content/ZipWriter.h"

#include <map>
#include <string>
#include <vector>

namespace content
{

struct PictureInfo
{
    int width = 0, height = 0;
};

class Bundle
{
public:
    //! Makes the output folder; throws std::runtime_error when it cannot.
    explicit Bundle(const std::string& outDir);

    const std::string& outDir() const { return m_outDir; }
    //! outDir/name.
    std::string path(const std::string& name) const { return m_outDir + "/" + name; }

    //! Writes a plain file (its folders made first); throws std::runtime_error when that fails.
    void writePlain(const std::string& name, const std::string& bytes);

    //! Entries of the two archives (deflated unless stored); a name repeated ignoring case throws.
    void addToData(const std::string& name, const std::string& bytes, bool deflate);
    void addToWaypoints(const std::string& name, const std::string& bytes);

    //! A PNG picture for "data" (stored: it is compressed already), remembered with its size.
    void addPicture(const std::string& name, int width, int height, const std::string& png);

    //! The sprite pack entry of a sprite id (its width bits are chosen when the pack is written).
    void setSprite(int id, const SpriteDesc& sprite);

    const std::map<std::string, PictureInfo>& pictures() const { return m_pictures; }
    const std::map<int, SpriteDesc>& sprites() const { return m_sprites; }
    std::vector<std::string> dataNames() const { return m_data.names(); }
    std::vector<std::string> waypointNames() const { return m_waypoints.names(); }
    //! Plain files written so far, relative to the output folder.
    const std::vector<std::string>& plainNames() const { return m_plain; }

    //! Writes the archives (for a whole bundle both, even without entries; else those with
    //! entries) and, when any sprite was set, the sprite pack with spriteCount entries (ids
    //! without a sprite get an entry with no sections).
    void finish(int spriteCount, bool wholeBundle);

private:
    std::string m_outDir;
    ZipWriter m_data;
    ZipWriter m_waypoints;
    std::map<std::string, PictureInfo> m_pictures;
    std::map<int, SpriteDesc> m_sprites;
    std::vector<std::string> m_plain;
};

} // namespace content

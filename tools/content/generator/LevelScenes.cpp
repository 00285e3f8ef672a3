/*
 * Builds a spot's scene file as XML in memory. StringWriteFile collects the bytes that the
 * engine's XML writer produces. SceneWriter wraps that writer: it opens the irr_scene element when
 * constructed and closes it in finish(). EncodeLevelScene writes three scenery placeholders, then
 * the spot's fish areas, then the water and the buoy, numbering node ids from 1. Each node call
 * uses up the user-data attributes it is given, and finish must come once, last.
 */
#include "LevelScenes.h"

#include "LevelModels.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IWriteFile.h"
#include "IXMLWriter.h"
#include "MemHint.h"
#include "io/CFileSystem.h"

#include <stdexcept>

namespace content
{

using namespace irr;

namespace
{
// Keeps what the writer writes.
class StringWriteFile : public io::IWriteFile
{
public:
    // Appends every byte and reports them all as written; seek fails because the text is only ever
    // appended.
    s32 write(const void* buffer, u32 size) override
    {
        bytes.append(static_cast<const char*>(buffer), size);
        return s32(size);
    }
    bool seek(s32, bool) override { return false; }
    s32 getPos() const override { return s32(bytes.size()); }
    const c8* getFileName() const override { return "scene"; }

    std::string bytes;
};

// Writes nodes as the scene manager does: the node's own attributes, then its user data.
class SceneWriter
{
public:
    // The file system is created first because it makes the XML writer over m_file; the header and
    // root element are written here so that every node lands inside irr_scene.
    SceneWriter() : m_fileSystem(io::createFileSystem()), m_file(new (MemHint(0)) StringWriteFile)
    {
        m_writer = m_fileSystem->createXMLWriter(m_file);
        if (!m_writer)
            throw std::runtime_error("no XML writer");
        m_writer->writeXMLHeader();
        m_writer->writeElement(L"irr_scene");
        m_writer->writeLineBreak();
    }
    ~SceneWriter()
    {
        // finish sets m_writer to null, so only an unfinished writer is dropped here.
        if (m_writer)
            m_writer->drop();
        m_file->drop();
        m_fileSystem->drop();
    }
    SceneWriter(const SceneWriter&) = delete;
    SceneWriter& operator=(const SceneWriter&) = delete;

    // Returns a new attribute list holding one reference, which the caller gives up, normally by
    // passing it to node.
    io::IAttributes* attributes() { return m_fileSystem->createEmptyAttributes(); }

    //! A node of the type with the base node attributes; takes the user data list.
    void node(const wchar_t* type, const std::string& name, int id, const models::Vec3& position, float scale,
              bool visible, io::IAttributes* userData)
    {
        io::IAttributes* own = attributes();
        own->addString("Name", name.c_str());
        own->addInt("Id", id);
        own->addVector3d("Position", {position.x, position.y, position.z});
        own->addVector3d("Rotation", {0, 0, 0});
        own->addVector3d("Scale", {scale, scale, scale});
        own->addBool("Visible", visible);
        // Passing false leaves the element open, so the attributes and userData nest inside it
        // until the closing tag.
        m_writer->writeElement(L"node", false, L"type", type);
        m_writer->writeLineBreak();
        own->write(m_writer);
        m_writer->writeLineBreak();
        own->drop();
        m_writer->writeElement(L"userData");
        m_writer->writeLineBreak();
        userData->write(m_writer);
        m_writer->writeClosingTag(L"userData");
        m_writer->writeLineBreak();
        m_writer->writeClosingTag(L"node");
        m_writer->writeLineBreak();
        // Drops the caller's reference, so userData must not be used after this call.
        userData->drop();
    }

    std::string finish()
    {
        m_writer->writeClosingTag(L"irr_scene");
        m_writer->writeLineBreak();
        // The writer is gone after this, so neither node nor finish may be called again.
        m_writer->drop();
        m_writer = nullptr;
        return m_file->bytes;
    }

private:
    io::IFileSystem* m_fileSystem;
    StringWriteFile* m_file;
    io::IXMLWriter* m_writer = nullptr;
};
} // namespace

std::string EncodeLevelScene(const SpotLayout& spot)
{
    SceneWriter scene;
    // Ids run on across all nodes. With two areas on the spot, the placeholders get 1 to 3, the
    // areas 4 and 5, the water 6 and the buoy 7.
    int id = 1;

    // The scenery placeholders, each naming its model.
    for (const char* piece : {"upwater", "underwater", "skybox"})
    {
        io::IAttributes* data = scene.attributes();
        // Only the skybox names a model by another word ("sky"); the other pieces name models
        // after themselves.
        data->addString("!ColladaFile", LevelModelName(spot, piece == std::string("skybox") ? "sky" : piece).c_str());
        data->addString("Name", piece);
        scene.node(L"colladaDummyRoot", piece, id++, {}, 1, true, data);
    }

    // The fish areas: a sphere of the area's radius on the water, with its species.
    for (const FishArea& area : FishAreas())
    {
        // Compares with spot's index in SpotLayouts(), so spot must refer to an element of that
        // vector, not to a copy.
        if (area.spot != &spot - SpotLayouts().data())
            continue;
        io::IAttributes* data = scene.attributes();
        data->addString("!GameType", L"FishesArea");
        data->addInt("AreaID", area.id);
        for (size_t i = 0; i < area.species.size(); ++i)
            data->addString(("Species" + std::to_string(i + 1)).c_str(), area.species[i].c_str());
        // The node is hidden, and its scale is the radius over 1000: a radius of 5000 gives scale
        // 5.
        scene.node(L"sphere", "Area" + std::to_string(area.id), id++, AreaCentre(area), area.radius / 1000, false,
                   data);
    }

    // The water, and the buoy with its blinking light.
    struct Animated
    {
        const char* name;
        std::string model, frames;
        int count;
        const char* durations;
    };
    const Animated animated[] = {
        {"WaterMesh", LevelModelName(spot, "water"), kLevelWaterFrames, kLevelWaterFrameCount, "100"},
        {"Buoy", LevelModelName(spot, "buoy"), BuoyFramePattern(spot.location), kBuoyFrameCount, "400,200,400"},
    };
    for (const Animated& object : animated)
    {
        io::IAttributes* data = scene.attributes();
        data->addString("!GameType", L"TextureAnimatedMesh");
        data->addString("Name", object.name);
        data->addString("ColladaFilename", object.model.c_str());
        data->addString("TextureFilename", object.frames.c_str());
        data->addInt("NumberOfFrames", object.count);
        data->addString("FrameDurations", object.durations);
        scene.node(L"empty", object.name, id++, {}, 1, true, data);
    }
    return scene.finish();
}

} // namespace content

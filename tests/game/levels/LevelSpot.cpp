/*
 * Builds fishing-spot fixtures at test time and loads them into the level. EncodeModel turns
 * ModelNode trees into a binary scene through NodeOf and MeshOf, which give each mesh node its own
 * geometry and material. EncodeScene writes the level scene XML from SceneNode lists. PackSpot
 * writes those texts to disk and zips them into data.zip and waypoints.zip, and MountSpot adds
 * both archives to a file system. LevelTest sets up the device, feature profile, progress and
 * registered play state and angler in SetUp; loadSpot unmounts the previous spot before packing,
 * mounting and initialising the next, and TearDown ends the spot before deleting the progress and
 * device.
 */
#include "LevelSpot.h"

#include "CVavorivo.h"
#include "Device.h"
#include "VavorivoDevice.h"
#include "Levels/CLevel.h"
#include "Progress/ProgressData.h"
#include "content/BdaeWriter.h"
#include "host/DeviceFacts.h"
#include "support/TempFolder.h"

#include "IFileSystem.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace world_test
{
namespace
{

content::BdaeMesh MeshOf(const std::vector<float>& triangles, bool colours)
{
    content::BdaeMesh mesh;
    // Each vertex is three floats, so the 18 floats of a Square give 6 vertices; a trailing
    // partial vertex is dropped by the integer division.
    const uint32_t vertices = uint32_t(triangles.size() / 3);
    content::BdaeMeshBuffer buffer;
    buffer.position = 0;
    mesh.streams.push_back(content::BdaeStream::floats(triangles));
    if (colours)
    {
        // The colour stream holds four bytes per vertex and its count counts bytes, so 6 vertices
        // give 24; every vertex gets the same four bytes.
        content::BdaeStream stream;
        stream.type = 1;
        stream.count = vertices * 4;
        for (uint32_t i = 0; i < vertices; ++i)
            stream.bytes += std::string{char(200), char(100), char(50), char(7)};
        mesh.streams.push_back(stream);
        // The colour stream is the second one pushed, so the buffer points at index 1, just as
        // position points at index 0.
        buffer.color = 1;
    }
    // The box starts inverted (min 1e30, max -1e30) so the first vertex sets every bound.
    float box[6] = {1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < triangles.size(); ++i)
    {
        // i % 3 picks x, y or z: float 4 is the y of the second vertex, so it updates box[1] and
        // box[4].
        box[i % 3] = std::min(box[i % 3], triangles[i]);
        box[3 + i % 3] = std::max(box[3 + i % 3], triangles[i]);
    }
    // Indices run 0..n-1 in order, each vertex used once.
    for (uint32_t i = 0; i < vertices; ++i)
        buffer.indices.push_back(uint16_t(i));
    // last is the highest index: 5 for six vertices.
    buffer.last = int16_t(vertices - 1);
    for (int i = 0; i < 6; ++i)
        buffer.box[i] = mesh.box[i] = box[i];
    mesh.buffers = {buffer};
    return mesh;
}

content::BdaeNode NodeOf(const ModelNode& node, content::BdaeScene& scene)
{
    content::BdaeNode out;
    out.name = node.name;
    if (!node.property.empty())
        out.userProperty = node.property;
    std::copy(node.position, node.position + 3, out.position);
    std::copy(node.scale, node.scale + 3, out.scale);
    content::BdaeInstance instance;
    if (!node.triangles.empty())
    {
        content::BdaeGeometry geometry;
        // Ids come from the current counts, so the first mesh node gets g0 and m0 and the next g1
        // and m1; a parent's geometry is pushed before its children are visited, so children get
        // the higher numbers.
        geometry.id = "g" + std::to_string(scene.geometries.size());
        geometry.mesh = MeshOf(node.triangles, node.colours);
        instance.type = 3;
        instance.url = "#" + geometry.id.text;
        // A material of its own, so that changing one node's material changes no other node.
        content::BdaeMaterial material;
        material.id = "m" + std::to_string(scene.materials.size());
        content::BdaeMaterialBinding binding;
        // The binding index is the material's position in scene.materials, taken before the
        // push_back below.
        binding.index = int32_t(scene.materials.size());
        instance.bindings = {binding};
        scene.materials.push_back(material);
        scene.geometries.push_back(geometry);
        out.instances = {instance};
    }
    else if (node.instance == 4 || node.instance == 1)
    {
        instance.type = uint32_t(node.instance);
        instance.url = node.instance == 4 ? "#lamp" : "#cam";
        out.instances = {instance};
    }
    for (const ModelNode& child : node.children)
        out.children.push_back(NodeOf(child, scene));
    return out;
}

// %f gives six decimals: {1, 2.5, 0} becomes "1.000000, 2.500000, 0.000000".
std::string Vector(const float v[3])
{
    char text[128];
    std::snprintf(text, sizeof(text), "%f, %f, %f", v[0], v[1], v[2]);
    return text;
}

// True only if the stream is still good after writing, so a path that cannot be opened gives
// false.
bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out);
}

} // namespace

// Every node shares the one effect, light and camera added here; the visual scene "main" is the
// one the scene instantiates through "#main".
std::string EncodeModel(const std::vector<ModelNode>& nodes)
{
    content::BdaeScene scene;
    content::BdaeEffect effect;
    effect.id = "fx";
    scene.effects = {effect};
    content::BdaeLight light;
    light.id = "lamp";
    scene.lights = {light};
    content::BdaeCamera camera;
    camera.id = "cam";
    scene.cameras = {camera};
    content::BdaeVisualScene visual;
    visual.id = "main";
    visual.name = "main";
    for (const ModelNode& node : nodes)
        visual.nodes.push_back(NodeOf(node, scene));
    scene.visualScenes = {visual};
    scene.sceneInstances = {"#main"};
    return content::EncodeBdae(scene);
}

ModelNode Piece(const std::string& name, const std::string& property, const std::vector<float>& triangles)
{
    // A node with one instance keeps the name and the property; the mesh node is its only child.
    ModelNode piece;
    piece.name = name;
    piece.property = property;
    piece.triangles = triangles;
    return piece;
}

// Corners (x0,z0),(x1,z0),(x1,z1) and (x0,z0),(x1,z1),(x0,z1): two triangles sharing the diagonal,
// 18 floats.
std::vector<float> Square(float x0, float z0, float x1, float z1, float y)
{
    return {x0, y, z0, x1, y, z0, x1, y, z1, x0, y, z0, x1, y, z1, x0, y, z1};
}

// step = 2 * half / cells, so half 10 and cells 4 give step 5 and cell edges at -10, -5, 0, 5, 10;
// with depth 1 and curve 50, the height is 1 at the centre and 3 at (10, 0); the output holds
// cells² × 18 floats.
std::vector<float> Bowl(float half, int cells, float depth, float curve)
{
    std::vector<float> out;
    const auto height = [&](float x, float z) { return depth + (x * x + z * z) / curve; };
    const float step = 2 * half / float(cells);
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c)
        {
            const float x0 = -half + step * float(c), x1 = x0 + step;
            const float z0 = -half + step * float(r), z1 = z0 + step;
            const float corners[4][3] = {
                {x0, height(x0, z0), z0}, {x1, height(x1, z0), z0}, {x1, height(x1, z1), z1}, {x0, height(x0, z1), z1}};
            // Corners 0,1,2 and 0,2,3 split each cell along the same diagonal as Square.
            for (int k : {0, 1, 2, 0, 2, 3})
                out.insert(out.end(), corners[k], corners[k] + 3);
        }
    return out;
}

// The user data names the model file under "!ColladaFile" and the scenery name under "Name".
SceneNode PlaceholderNode(const std::string& node, const std::string& name, const std::string& file)
{
    SceneNode placeholder;
    placeholder.type = "colladaDummyRoot";
    placeholder.name = node;
    placeholder.userData = {{"string", "!ColladaFile", file}, {"string", "Name", name}};
    return placeholder;
}

SceneNode MarkerNode(const std::string& node, std::vector<std::vector<std::string>> userData)
{
    SceneNode marker;
    marker.type = "empty";
    marker.name = node;
    marker.userData = std::move(userData);
    return marker;
}

SceneNode AnimatedObjectNode(const std::string& node, const std::string& name, const std::string& file)
{
    return MarkerNode(node, {{"string", "!GameType", "TextureAnimatedMesh"},
                             {"string", "Name", name},
                             {"string", "ColladaFilename", file}});
}

std::string EncodeScene(const std::vector<SceneNode>& nodes)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<irr_scene>\n\t<attributes>\n\t\t<string name=\"Name\" value=\"root\" />\n"
        << "\t</attributes>\n";
    for (const SceneNode& node : nodes)
    {
        // Every node gets the same fixed attribute block; the defaults are id -1, unit scale and
        // visible.
        out << "\t<node type=\"" << node.type << "\">\n\t\t<attributes>\n"
            << "\t\t\t<string name=\"Name\" value=\"" << node.name << "\" />\n"
            << "\t\t\t<int name=\"Id\" value=\"" << node.id << "\" />\n"
            << "\t\t\t<vector3d name=\"Position\" value=\"" << Vector(node.position) << "\" />\n"
            << "\t\t\t<vector3d name=\"Rotation\" value=\"" << Vector(node.rotation) << "\" />\n"
            << "\t\t\t<vector3d name=\"Scale\" value=\"" << Vector(node.scale) << "\" />\n"
            << "\t\t\t<bool name=\"Visible\" value=\"" << (node.visible ? "true" : "false") << "\" />\n"
            << "\t\t</attributes>\n";
        if (!node.userData.empty())
        {
            out << "\t\t<userData>\n\t\t\t<attributes>\n";
            for (const std::vector<std::string>& attribute : node.userData)
            {
                // A "next" entry closes the current attributes block and opens another, with its
                // other fields unused; every other entry must hold at least three strings.
                if (attribute[0] == "next")
                    out << "\t\t\t</attributes>\n\t\t\t<attributes>\n";
                else
                    out << "\t\t\t\t<" << attribute[0] << " name=\"" << attribute[1] << "\" value=\"" << attribute[2]
                        << "\" />\n";
            }
            out << "\t\t\t</attributes>\n\t\t</userData>\n";
        }
        out << "\t</node>\n";
    }
    out << "</irr_scene>\n";
    return out.str();
}

bool PackSpot(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& data,
              const std::vector<std::pair<std::string, std::string>>& waypoints)
{
    const std::string files = folder + "/files";
    // mkdir -p makes the folder and both subfolders at once and succeeds if they already exist.
    if (test_support::runCommand("mkdir -p '" + files + "/data' '" + files + "/waypoints'") != 0)
        return false;
    std::string names;
    for (const auto& file : data)
    {
        const std::string path = files + "/data/" + file.first;
        if (!WriteFile(path, file.second))
            return false;
        // Only names longer than four characters that end in ".irr" are checked: "a.irr" is,
        // ".irr" is not.
        const bool scene = file.first.size() > 4 && file.first.compare(file.first.size() - 4, 4, ".irr") == 0;
        if (scene && test_support::runCommand("xmllint --noout '" + path + "'") != 0)
            return false;
        // Names are collected for the zip command run inside the data folder, so the archive
        // entries carry no folder prefix.
        names += " '" + file.first + "'";
    }
    if (test_support::runCommand("cd '" + files + "/data' && zip -q '" + folder + "/data.zip'" + names) != 0)
        return false;
    // The script gets one output path and description pair per waypoint file and must write them
    // all before they are zipped.
    std::string script = "python3 '" + std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/levels/make_waypoints.py'";
    names.clear();
    for (const auto& file : waypoints)
    {
        script += " '" + files + "/waypoints/" + file.first + "' '" + file.second + "'";
        names += " '" + file.first + "'";
    }
    // zip makes no empty archive.
    if (waypoints.empty())
        return WriteFile(files + "/waypoints/none.txt", "") &&
               test_support::runCommand("cd '" + files + "/waypoints' && zip -q '" + folder +
                                        "/waypoints.zip' none.txt") == 0;
    // The waypoint files are zipped only if the script succeeded.
    return test_support::runCommand(script) == 0 &&
           test_support::runCommand("cd '" + files + "/waypoints' && zip -q '" + folder + "/waypoints.zip'" + names) ==
               0;
}

// The true flags make files found by bare name whatever their case or folder; && leaves the
// waypoints archive unmounted if the data archive fails.
bool MountSpot(irr::io::IFileSystem* files, const std::string& folder)
{
    return files->addZipFileArchive((folder + "/data.zip").c_str(), true, true) &&
           files->addZipFileArchive((folder + "/waypoints.zip").c_str(), true, true);
}

void LevelTest::SetUp()
{
    // The base world comes first; the GLES version is set before the device is made, and the
    // feature profile is attached before any features are chosen.
    WorldTest::SetUp();
    host::DeviceFacts::setGLESVersion(1);
    Device::s_instance = new Device();
    m_features = new FeatureSet();
    Device::s_instance->SetFeatureSupportProfile(m_features);
    useFeatures({0, 1, 3});
    IWorldPlayState::Register(&play);
    IWorldAngler::Register(&angler);
    // Creates the progress singleton that TearDown deletes.
    ProgressData::GetInstance();
}

void LevelTest::TearDown()
{
    // The level is deleted while the device and progress still exist.
    endSpot();
    delete CSingleton<ProgressData>::s_instance;
    delete Device::s_instance;
    IWorldAngler::Register(nullptr);
    host::DeviceFacts::reset();
    WorldTest::TearDown();
}

void LevelTest::useFeatures(std::set<int> features)
{
    // The whole set is replaced, not merged: useFeatures({2}) leaves only feature 2.
    m_features->features = std::move(features);
}

CLevel* LevelTest::loadSpot(const std::vector<std::pair<std::string, std::string>>& data,
                            const std::vector<std::pair<std::string, std::string>>& waypoints)
{
    // Each spot in a folder of its own; the previous one's archives leave the file system.
    // The scene manager and the engine device (whose file system the fish areas read) each have a
    // file system here; in the game they are one.
    irr::io::IFileSystem* const systems[2] = {scene.fileSystem, CVavorivo::s_device->getFileSystem()};
    // On the first load there is nothing to unmount.
    if (!m_spot.empty())
        for (irr::io::IFileSystem* files : systems)
        {
            EXPECT_TRUE(files->removeFileArchive((m_spot + "/data.zip").c_str()));
            EXPECT_TRUE(files->removeFileArchive((m_spot + "/waypoints.zip").c_str()));
        }
    // The counter gives each spot a fresh folder: spot1, spot2 and so on.
    m_spot = folder.path("spot" + std::to_string(++m_spots));
    // Both file systems must mount the spot; on failure a non-fatal test failure is recorded and
    // null is returned, so callers must check.
    if (!PackSpot(m_spot, data, waypoints) || !MountSpot(systems[0], m_spot) || !MountSpot(systems[1], m_spot))
    {
        ADD_FAILURE() << "the spot could not be made";
        return nullptr;
    }
    CLevel* level = CLevel::GetInstance();
    level->Init("spot.irr");
    return level;
}

void LevelTest::endSpot()
{
    // Deletes the level through its singleton pointer, then removes all scene nodes, so the next
    // spot starts from an empty scene.
    delete CSingleton<CLevel>::s_instance;
    scene.smgr->clear();
}

} // namespace world_test

// A fishing spot made at test time: models written with the binary scene writer, a level scene file
// checked by xmllint, waypoint files written by Python, all packed by zip into the "data" and
// "waypoints" archives the level reads from.
#pragma once

#include "Levels/IWorldPlayState.h"
#include "WorldTestSupport.h"

#include "support/FeatureSet.h"

#include <set>
#include <string>
#include <vector>

class CLevel;

namespace irr
{
namespace io
{
class IFileSystem;
}
} // namespace irr

namespace world_test
{

//! One node of a model: a name, a property text, a place, triangles (nine floats each, in the
//! node's own space) with optional vertex colours, a light or camera instance, and children.
struct ModelNode
{
    std::string name;
    std::string property;
    float position[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    std::vector<float> triangles;
    bool colours = false;
    //! 0 none, 1 a camera, 4 a light (a node with triangles gets a mesh instead).
    int instance = 0;
    std::vector<ModelNode> children;
};

//! The binary scene file of a model whose visual scene holds the given nodes.
std::string EncodeModel(const std::vector<ModelNode>& nodes);

//! A node with the property whose mesh node child holds the triangles, the usual shape of a level
//! piece.
ModelNode Piece(const std::string& name, const std::string& property, const std::vector<float>& triangles);

//! Two triangles of the square [x0, x1] × [z0, z1] at height y.
std::vector<float> Square(float x0, float z0, float x1, float z1, float y);

//! A bowl y = depth + (x² + z²) / curve over [-half, half]², in cells × cells squares.
std::vector<float> Bowl(float half, int cells, float depth, float curve);

//! One node of the level scene file.
struct SceneNode
{
    //! "colladaDummyRoot", "sphere", "empty", ...
    std::string type;
    std::string name;
    int id = -1;
    float position[3] = {0, 0, 0};
    //! Euler angles in degrees.
    float rotation[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    bool visible = true;
    //! User-data attributes in order: {kind, name, value}, kind "string" or "int"; {"next", "", ""}
    //! starts another attribute block.
    std::vector<std::vector<std::string>> userData;
};

//! A placeholder node that names the model file and the scenery name.
SceneNode PlaceholderNode(const std::string& node, const std::string& name, const std::string& file);

//! An empty node with the user data.
SceneNode MarkerNode(const std::string& node, std::vector<std::vector<std::string>> userData);

//! A marker of a texture-animated object (or, named "WaterMesh", of the water) with its model file.
SceneNode AnimatedObjectNode(const std::string& node, const std::string& name, const std::string& file);

//! The text of a level scene file with the nodes under its root.
std::string EncodeScene(const std::vector<SceneNode>& nodes);

//! Writes the spot's files into the folder and packs them: every file named in data into
//! "<folder>/data.zip", every waypoint description (JSON of make_waypoints.py) into
//! "<folder>/waypoints.zip"; scene files are checked by xmllint first. False on any failure.
bool PackSpot(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& data,
              const std::vector<std::pair<std::string, std::string>>& waypoints);

//! Adds both archives of the folder to the file system.
bool MountSpot(irr::io::IFileSystem* files, const std::string& folder);

using test_support::FeatureSet;

//! An angler whose boat end the test chooses.
class FakeAngler : public IWorldAngler
{
public:
    irr::scene::ISceneNode* GetBoatEnd() const override { return boatEnd; }
    irr::scene::ISceneNode* boatEnd = nullptr;
};

//! A world with a device whose features the test picks (0, 1 and 3 to start with), the progress, a
//! registered play state and angler, and the level's spot files in the temporary folder.
class LevelTest : public WorldTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    //! Replaces the device's feature profile.
    void useFeatures(std::set<int> features);
    //! Packs and mounts the spot with its scene file "spot.irr" in place of the previous one; then
    //! Init on the level.
    CLevel* loadSpot(const std::vector<std::pair<std::string, std::string>>& data,
                     const std::vector<std::pair<std::string, std::string>>& waypoints = {});
    //! Deletes the level and clears the scene, as the play state does when it ends.
    void endSpot();

    ScriptedPlayState play;
    FakeAngler angler;
    //! Owned by the device.
    FeatureSet* m_features = nullptr;
    //! The folder of the mounted spot, and how many spots were made.
    std::string m_spot;
    int m_spots = 0;
};

} // namespace world_test

// A model for a binary scene file: named nodes (each node's UID is its name), meshes on nodes (at
// most one of them skinned, on a skeleton of joint nodes), node transform tracks, a clip library
// and the one painted texture every mesh uses (through a second material under an "alpha=1" mark).
#pragma once

#include "content/BdaeWriter.h"
#include "content/models/Geometry.h"
#include "content/models/MeshBuilder.h"
#include "content/models/Painting.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace content
{
namespace models
{

struct ModelNode
{
    ModelNode() = default;
    explicit ModelNode(std::string name, const Vec3& position = Vec3()) : name(std::move(name)), position(position) {}

    std::string name;
    //! The user-property text ("key=value" entries separated by ";"); none when empty.
    std::string properties;
    Vec3 position;
    Rotation rotation;
    Vec3 scale{1, 1, 1};
    //! The mesh the node shows (an index of Model::addMesh), or -1.
    int mesh = -1;
    std::vector<ModelNode> children;
};

enum class TrackKind
{
    Position,
    Rotation,
    Scale
};

class Model
{
public:
    explicit Model(const Painting& painting) : m_texture(painting.fileName()) {}

    //! The nodes at the top of the scene.
    std::vector<ModelNode>& nodes() { return m_nodes; }
    //! The node of that name anywhere in the tree, or null.
    ModelNode* find(const std::string& name);

    //! Keeps a copy of the mesh; its index. A skinned mesh needs the skeleton.
    int addMesh(const MeshBuilder& mesh);
    //! The mesh of that index.
    const MeshBuilder& mesh(int index) const { return m_meshes.at(size_t(index)); }
    //! A node at the top of the scene showing a copy of the mesh; valid until the next node is added.
    ModelNode& addMeshNode(const std::string& name, const MeshBuilder& mesh);
    //! The joint nodes a skinned mesh's weights index, in order. Joints and their parents rest
    //! unturned and unscaled, so that a joint's bind pose is its position.
    void setSkeleton(std::vector<std::string> joints) { m_joints = std::move(joints); }

    //! A key of a node's track (3 values for position and scale, a rotation's 4); a key at the
    //! same time replaces the earlier one.
    void key(const std::string& node, TrackKind kind, int32_t time, const std::vector<float>& values);
    void keyPosition(const std::string& node, int32_t time, const Vec3& p)
    {
        key(node, TrackKind::Position, time, {p.x, p.y, p.z});
    }
    void keyRotation(const std::string& node, int32_t time, const Rotation& r)
    {
        const auto v = r.values();
        key(node, TrackKind::Rotation, time, {v.begin(), v.end()});
    }

    void addClip(const std::string& name, int32_t start, int32_t end) { m_clips.push_back({name, start, end}); }
    const std::vector<BdaeClip>& clips() const { return m_clips; }

    //! The scene records; false with a reason for a model that cannot be written (node names
    //! repeated, a track or joint naming no node, a skinned mesh without its skeleton, a mesh
    //! past the vertex limit).
    bool scene(BdaeScene& out, std::string* error) const;
    //! The whole file; false with a reason as scene().
    bool encode(std::string& bytes, std::string* error) const;

private:
    std::string m_texture;
    std::vector<ModelNode> m_nodes;
    std::vector<MeshBuilder> m_meshes;
    std::vector<std::string> m_joints;
    std::map<std::pair<std::string, TrackKind>, std::map<int32_t, std::vector<float>>> m_tracks;
    std::vector<BdaeClip> m_clips;
};

} // namespace models
} // namespace content

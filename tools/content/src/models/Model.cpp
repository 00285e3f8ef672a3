/*
 * Holds a node tree, meshes, joints, animation tracks and clips, and turns them into a scene
 * record and then into encoded bytes. scene first validates the whole tree. It then builds one
 * geometry per mesh, a skin when one mesh is skinned, the visual node tree with material bindings,
 * and one animation per track. encode runs scene and passes the result to EncodeBdae. The images,
 * effect and base material are fixed single entries; a second material is added only when some
 * mesh sits under an alpha mark.
 */
#include "content/models/Model.h"

#include "content/models/Properties.h"

#include <algorithm>
#include <functional>
#include <set>

namespace content
{
namespace models
{

namespace
{
//! True when the property text holds the entry "alpha=1": the game draws that node's subtree
//! alpha-blended.
bool MarkedAlphaBlended(const std::string& properties)
{
    // Entries are split on ';' and compared whole, so "a=2;alpha=1" matches but "alpha=10" does
    // not. The loop runs while start ≤ size, so the last entry is checked even when it is empty.
    size_t start = 0;
    while (start <= properties.size())
    {
        const size_t end = std::min(properties.find(';', start), properties.size());
        if (properties.compare(start, end - start, "alpha=1") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Searches depth first, parents before children, and the first node with the name wins.
ModelNode* FindIn(std::vector<ModelNode>& nodes, const std::string& name)
{
    for (ModelNode& node : nodes)
    {
        if (node.name == name)
            return &node;
        if (ModelNode* found = FindIn(node.children, name))
            return found;
    }
    return nullptr;
}

//! The position of a node in the scene when it and its parents rest unturned and unscaled;
//! false when the node is missing or one of them is turned or scaled.
bool RestPosition(const std::vector<ModelNode>& nodes, const std::string& name, const Vec3& above, Vec3& out,
                  bool& plain)
{
    for (const ModelNode& node : nodes)
    {
        // Only positions are summed down the path, so the result is correct only when every node
        // on the path is still; plain reports whether that holds.
        const bool still = node.rotation.w == 1 && node.scale.x == 1 && node.scale.y == 1 && node.scale.z == 1;
        const Vec3 at = above + node.position;
        if (node.name == name)
        {
            out = at;
            plain = still;
            return true;
        }
        if (RestPosition(node.children, name, at, out, plain))
        {
            plain = plain && still;
            return true;
        }
    }
    return false;
}

std::array<float, 16> Translation(const Vec3& t)
{
    // Column-major order, so the translation sits in elements 12 to 14.
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t.x, t.y, t.z, 1};
}

bool Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}
} // namespace

ModelNode* Model::find(const std::string& name)
{
    return FindIn(m_nodes, name);
}

// Stores a copy of the builder, so later changes to it do not reach the model. Returns the index
// that ModelNode::mesh uses.
int Model::addMesh(const MeshBuilder& mesh)
{
    m_meshes.push_back(mesh);
    return int(m_meshes.size()) - 1;
}

ModelNode& Model::addMeshNode(const std::string& name, const MeshBuilder& mesh)
{
    ModelNode node(name);
    node.mesh = addMesh(mesh);
    m_nodes.push_back(node);
    // The returned reference points into m_nodes and is invalidated when another root node is
    // added.
    return m_nodes.back();
}

void Model::key(const std::string& node, TrackKind kind, int32_t time, const std::vector<float>& values)
{
    // A second key at the same time for the same node and kind replaces the first.
    m_tracks[{node, kind}][time] = values;
}

bool Model::scene(BdaeScene& out, std::string* error) const
{
    // out is reset first and then filled step by step, so on failure it is left partly built.
    out = BdaeScene();
    BdaeImage image;
    image.id = "texture";
    image.fileName = m_texture;
    out.images = {image};
    BdaeEffect effect;
    effect.id = "fx";
    effect.samplers = {0};
    effect.surfaces = {0};
    effect.diffuseTextures = {0};
    out.effects = {effect};
    BdaeMaterial material;
    material.id = "mat";
    out.materials = {material};

    // Names are UIDs: they must be unique. Meshes must exist. Property texts must read back.
    std::set<std::string> names;
    // Only the last offending node of each kind is kept. Repeated names are reported before
    // missing meshes, and missing meshes before unreadable properties.
    std::string repeated, meshless, unreadable;
    std::function<void(const std::vector<ModelNode>&)> collect = [&](const std::vector<ModelNode>& nodes)
    {
        for (const ModelNode& node : nodes)
        {
            if (!names.insert(node.name).second)
                repeated = node.name;
            // -1 means no mesh. Any other negative value, or an index past the last mesh, is an
            // error.
            if (node.mesh < -1 || node.mesh >= int(m_meshes.size()))
                meshless = node.name;
            std::string reason;
            if (!node.properties.empty() && !CheckPropertyText(node.properties, &reason))
                unreadable = "node \"" + node.name + "\": " + reason;
            collect(node.children);
        }
    };
    collect(m_nodes);
    if (!repeated.empty())
        return Fail(error, "node name \"" + repeated + "\" repeated");
    if (!meshless.empty())
        return Fail(error, "node \"" + meshless + "\" shows a missing mesh");
    if (!unreadable.empty())
        return Fail(error, unreadable);

    // At most one mesh may be skinned. Its index also decides which node instances point at the
    // skin.
    int skinnedMesh = -1;
    for (size_t m = 0; m < m_meshes.size(); ++m)
    {
        BdaeGeometry geometry;
        geometry.id = "mesh" + std::to_string(m);
        BdaeMesh mesh;
        std::string reason;
        if (!m_meshes[m].build(mesh, &reason))
            return Fail(error, geometry.id.text + ": " + reason);
        geometry.mesh = mesh;
        out.geometries.push_back(geometry);
        if (!m_meshes[m].skinned())
            continue;
        if (skinnedMesh >= 0)
            return Fail(error, "more than one skinned mesh");
        skinnedMesh = int(m);
    }

    if (skinnedMesh >= 0)
    {
        if (m_joints.empty())
            return Fail(error, "a skinned mesh without a skeleton");
        BdaeSkin skin;
        skin.id = "skin";
        skin.source = "#mesh" + std::to_string(skinnedMesh);
        std::vector<Vec3> rest;
        for (const std::string& joint : m_joints)
        {
            Vec3 at;
            bool plain = false;
            // Each joint must name a node whose whole path rests unturned and unscaled, so its
            // inverse bind is a pure translation by minus its rest position.
            if (!RestPosition(m_nodes, joint, Vec3(), at, plain))
                return Fail(error, "joint \"" + joint + "\" names no node");
            if (!plain)
                return Fail(error, "joint \"" + joint + "\" rests turned or scaled");
            rest.push_back(at);
            skin.joints.push_back(joint);
            skin.inverseBind.push_back(Translation(-at));
        }
        std::vector<Box3> boxes(m_joints.size());
        for (const Vertex& v : m_meshes[size_t(skinnedMesh)].vertices())
        {
            uint8_t count = 0;
            // A vertex has up to two influences. Weights of zero or below are left out, so each
            // entry in counts is 0, 1 or 2.
            for (int i = 0; i < 2; ++i)
            {
                const uint8_t joint = v.weights.joints[i];
                if (v.weights.weights[i] <= 0)
                    continue;
                if (joint >= m_joints.size())
                    return Fail(error, "a vertex weighs joint " + std::to_string(joint) + " of " +
                                           std::to_string(m_joints.size()));
                skin.influences.push_back(joint);
                // Influences are stored as pairs: a joint and an index into weights.
                skin.influences.push_back(uint16_t(skin.weights.size()));
                skin.weights.push_back(v.weights.weights[i]);
                // Each joint's box covers the vertices it influences, measured relative to its
                // rest position.
                boxes[joint].add(v.position - rest[joint]);
                ++count;
            }
            skin.counts.push_back(count);
        }
        for (Box3& box : boxes)
        {
            // A joint with no vertices gets a box that is a single point at its origin.
            if (box.empty)
                box.add(Vec3());
            skin.boxes.push_back(box.values());
        }
        out.skins = {skin};
    }

    // The game makes a subtree marked "alpha=1" alpha-blended by setting its nodes' material type,
    // and a loaded scene shares one material between all the nodes bound to it: those meshes bind
    // a material of their own, so that the mark stays within its subtree (an alpha-blended deck
    // would write no depth).
    const int32_t kBlendedMaterial = 1;
    bool anyBlended = false;
    std::function<BdaeNode(const ModelNode&, bool)> convert = [&](const ModelNode& node, bool blended)
    {
        // The mark passes from a node to all of its descendants.
        blended = blended || MarkedAlphaBlended(node.properties);
        BdaeNode n;
        n.uid = node.name;
        n.name = node.name;
        // Nodes listed as joints carry their own name as scope.
        if (std::find(m_joints.begin(), m_joints.end(), node.name) != m_joints.end())
            n.scope = node.name;
        n.position[0] = node.position.x;
        n.position[1] = node.position.y;
        n.position[2] = node.position.z;
        const auto r = node.rotation.values();
        std::copy(r.begin(), r.end(), n.rotation);
        n.scale[0] = node.scale.x;
        n.scale[1] = node.scale.y;
        n.scale[2] = node.scale.z;
        if (!node.properties.empty())
            n.userProperty = node.properties;
        if (node.mesh >= 0)
        {
            BdaeInstance instance;
            const bool skinned = node.mesh == skinnedMesh;
            instance.type = skinned ? 2 : 3;
            instance.url = skinned ? std::string("#skin") : "#mesh" + std::to_string(node.mesh);
            BdaeMaterialBinding binding;
            // Index 1 is the second material, which is appended below only when some mesh is
            // blended.
            binding.index = blended ? kBlendedMaterial : 0;
            anyBlended = anyBlended || blended;
            instance.bindings = {binding};
            n.instances = {instance};
        }
        for (const ModelNode& child : node.children)
            n.children.push_back(convert(child, blended));
        return n;
    };
    BdaeVisualScene visual;
    visual.id = "scene";
    for (const ModelNode& node : m_nodes)
        visual.nodes.push_back(convert(node, false));
    if (anyBlended)
    {
        // A copy of the base material under a different id.
        material.id = "mat_alpha";
        out.materials.push_back(material);
    }
    out.visualScenes = {visual};
    out.sceneInstances = {"#scene"};

    for (const auto& [target, keys] : m_tracks)
    {
        // Tracks are checked against the names collected from the whole tree, so a track may
        // target any node at any depth.
        if (!names.count(target.first))
            return Fail(error, "a track of the missing node \"" + target.first + "\"");
        BdaeAnimation animation;
        animation.channelType = target.second == TrackKind::Position   ? 1
                                : target.second == TrackKind::Rotation ? 5
                                                                       : 10;
        animation.target = target.first;
        // Rotation keys take four values and the other kinds take three; any other count fails.
        const size_t width = target.second == TrackKind::Rotation ? 4 : 3;
        for (const auto& [time, values] : keys)
        {
            if (values.size() != width)
                return Fail(error,
                            "a key of \"" + target.first + "\" with " + std::to_string(values.size()) + " values");
            animation.times.push_back(time);
            animation.values.insert(animation.values.end(), values.begin(), values.end());
        }
        out.animations.push_back(animation);
    }
    out.clips = m_clips;
    return true;
}

// bytes is written only when the scene builds successfully.
bool Model::encode(std::string& bytes, std::string* error) const
{
    BdaeScene records;
    if (!scene(records, error))
        return false;
    bytes = EncodeBdae(records);
    return true;
}

} // namespace models
} // namespace content

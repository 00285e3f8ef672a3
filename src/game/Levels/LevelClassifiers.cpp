// The classifiers that sort the nodes of a loaded model into the level's lists by their properties.
#include "Levels/CLevel.h"

#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "Levels/LevelServices.h"

#include "ISceneNode.h"

#include <cstdio>
#include <cstring>

namespace
{
// Property values are read into zeroed buffers of these sizes.
const size_t kShortValue = 64;
const size_t kLongValue = 255;

//! Whether the node's property key has exactly the value; a buffer of the given size holds it.
template <size_t N> bool PropertyIs(irr::scene::ISceneNode* node, const char* key, const char* value)
{
    // Zero-initialised so the buffer is already a terminated string before GetNodeProperty writes
    // into it; N has to cover the longest value the property can hold.
    char buffer[N] = {};
    CVavorivo::GetNodeProperty(node, key, buffer);
    return std::strcmp(buffer, value) == 0;
}

//! The children of a node, copied first so that a child may leave the list while it is visited.
irr::core::array<irr::scene::ISceneNode*> ChildrenOf(irr::scene::ISceneNode* node)
{
    // The copy lets cleanNode remove a child while it walks the list, without disturbing the
    // node's own child list during the loop.
    irr::core::array<irr::scene::ISceneNode*> children;
    for (irr::scene::ISceneNode* child : node->getChildren())
        children.push_back(child);
    return children;
}
} // namespace

// A match passes down as force, so every node under a node with "ref" = 1 counts as matched. For
// example, a group marked ref=1 lists an unmarked mesh child. markId travels only along matched
// branches.
void CLevel::CheckReflection(irr::scene::ISceneNode* node, bool force, bool markId)
{
    if (!node)
        return;
    const bool match = force || PropertyIs<kLongValue>(node, "ref", "1");
    if (match)
    {
        // Only mesh nodes are listed for reflection. A matching group of another kind still forces
        // its subtree.
        if (node->getType() == level::kMeshNode)
            m_nodesToReflect.push_back(node);
        if (markId)
            node->setID(999);
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        CheckReflection(child, match, match && markId);
}

// The alpha property is compared with type as decimal text, so type 2 matches "alpha" = "2". As in
// CheckReflection, a match forces the whole subtree.
void CLevel::CheckAlpha(irr::scene::ISceneNode* node, int type, bool force)
{
    if (!node)
        return;
    char expected[16];
    std::snprintf(expected, sizeof(expected), "%d", type);
    const bool match = force || PropertyIs<kLongValue>(node, "alpha", expected);
    // Only mesh and skinned mesh nodes are changed. Type 1 gets its material at once. Type 2 is
    // only collected, and ReplacePlaceholder gives it its material and vertex alpha afterwards.
    // Other types only propagate.
    if (match && (node->getType() == level::kMeshNode || node->getType() == level::kSkinnedMeshNode))
    {
        if (type == 1)
            node->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        else if (type == 2)
            m_fadingNodes.push_back(node);
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        CheckAlpha(child, type, match);
}

void CLevel::CheckAdditive(irr::scene::ISceneNode* node)
{
    // The feature gate is tested again at every level of the recursion. Nothing is inherited here,
    // so each node needs its own "add" = 1.
    if (!node || !level::IsFeatureAvailable(level::kFeatureAdditive))
        return;
    if (PropertyIs<kShortValue>(node, "add", "1"))
        CVavorivo::SetNodeMaterialType(
            node, static_cast<irr::video::E_MATERIAL_TYPE>(AnglecrestGame::m_customMaterialType_WaterAdd), false);
    for (irr::scene::ISceneNode* child : node->getChildren())
        CheckAdditive(child);
}

// Descent continues past a match, so a marked node and a marked descendant are both listed and
// both drawn in the transparent pass.
void CLevel::CheckReRend(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    if (PropertyIs<kShortValue>(node, "rerend", "1"))
        m_transparentObjects.push_back(node);
    for (irr::scene::ISceneNode* child : node->getChildren())
        CheckReRend(child);
}

void CLevel::CheckAFish(irr::scene::ISceneNode* node)
{
    CheckCulled(node, "fish", true);
}

void CLevel::CheckAPlants(irr::scene::ISceneNode* node)
{
    CheckCulled(node, "plant", false);
}

// The search stops at the first marked node of a branch, so marks below it are ignored. The stored
// box is the world box at this moment, which is why ReplacePlaceholder brings transforms up to
// date before classifying. Fish nodes also have their time reset to 0.
void CLevel::CheckCulled(irr::scene::ISceneNode* node, const char* key, bool resetTime)
{
    if (!node)
        return;
    if (PropertyIs<kShortValue>(node, key, "1"))
    {
        CulledObject object;
        object.box = node->getTransformedBoundingBox();
        object.node = node;
        if (resetTime)
            node->OnUpdateTime(0);
        m_culledObjects.push_back(object);
        return;
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        CheckCulled(child, key, resetTime);
}

// Results are appended without clearing out, parent before children. Callers pass a fresh array.
void CLevel::GetNodesWithProperty(irr::scene::ISceneNode* node, const char* key,
                                  irr::core::array<irr::scene::ISceneNode*>& out)
{
    if (!node)
        return;
    if (PropertyIs<kLongValue>(node, key, "1"))
        out.push_back(node);
    for (irr::scene::ISceneNode* child : node->getChildren())
        GetNodesWithProperty(child, key, out);
}

// Children are cleaned first, so a chain of empty pivots collapses bottom-up. With A_PIVOT holding
// only B_PIVOT, B goes first, and then A is childless and goes too. The name test is
// case-sensitive and matches "_PIVOT" anywhere in the name.
void CLevel::cleanNode(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    irr::core::array<irr::scene::ISceneNode*> children = ChildrenOf(node);
    for (irr::u32 i = 0; i < children.size(); ++i)
        cleanNode(children[i]);
    if (std::strstr(node->getName(), "_PIVOT") && node->getChildren().empty())
        node->remove();
}

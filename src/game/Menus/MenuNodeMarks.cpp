// The menu background's marks on scene nodes: which mesh nodes the water reflects ("ref") and which
// are drawn with alpha-channel transparency ("alpha"). A property marks its node's whole subtree.
#include "Menus/MenuServices.h"

#include "CVavorivo.h"
#include "Levels/LevelServices.h"

#include <cstring>

namespace
{
//! The id the reflection pass gives the nodes it draws itself.
const int kReflectedId = 999;
const size_t kPropertySize = 255;

bool Marked(irr::scene::ISceneNode* node, const char* property)
{
    char value[kPropertySize] = {};
    CVavorivo::GetNodeProperty(node, property, value);
    return std::strcmp(value, "1") == 0;
}
} // namespace

void MenuServices::CheckReflection(irr::scene::ISceneNode* node, bool parentMarked, bool markId)
{
    if (!node)
        return;
    const bool marked = parentMarked || Marked(node, "ref");
    if (marked)
    {
        if (node->getType() == level::kMeshNode)
            m_nodesToReflect.push_back(node);
        if (markId)
            node->setID(kReflectedId);
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        CheckReflection(child, marked, marked && markId);
}

void MenuServices::CheckNodeAlpha(irr::scene::ISceneNode* node, bool parentMarked)
{
    if (!node)
        return;
    const bool marked = parentMarked || Marked(node, "alpha");
    if (marked && (node->getType() == level::kMeshNode || node->getType() == level::kSkinnedMeshNode))
        node->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    for (irr::scene::ISceneNode* child : node->getChildren())
        CheckNodeAlpha(child, marked);
}

void MenuServices::RemoveReflection(irr::scene::ISceneNode* node)
{
    level::RemoveListedSubtree(m_nodesToReflect, node);
}

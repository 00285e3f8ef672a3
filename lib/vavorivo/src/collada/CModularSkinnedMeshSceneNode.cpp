/*
 * Exposes each category of a modular skinned mesh as an enumeration attribute and applies the
 * chosen module back to the mesh. Writing puts the base node's attributes first, then one
 * enumeration per named category, built from the mesh's module names with the empty-slot literal
 * last. Reading restores the base attributes, then, for each category present in the list, looks
 * the text up as a module id and rebuilds the node's materials. Nodes whose mesh is not modular
 * keep only the base attributes.
 */
#include "collada/CModularSkinnedMeshSceneNode.h"

#include "IAttributes.h"
#include "collada/CColladaModularSkinnedMesh.h"

#include <vector>

namespace irr
{
namespace collada
{

const c8* const CModularSkinnedMeshSceneNode::NotUsed = "not used (-1)";

scene::CColladaModularSkinnedMesh* CModularSkinnedMeshSceneNode::getModularMesh() const
{
    // getMesh is not const, hence the const_cast; the cast gives null for a mesh of another kind,
    // and both attribute methods then stop after the base attributes.
    return dynamic_cast<scene::CColladaModularSkinnedMesh*>(const_cast<CModularSkinnedMeshSceneNode*>(this)->getMesh());
}

void CModularSkinnedMeshSceneNode::serializeAttributes(io::IAttributes* out,
                                                       io::SAttributeReadWriteOptions* options) const
{
    CSkinnedMeshSceneNode::serializeAttributes(out, options);
    scene::CColladaModularSkinnedMesh* mesh = getModularMesh();
    if (!mesh || !out)
        return;
    // Reused for each category: cleared, refilled and terminated with null for every enumeration.
    std::vector<const c8*> literals;
    for (s32 c = 0; c < mesh->getCategoryCount(); ++c)
    {
        const c8* name = mesh->getCategoryName(c);
        if (!name)
            continue;
        literals.clear();
        for (s32 m = 0; m < mesh->getCategoryModuleCount(c); ++m)
        {
            const c8* module = mesh->getModuleName(c, m);
            // A module without a name still takes its place, so literal positions keep matching
            // module ids; with modules "a" and "b" the list is "a", "b", NotUsed, null.
            literals.push_back(module ? module : "");
        }
        literals.push_back(NotUsed);
        literals.push_back(nullptr);
        // An empty slot shows as its own literal rather than as no text at all.
        const s32 id = mesh->getCurrentModuleId(c);
        // A negative id, as in an empty slot, has no module literal, so the slot is written by the
        // NotUsed text instead of an index.
        if (id < 0)
            out->addEnum(name, NotUsed, literals.data());
        else
            out->addEnum(name, id, literals.data());
    }
}

void CModularSkinnedMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    CSkinnedMeshSceneNode::deserializeAttributes(in, options);
    scene::CColladaModularSkinnedMesh* mesh = getModularMesh();
    if (!mesh || !in)
        return;
    for (s32 c = 0; c < mesh->getCategoryCount(); ++c)
    {
        const c8* name = mesh->getCategoryName(c);
        // A list without the category leaves its slot as it is.
        const c8* value = name ? in->getAttributeAsEnumeration(name) : nullptr;
        if (!value)
            continue;
        // Every text found is applied, and the node's materials are rebuilt at once so they follow
        // the newly chosen module.
        mesh->setCategoryModule(c, mesh->getModuleId(value));
        prepareMaterial();
    }
}

} // namespace collada
} // namespace irr

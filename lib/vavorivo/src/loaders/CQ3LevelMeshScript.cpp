// The level's shader records, read from ".shader" scripts on demand, and its entity records.
#include "IFileSystem.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "loaders/CQ3LevelMesh.h"
#include "loaders/LoaderFiles.h"

namespace irr
{
namespace scene
{
namespace
{
// Drops the reference each record holds on its group list, skipping null ones, then empties the
// array; Shader and Entity are both released through here.
void dropGroups(core::array<quake3::SShader>& records)
{
    for (u32 i = 0; i < records.size(); ++i)
        if (records[i].VarGroup)
            records[i].VarGroup->drop();
    records.clear();
}

//! The script that should hold a texture's shader: "scripts/<folder>.shader" for the folder the
//! texture lies in. A name with one '/' takes the part before it as the folder; one without any
//! gives "scripts.shader".
core::stringc shaderFileFor(const core::stringc& name)
{
    // Trace for "textures/base/wall": last is 13, previous is 8, and the slice from 8 of length 5
    // is "/base", giving "scripts/base.shader"; for "base/wall" previous is -1 and the prefix
    // "base" gives the same file.
    const s32 last = name.findLast('/');
    if (last < 0)
        return "scripts.shader";
    // The last > 0 test keeps the second search from starting before the first character when the
    // only slash leads the name.
    const s32 previous = last > 0 ? name.findLast('/', last - 1) : -1;
    core::stringc file("scripts");
    if (previous < 0)
        file += core::stringc("/") + name.subString(0, last);
    else
        file += name.subString(static_cast<u32>(previous), last - previous);
    return file + ".shader";
}
} // namespace

// Slot 0 is a built-in "noshader" record, so getShader(0) finds it after init and script shaders
// take ids from 1.
void CQ3LevelMesh::InitShader()
{
    ReleaseShader();

    // The record takes over the list's initial reference, so the drop in ReleaseShader balances
    // this new.
    quake3::SVarGroupList* groups = new (MemHint(0)) quake3::SVarGroupList();
    quake3::SVarGroup group;
    quake3::SVariable noShader;
    noShader.name = "noshader";
    group.Variable.push_back(noShader);
    groups->VariableGroup.push_back(group);

    quake3::SShader record;
    record.id = 0;
    record.name = noShader.name;
    record.VarGroup = groups;
    Shader.push_back(record);

    // The common script is given as a path, so fileNameIsValid skips the folder-to-script mapping.
    getShader("scripts/common.shader", true);
}

void CQ3LevelMesh::ReleaseShader()
{
    dropGroups(Shader);
    // Forgetting the tried scripts lets a later InitShader read them again.
    ShaderFile.clear();
}

void CQ3LevelMesh::ReleaseEntity()
{
    dropGroups(Entity);
    // An empty list counts as sorted.
    EntitySorted = true;
}

void CQ3LevelMesh::scriptcallback_shader(quake3::SVarGroupList*& grouplist)
{
    // Group 0 holds the lines read before the block's opening brace, so its first variable's name,
    // lower-cased by the parser, is the shader name; a block without such a line is skipped here
    // and freed by the parser.
    const quake3::SVarGroup& outside = grouplist->VariableGroup[0];
    if (outside.Variable.empty())
        return;
    // The parser drops its own reference after the callback, so this grab keeps the list; the id
    // equals the record's index, which getShader(u32) relies on.
    grouplist->grab();
    quake3::SShader record;
    record.id = Shader.size();
    record.name = outside.Variable[0].name;
    record.VarGroup = grouplist;
    Shader.push_back(record);
}

void CQ3LevelMesh::scriptcallback_entity(quake3::SVarGroupList*& grouplist)
{
    // Only blocks with one level of braces count, the outer group plus the block; nested blocks
    // are skipped.
    if (grouplist->VariableGroup.size() != 2)
        return;
    grouplist->grab();
    quake3::SShader record;
    record.id = Entity.size();
    record.name = grouplist->VariableGroup[1].get("classname");
    record.VarGroup = grouplist;
    Entity.push_back(record);
    // A new record may break the order, so getEntityList sorts again on its next call.
    EntitySorted = false;
}

const quake3::SShader* CQ3LevelMesh::findShader(const core::stringc& name) const
{
    // Linear scan with an exact, case-sensitive comparison; the first match wins.
    for (u32 i = 0; i < Shader.size(); ++i)
        if (Shader[i].name == name)
            return &Shader[i];
    return nullptr;
}

const quake3::SShader* CQ3LevelMesh::getShader(const c8* name, bool fileNameIsValid)
{
    if (!name)
        return nullptr;
    core::stringc search(name);
    search.replace('\\', '/');
    if (const quake3::SShader* found = findShader(search))
        return found;

    const core::stringc file = fileNameIsValid ? search : shaderFileFor(search);
    // A script is tried once: when it did not hold the shader then, it does not now.
    if (!ShaderFile.insert(std::string(file.c_str())).second)
        return nullptr;
    // Because the insert comes first, a script that does not exist is also recorded and never
    // looked for again.
    if (!FileSystem || !FileSystem->existFile(file))
        return nullptr;
    io::IReadFile* script = FileSystem->createAndOpenFile(file.c_str());
    if (!script)
        return nullptr;
    os::Printer::log("Loaded shader", (file + " for " + name).c_str(), ELL_INFORMATION);
    std::vector<u8> text;
    readWholeFile(script, text);
    script->drop();
    // Every closed outer block of the script is appended through scriptcallback_shader, not only
    // the one asked for; the final search gives null when none had the name.
    Parser.parse(reinterpret_cast<const c8*>(text.data()), static_cast<u32>(text.size()),
                 [this](quake3::SVarGroupList*& groups) { scriptcallback_shader(groups); });
    return findShader(search);
}

const quake3::SShader* CQ3LevelMesh::getShader(u32 index) const
{
    // Only the low 16 bits select the record: 0x10003 gives record 3.
    index &= 0xFFFF;
    return index < Shader.size() ? &Shader[index] : nullptr;
}

const quake3::tQ3EntityList& CQ3LevelMesh::getEntityList()
{
    if (!EntitySorted)
    {
        // Clearing the flag keeps sort from being skipped as already sorted.
        Entity.set_sorted(false);
        Entity.sort();
        EntitySorted = true;
    }
    return Entity;
}
} // namespace scene
} // namespace irr

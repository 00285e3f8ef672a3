// The records read from level shader scripts and entity text: variables collected in groups, one
// group per brace level, and the words of a shader's stages turned into materials and textures.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "EMaterialTypes.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace io
{
class IFileSystem;
}
namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video

namespace scene
{
namespace quake3
{
//! What a lookup gives for a name a group does not hold.
extern const core::stringc irrEmptyStringc;

//! A keyword with the rest of its line, words joined by single blanks.
struct SVariable
{
    core::stringc name;
    core::stringc content;
};

//! The variables of one brace level, in the order their lines ended.
struct SVarGroup
{
    //! The content of the first variable of exactly this name; irrEmptyStringc when none.
    const core::stringc& get(const c8* name) const;
    //! The index of the first variable of exactly this name; -1 when none.
    s32 getIndex(const c8* name) const;

    core::array<SVariable> Variable;
};

//! Group 0 holds what stood outside any braces, group 1 the outermost block and every further group
//! one inner block, in the order the blocks opened.
class SVarGroupList : public IReferenceCounted
{
public:
    core::array<SVarGroup> VariableGroup;
};

//! A shader, or an entity, with the groups read for it; the record holds one reference to them.
struct SShader
{
    bool operator==(const SShader& other) const { return name == other.name; }
    bool operator<(const SShader& other) const { return name < other.name; }

    u32 id = 0;
    core::stringc name;
    SVarGroupList* VarGroup = nullptr;
};

typedef core::array<SShader> tQ3EntityList;

//! The words of "blendfunc" and "alphafunc" contents; a word's number is its place in the list.
const u32 BLEND_WORD_COUNT = 16;
extern const c8* const blendWords[BLEND_WORD_COUNT];
//! The numbers of the blend words the readers tell apart.
enum E_BLEND_WORD
{
    BW_ZERO = 0,
    BW_ONE = 1,
    BW_DST_COLOR = 2,
    BW_SRC_COLOR = 4,
    BW_SRC_ALPHA = 6,
    BW_ONE_MINUS_SRC_ALPHA = 7,
    BW_ADD = 11,
    BW_FILTER = 12,
    BW_BLEND = 13,
    BW_GE128 = 14,
    BW_GT0 = 15
};

//! A material type and its parameter, as a stage's blend words set them.
struct SBlendFunc
{
    video::E_MATERIAL_TYPE type = video::EMT_SOLID;
    f32 param = 0.f;
};

//! The number of the list word found at pos in text, moving pos past it and one more character. A
//! word matches when the text there starts with it and a blank or the text's end follows. -2 when no
//! word matches or pos is at or past the end.
s32 isEqual(const core::stringc& text, u32& pos, const c8* const* list, u32 listSize);

//! Applies the "blendfunc" or "alphafunc" words of a stage to blend; content whose first word is
//! no blend word leaves it unchanged.
void getBlendFunc(const core::stringc& content, SBlendFunc& blend);

//! False when the first word of a "cull" content turns culling off ("none", "disable").
bool getCullingFunction(const core::stringc& content);

//! The name without its extension: the text before its last '.', all of it without one.
core::stringc cutFileExtension(const core::stringc& name);

//! One entry per blank-separated word of names from startPos on: the word's texture as ".jpg" or
//! else ".tga" (whatever extension the word had), or null when neither file exists. startPos ends
//! one past the blank after the last word read, or one past the text's end.
void getTextures(core::array<video::ITexture*>& textures, const core::stringc& names, u32& startPos,
                 io::IFileSystem* fileSystem, video::IVideoDriver* driver);
} // namespace quake3
} // namespace scene
} // namespace irr

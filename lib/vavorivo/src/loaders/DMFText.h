// The text of a ".dmf" map: lines of fields separated by ';' (and inside some fields by ',' or
// '_'), read into a header, materials, and the corners and faces of the objects. Every reader
// checks its lines and fields: a missing line or field reads as empty, and a face that names a
// corner it does not hold or a vertex outside its object is skipped.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "SColor.h"

#include <vector>

namespace irr
{
namespace scene
{
//! One element per line or per field.
class StringList : public core::array<core::stringc>
{
public:
    //! The element at i, or the empty text past the end.
    const core::stringc& at(s32 i) const;
};

//! The text cut at every occurrence of the divider's first character, each piece trimmed of
//! blanks, tabs and line ends; two dividers in a row give an empty field, one at the very end
//! gives none, and an empty text gives no fields.
StringList SubdivideString(const core::stringc& text, const core::stringc& divider);

//! The file's lines: cut at each line feed, a carriage return before it dropped, each trimmed;
//! empty lines stay. Reading stops at the first zero byte.
StringList splitDMFLines(const c8* text, size_t size);

struct dmfHeader
{
    core::stringc name;
    f32 dmfVersion = 0.f;
    video::SColor dmfAmbient = video::SColor(0);
    f32 dmfShadow = 0.f;
    s32 numObjects = 0;
    s32 numMaterials = 0;
    s32 numVertices = 0;
    s32 numFaces = 0;
    s32 numLights = 0;
    s32 numWatVertices = 0;
    s32 numWatFaces = 0;
};

struct dmfMaterial
{
    s32 materialID = 0;
    s32 textureLayers = 0;
    //! 0: the texture is a file; 1: a plain colour, its name the colour in hexadecimal.
    s32 textureFlag = 0;
    //! 0: a light-map file is named.
    s32 lightmapFlag = 1;
    //! 4: transparency from the texture's alpha channel.
    s32 textureBlend = 0;
    core::stringc textureName;
    core::stringc lightmapName;
};

struct dmfVert
{
    f32 pos[3] = {0.f, 0.f, 0.f};
    f32 tc[2] = {0.f, 0.f};
    f32 lc[2] = {0.f, 0.f};
};

struct dmfFace
{
    s32 firstVert = 0;
    s32 numVerts = 0;
    s32 materialID = 0;
};

//! A hexadecimal colour written AARRGGBB; 0 when the text holds none.
video::SColor readDMFColor(const core::stringc& text);

//! True for a map of version 0.91 or later, the header then filled.
bool GetDMFHeader(const StringList& lines, dmfHeader& header);

//! Appends count materials read from the lines after the material count; with materialsDir the
//! light-map names keep their folders.
bool GetDMFMaterials(const StringList& lines, core::array<dmfMaterial>& materials, s32 count, bool materialsDir);

//! Appends the corners and faces of every object that is not a water surface; faces with fewer
//! fields than their corners need, or naming a vertex outside their object, are skipped.
bool GetDMFVerticesFaces(const StringList& lines, std::vector<dmfVert>& vertices, std::vector<dmfFace>& faces);
} // namespace scene
} // namespace irr

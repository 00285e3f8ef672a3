#include "loaders/DMFText.h"

#include "MathUtil.h"

#include <cstdio>
#include <cstdlib>

namespace irr
{
namespace scene
{
namespace
{
// The characters trimmed from both ends of every line and field.
const core::stringc BLANKS(" \t\n\r");

//! The leading integer of the text, held to the 32-bit range (a longer number is no number any
//! map means, and must not wrap).
s32 toInt(const core::stringc& text)
{
    // strtoll stops at the first character that is not a digit and gives 0 for empty or
    // non-numeric text. Example: "3000000000" becomes 2147483647 instead of wrapping to a negative
    // number.
    return core::saturateS32(static_cast<s64>(std::strtoll(text.c_str(), nullptr, 10)));
}

//! total + n, held to the 32-bit range.
void addHeld(s32& total, s32 n)
{
    // Example: a total of 2147483000 plus 1000 stays at 2147483647.
    total = core::saturateS32(static_cast<s64>(total) + n);
}

f32 toFloat(const core::stringc& text)
{
    return static_cast<f32>(std::atof(text.c_str()));
}

//! A count of the file; negative counts mean none.
s32 countOf(const core::stringc& text)
{
    const s32 n = toInt(text);
    return n > 0 ? n : 0;
}

//! Whether an object line names a water surface: the name's first part "water" and field 2 "0".
bool isWater(const core::stringc& objectLine)
{
    const StringList fields = SubdivideString(objectLine, ";");
    // Example: "water_lake;x;0" splits into the fields water_lake, x and 0, and the first "_" part
    // of water_lake is water.
    return SubdivideString(fields.at(0), "_").at(0) == "water" && fields.at(2) == "0";
}

//! Walks the objects from the line after the object count. For each object, calls visit with its
//! object line, the line of its first vertex, its vertex count, the line of its first face and
//! its face count, all cut to the lines there are. Returns the line after the last object.
template <class Visit> s32 forEachObject(const StringList& lines, Visit visit)
{
    const s32 materialCount = countOf(lines.at(3));
    const s32 lineCount = static_cast<s32>(lines.size());
    // A material count past the end of the lines leaves no objects to walk.
    if (materialCount > lineCount)
        return lineCount;
    const s32 objectCount = countOf(lines.at(materialCount + 4));
    s32 line = materialCount + 5;
    for (s32 o = 0; o < objectCount && line < lineCount; ++o)
    {
        const s32 objectLine = line;
        s32 vertexCount = countOf(lines.at(objectLine + 1));
        if (vertexCount > lineCount - (objectLine + 2))
            vertexCount = lineCount - (objectLine + 2) > 0 ? lineCount - (objectLine + 2) : 0;
        const s32 faceCountLine = objectLine + 2 + vertexCount;
        s32 faceCount = countOf(lines.at(faceCountLine));
        if (faceCount > lineCount - (faceCountLine + 1))
            faceCount = lineCount - (faceCountLine + 1) > 0 ? lineCount - (faceCountLine + 1) : 0;
        visit(objectLine, objectLine + 2, vertexCount, faceCountLine + 1, faceCount);
        // The next object starts right after this object's last face line.
        line = faceCountLine + 1 + faceCount;
    }
    return line;
}
} // namespace

const core::stringc& StringList::at(s32 i) const
{
    static const core::stringc empty;
    // Any index out of range, negative ones included, yields the shared empty string.
    return i >= 0 && static_cast<u32>(i) < size() ? (*this)[static_cast<u32>(i)] : empty;
}

StringList SubdivideString(const core::stringc& text, const core::stringc& divider)
{
    StringList list;
    if (divider.size() == 0)
        return list;
    const c8 d = divider[0];
    u32 start = 0;
    const u32 size = text.size();
    // Only the first character of divider splits. A trailing divider adds no empty last piece, but
    // ";a" and "a;;b" do give empty pieces.
    while (start < size)
    {
        u32 end = start;
        while (end < size && text[end] != d)
            ++end;
        core::stringc piece = text.subString(start, static_cast<s32>(end - start));
        piece.trim(BLANKS);
        list.push_back(piece);
        start = end + 1;
    }
    return list;
}

StringList splitDMFLines(const c8* text, size_t size)
{
    StringList lines;
    size_t start = 0;
    size_t end = 0;
    while (true)
    {
        // A zero byte ends the text even before size is reached.
        const bool atEnd = end >= size || text[end] == 0;
        if (atEnd || text[end] == '\n')
        {
            size_t length = end - start;
            // A line ends at '\n', and a '\r' before it is dropped. Example: "a\r\nb" gives "a"
            // and "b", and "a\n" gives only "a".
            if (length > 0 && text[start + length - 1] == '\r')
                --length;
            // Text after the last line feed is a line when anything is left of it.
            if (!atEnd || length > 0)
            {
                core::stringc line(text + start, static_cast<u32>(length));
                line.trim(BLANKS);
                lines.push_back(line);
            }
            if (atEnd)
                break;
            start = end + 1;
        }
        ++end;
    }
    return lines;
}

video::SColor readDMFColor(const core::stringc& text)
{
    unsigned int value = 0;
    // The text is read as hexadecimal, and unreadable text gives 0.
    if (std::sscanf(text.c_str(), "%x", &value) != 1)
        value = 0;
    return video::SColor(value);
}

bool GetDMFHeader(const StringList& lines, dmfHeader& header)
{
    if (SubdivideString(lines.at(0), ";").at(0) != "DeleD Map File")
        return false;
    const core::stringc versionField = SubdivideString(lines.at(1), " ").at(1);
    header.dmfVersion = toFloat(SubdivideString(versionField, ";").at(0));
    if (static_cast<f64>(header.dmfVersion) < 0.91)
        return false;

    const StringList scene = SubdivideString(lines.at(2), ";");
    header.name = scene.at(0);
    header.dmfAmbient = readDMFColor(scene.at(1));
    header.dmfShadow = toFloat(scene.at(2));

    // numMaterials and numObjects keep the raw values, negatives included. Line positions use only
    // the count held at zero or above.
    header.numMaterials = toInt(lines.at(3));
    // A material count past the lines leaves no object count line.
    const s32 materialCount = countOf(lines.at(3));
    header.numObjects = materialCount > static_cast<s32>(lines.size()) ? 0 : toInt(lines.at(materialCount + 4));
    header.numVertices = header.numFaces = header.numWatVertices = header.numWatFaces = 0;
    // Water objects are counted apart. Each face line starts with its corner count, and these are
    // summed, so a vertex used by several faces counts once per face.
    const s32 lightLine = forEachObject(lines, [&](s32 object, s32, s32, s32 firstFace, s32 faceCount) {
        const bool water = isWater(lines.at(object));
        for (s32 f = 0; f < faceCount; ++f)
            addHeld(water ? header.numWatVertices : header.numVertices, toInt(lines.at(firstFace + f)));
        addHeld(water ? header.numWatFaces : header.numFaces, faceCount);
    });

    // Dynamic lights are counted; nothing else of them is read.
    header.numLights = 0;
    // The light count line follows the last object. A light counts when field 0 is 1 and the first
    // "_" part of field 18 is "dynamic".
    const s32 lightCount = countOf(lines.at(lightLine));
    for (s32 l = 0; l < lightCount && lightLine + 1 + l < static_cast<s32>(lines.size()); ++l)
    {
        const StringList fields = SubdivideString(lines.at(lightLine + 1 + l), ";");
        if (toInt(fields.at(0)) == 1 && SubdivideString(fields.at(18), "_").at(0) == "dynamic")
            ++header.numLights;
    }
    return true;
}

bool GetDMFMaterials(const StringList& lines, core::array<dmfMaterial>& materials, s32 count, bool materialsDir)
{
    if (count < 0)
        count = 0;
    if (count > static_cast<s32>(lines.size()))
        count = static_cast<s32>(lines.size());
    materials.reallocate(materials.size() + static_cast<u32>(count));
    for (s32 i = 0; i < count; ++i)
    {
        dmfMaterial material;
        const StringList fields = SubdivideString(lines.at(i + 4), ";");
        material.materialID = i;
        material.textureLayers = toInt(fields.at(3));
        // Field 5 holds the texture flag, name and blend, separated by commas.
        const StringList texture = SubdivideString(fields.at(5), ",");
        material.textureFlag = toInt(texture.at(0));
        material.textureName = texture.at(1);
        // Backslashes in the texture name become forward slashes.
        for (u32 c = 0; c < material.textureName.size(); ++c)
            if (material.textureName[c] == '\\')
                material.textureName[c] = '/';
        material.textureBlend = toInt(texture.at(2));
        // With more than 8 fields, the last field holds the light-map flag and name. Without
        // materialsDir only the part after the last backslash is kept: "maps\lm1.png" gives
        // "lm1.png".
        if (fields.size() > 8)
        {
            const StringList lightMap = SubdivideString(fields.at(static_cast<s32>(fields.size()) - 1), ",");
            material.lightmapFlag = toInt(lightMap.at(0));
            if (materialsDir)
                material.lightmapName = lightMap.at(1);
            else
            {
                const StringList parts = SubdivideString(lightMap.at(1), "\\");
                material.lightmapName = parts.at(static_cast<s32>(parts.size()) - 1);
            }
        }
        else
        {
            // Without light-map fields, the flag is 1 and the name is empty.
            material.lightmapFlag = 1;
            material.lightmapName = "";
        }
        materials.push_back(material);
    }
    return true;
}

bool GetDMFVerticesFaces(const StringList& lines, std::vector<dmfVert>& vertices, std::vector<dmfFace>& faces)
{
    forEachObject(lines, [&](s32 object, s32 firstVertex, s32 vertexCount, s32 firstFace, s32 faceCount) {
        // Water objects add no faces or vertices.
        if (isWater(lines.at(object)))
            return;
        for (s32 f = 0; f < faceCount; ++f)
        {
            const StringList fields = SubdivideString(lines.at(firstFace + f), ";");
            const s32 n = toInt(fields.at(0));
            const s32 s = static_cast<s32>(fields.size());
            // Corners, texture pairs and (possibly the same) light-map pairs must all be there.
            if (n < 0 || static_cast<s64>(s) < 2 + 3 * static_cast<s64>(n))
                continue;
            dmfFace face;
            face.numVerts = n;
            face.materialID = toInt(fields.at(1));
            // Every face appends its own n vertices, with no sharing between faces, so firstVert
            // is where its first one will land.
            face.firstVert = static_cast<s32>(vertices.size());
            bool inside = true;
            // All corner numbers are checked against the object's vertex block before any vertex
            // is pushed, so a bad face adds nothing.
            for (s32 k = 0; k < n && inside; ++k)
            {
                const s32 index = toInt(fields.at(k + 2));
                inside = index >= 0 && index < vertexCount;
            }
            if (!inside)
                continue;
            for (s32 k = 0; k < n; ++k)
            {
                // Vertex numbers count from the object's first vertex line.
                const StringList xyz = SubdivideString(lines.at(firstVertex + toInt(fields.at(k + 2))), ";");
                dmfVert v;
                v.pos[0] = toFloat(xyz.at(0));
                v.pos[1] = toFloat(xyz.at(1));
                v.pos[2] = -toFloat(xyz.at(2));
                v.tc[0] = toFloat(fields.at(n + 2 + 2 * k));
                v.tc[1] = toFloat(fields.at(n + 3 + 2 * k));
                v.lc[0] = toFloat(fields.at(s - 2 * n + 2 * k));
                v.lc[1] = toFloat(fields.at(s - 2 * n + 2 * k + 1));
                vertices.push_back(v);
            }
            faces.push_back(face);
        }
    });
    return true;
}
} // namespace scene
} // namespace irr

// Reads STL files, text or binary, into one static mesh of unshared corners: three vertices and
// three indices per facet, each vertex carrying the facet's normal as the file gives it.
#pragma once

#include "IMeshLoader.h"
#include "Vector3d.h"

#include <vector>

namespace irr
{
namespace scene
{
class SMesh;

class CSTLMeshFileLoader : public IMeshLoader
{
public:
    //! True for any name containing ".stl".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The file's mesh; null when the file is too small or a text file breaks the facet syntax.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    //! The file's bytes (its own buffer when it lies in memory, else a copy), and the position.
    struct Text
    {
        std::vector<u8> copy;
        const u8* bytes = nullptr;
        size_t size = 0;
        size_t pos = 0;
    };

    static bool readText(Text& in, SMesh* mesh);
    static void readBinary(Text& in, SMesh* mesh);
    //! Skips whitespace; at the end nothing is left to skip.
    static void goNextWord(Text& in);
    //! One word of the text, within the file's bytes.
    struct Word
    {
        const u8* start;
        size_t length;
        bool operator==(const c8* text) const;
        bool operator!=(const c8* text) const { return !(*this == text); }
    };

    //! The next word; the whitespace byte that ends it is consumed. Empty at the end of the file.
    static Word getNextToken(Text& in);
    //! Three numbers of the text form.
    static void getNextVector(Text& in, core::vector3df& vector);
};

} // namespace scene
} // namespace irr

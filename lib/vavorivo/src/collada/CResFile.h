// One loaded binary scene file: its checked image, where it came from and the textures its images
// name. The first reference is the resource file manager's cache.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IReferenceCounted.h"
#include "ResFile.h"
#include "SColladaRecords.h"

namespace irr
{
namespace io
{
class IReadFile;
} // namespace io

namespace video
{
class ITexture;
} // namespace video

namespace collada
{

class CResFile : public IReferenceCounted
{
public:
    //! Loads the file in place when inPlace is asked and the file lies wholly in memory (keeping
    //! the file referenced), otherwise by copy. A file that fails the checks is left invalid and
    //! logs one line.
    CResFile(const c8* path, io::IReadFile* file, bool inPlace);
    ~CResFile() override;

    const core::stringc& getPath() const { return m_path; }
    bool isValid() const { return m_file.isValid(); }
    res::File& getFile() { return m_file; }
    const res::File& getFile() const { return m_file; }
    //! The root record, or null when the file is invalid or names none.
    SCollada* getRoot() const { return m_file.root<SCollada>(); }
    //! True when the image lies in the read file's buffer.
    bool isInPlace() const { return m_readFile != nullptr; }

    //! The texture a texture word of this file's images holds, or null.
    video::ITexture* getTexture(u32 word) const;
    //! Stores the texture (taking one reference) in a texture word; a texture of this file that
    //! the word held is released first. Null stores 0.
    void setTexture(u32& word, video::ITexture* texture);
    //! Drops every texture the file's images hold; with the manager's auto-unload switch on, a
    //! texture that only the driver's cache still holds is removed from the driver.
    void releaseTextures();

private:
    void releaseTexture(u32 index);

    io::IReadFile* m_readFile;
    core::stringc m_path;
    res::File m_file;
    core::array<video::ITexture*> m_textures;
};

} // namespace collada
} // namespace irr

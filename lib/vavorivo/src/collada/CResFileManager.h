// The process-wide cache of loaded binary scene files: one CResFile per absolute path, processed
// once after loading (version check, index words, textures) and kept until unloaded.
#pragma once

#include "CoreMap.h"
#include "CoreString.h"
#include "IReferenceCounted.h"

namespace irr
{
class VavorivoDevice;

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
class CResFile;
struct SCollada;

class CResFileManager : public IReferenceCounted
{
public:
    //! Called with a file's name and root record; kept for callers, never called.
    typedef void (*LoadCallback)(const c8* name, SCollada* root);

    //! The one manager; set by the constructor.
    static CResFileManager* s_Inst;

    //! The device is not referenced; its file system and video driver are used while loading.
    explicit CResFileManager(VavorivoDevice* device);
    ~CResFileManager() override;

    //! The cached file for the absolute path of the file's name, or, with load, the file loaded
    //! (in place when asked and possible) and processed with the read file as the source of
    //! external resources. A file that is refused is not kept; null then. No reference is added.
    CResFile* get(io::IReadFile* file, bool load, bool inPlace);
    //! Null when second is true; otherwise get(file, true, inPlace).
    CResFile* load(io::IReadFile* file, bool second, LoadCallback callback, bool inPlace);
    //! The cached file for the absolute path of name, or, with load, the file opened through the
    //! file system, loaded by copy and processed. Null when it cannot be opened or is refused.
    CResFile* get(const c8* name, bool load);
    //! get(name, load) with the working directory moved to the folder of the given file.
    CResFile* get(CResFile* file, const c8* name, bool load);

    //! 3 when the path is not cached; 2 when the file is used elsewhere and force is false; else the
    //! entry goes and the result is 1 when references remain, 0 when the file was deleted.
    s32 unload(const c8* name, bool force);

    //! Post-load processing: 0, or -1 when the file is refused (no root record, or another version
    //! while CColladaDatabase::VersionCheckBehavior is 1).
    s32 postLoadProcess(CResFile* file, io::IReadFile* source);
    //! Loads the textures of the file's images again (a file processed before).
    void updateExternalResources(CResFile* file, io::IReadFile* source);

    bool getAutoUnload() const { return m_autoUnload; }
    void setAutoUnload(bool on) { m_autoUnload = on; }
    VavorivoDevice* getDevice() const { return m_device; }
    u32 getFileCount() const { return m_cache.size(); }

private:
    CResFile* getByKey(const core::stringc& key, io::IReadFile* file, bool inPlace, io::IReadFile* source);
    s32 unloadKey(const core::stringc& key, bool force);
    //! The texture for a file name by the lookup order: the file's folder, the plain name, then
    //! the source file's external buffer. No reference is added.
    video::ITexture* findTexture(const core::stringc& folder, const c8* name, io::IReadFile* source);

    core::map<core::stringc, CResFile*> m_cache;
    VavorivoDevice* m_device;
    bool m_autoUnload;
};

} // namespace collada
} // namespace irr

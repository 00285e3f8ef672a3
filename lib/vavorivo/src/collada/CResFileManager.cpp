/*
 * Keeps one processed binary scene file per absolute path and serves them to callers. A miss with
 * loading asked goes through getByKey: the file is built, cached, then checked and processed by
 * postLoadProcess, and dropped from the cache again when refused. Processing links the index
 * words, sets animation kinds and loads every image's textures, searching beside the file, by
 * plain name, then in the source file's external buffers. Auto-unload is held off for the length
 * of each load and restored after. Unloading removes an entry only when nothing else references
 * the file, unless forced.
 */
#include "collada/CResFileManager.h"

#include "IFileSystem.h"
#include "IReadFile.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "VavorivoDevice.h"
#include "collada/CColladaDatabase.h"
#include "collada/CResFile.h"
#include "collada/ColladaRegistry.h"
#include "collada/ResIndexWords.h"

#include <cstring>

namespace irr
{
namespace collada
{

// Set by the constructor and cleared only by the manager it points at, so destroying an older
// manager leaves a newer one in place.
CResFileManager* CResFileManager::s_Inst = nullptr;

namespace
{
const c8* const ExpectedVersion = "0,0,0,324";

// Switches auto-unload off while a load runs, so temporary users never unload a file.
class AutoUnloadOff
{
public:
    explicit AutoUnloadOff(CResFileManager* manager) : m_manager(manager), m_saved(manager->getAutoUnload())
    {
        manager->setAutoUnload(false);
    }
    ~AutoUnloadOff() { m_manager->setAutoUnload(m_saved); }
    AutoUnloadOff(const AutoUnloadOff&) = delete;
    AutoUnloadOff& operator=(const AutoUnloadOff&) = delete;

private:
    CResFileManager* m_manager;
    bool m_saved;
};

// The version check; false refuses the file.
bool checkVersion(const CResFile& file, const SCollada& root)
{
    const c8* version = file.getFile().get(root.Version);
    if (version && std::strcmp(version, ExpectedVersion) == 0)
        return true;
    os::Printer::log("- Error - Collada binary version check failed -----", ELL_WARNING);
    os::Printer::log("- Expected versions : 0,0,0,324", ELL_WARNING);
    os::Printer::log(file.getPath().c_str(), ELL_WARNING);
    os::Printer::log(version ? version : "", ELL_WARNING);
    // With behaviour 1 the mismatch refuses the file; any other value logs the same report as a
    // warning and loads it anyway.
    const bool refuse = CColladaDatabase::VersionCheckBehavior == 1;
    const ELOG_LEVEL level = refuse ? ELL_ERROR : ELL_WARNING;
    os::Printer::log(
        refuse ? "- The file won't be loaded\t\t\t\t\t\t\t -" : "- The file will be loaded\t\t\t\t\t\t\t -", level);
    os::Printer::log("- see CColladaDatabase::setVersionCheckBehavior(...) -", level);
    os::Printer::log("------------------------------------------------------", level);
    return !refuse;
}
} // namespace

CResFileManager::CResFileManager(VavorivoDevice* device) : m_device(device), m_autoUnload(true)
{
    s_Inst = this;
}

CResFileManager::~CResFileManager()
{
    // The cache holds the first reference of each file and gives it up here; files others still
    // reference outlive the manager.
    for (auto it = m_cache.getIterator(); !it.atEnd(); ++it)
        it->getValue()->drop();
    m_cache.clear();
    if (s_Inst == this)
        s_Inst = nullptr;
}

CResFile* CResFileManager::get(io::IReadFile* file, bool load, bool inPlace)
{
    io::IFileSystem* fileSystem = m_device ? m_device->getFileSystem() : nullptr;
    if (!file || !fileSystem)
        return nullptr;
    // Keyed by absolute path, so one file reached through different relative names is cached once;
    // a hit is returned whether or not load is set.
    const core::stringc key = fileSystem->getAbsolutePath(core::stringc(file->getFileName()));
    if (auto* entry = m_cache.find(key))
        return entry->getValue();
    // The read file is also the source of external resources here, so textures embedded in it can
    // be found.
    return load ? getByKey(key, file, inPlace, file) : nullptr;
}

CResFile* CResFileManager::load(io::IReadFile* file, bool second, LoadCallback, bool inPlace)
{
    return second ? nullptr : get(file, true, inPlace);
}

CResFile* CResFileManager::get(const c8* name, bool load)
{
    io::IFileSystem* fileSystem = m_device ? m_device->getFileSystem() : nullptr;
    if (!name || !fileSystem)
        return nullptr;
    const core::stringc key = fileSystem->getAbsolutePath(core::stringc(name));
    if (auto* entry = m_cache.find(key))
        return entry->getValue();
    if (!load)
        return nullptr;

    io::IReadFile* file = fileSystem->createAndOpenFile(name);
    if (!file)
    {
        os::Printer::log("- Error - File not found   -", ELL_ERROR);
        os::Printer::log(name, ELL_ERROR);
        os::Printer::log("----------------------------", ELL_ERROR);
        return nullptr;
    }
    // Loaded by copy with no source: the image does not stay in this read file, so it can be
    // dropped right after.
    CResFile* result = getByKey(key, file, false, nullptr);
    file->drop();
    return result;
}

CResFile* CResFileManager::get(CResFile* file, const c8* name, bool load)
{
    io::IFileSystem* fileSystem = m_device ? m_device->getFileSystem() : nullptr;
    if (!file || !fileSystem)
        return nullptr;
    const core::stringc saved(fileSystem->getWorkingDirectory());
    // A relative name resolves beside the given file; the key is absolute, so it matches later
    // lookups from any folder.
    fileSystem->changeWorkingDirectoryTo(fileSystem->getFileDir(file->getPath()).c_str());
    CResFile* result = get(name, load);
    // Restored even when loading failed, as the nested get returns normally either way.
    fileSystem->changeWorkingDirectoryTo(saved.c_str());
    return result;
}

CResFile* CResFileManager::getByKey(const core::stringc& key, io::IReadFile* file, bool inPlace, io::IReadFile* source)
{
    AutoUnloadOff off(this);
    CResFile* loaded = new (MemHint(0)) CResFile(key.c_str(), file, inPlace);
    // Cached before processing, so the file carries the cache's reference while post-load runs.
    m_cache.set(key, loaded);
    // A refused file is never processed and does not stay cached.
    if (!loaded->isValid() || postLoadProcess(loaded, source) != 0)
    {
        // Not forced: an entry that something took during processing stays, and only the null
        // result tells the caller it was refused.
        unloadKey(key, false);
        return nullptr;
    }
    return loaded;
}

s32 CResFileManager::unload(const c8* name, bool force)
{
    io::IFileSystem* fileSystem = m_device ? m_device->getFileSystem() : nullptr;
    if (!name || !fileSystem)
        return 3;
    return unloadKey(fileSystem->getAbsolutePath(core::stringc(name)), force);
}

s32 CResFileManager::unloadKey(const core::stringc& key, bool force)
{
    auto* entry = m_cache.find(key);
    if (!entry)
        return 3;
    CResFile* file = entry->getValue();
    if (file->getReferenceCount() > 1 && !force)
        return 2;
    // Removed before the drop, so the cache never holds a deleted file; the result is 0 when that
    // drop was the last reference.
    m_cache.remove(key);
    return file->drop() ? 0 : 1;
}

s32 CResFileManager::postLoadProcess(CResFile* file, io::IReadFile* source)
{
    SCollada* root = file ? file->getRoot() : nullptr;
    if (!root)
    {
        if (file)
            os::Printer::log("Binary scene file has no root record", file->getPath().c_str(), ELL_ERROR);
        return -1;
    }
    // Held for the length of processing; an unforced unload in that time sees a second reference
    // and returns 2.
    file->grab();
    res::File& image = file->getFile();
    s32 result = 0;
    // The image was processed before, so it is not version-checked again: its words are linked
    // again and its textures reloaded.
    if (root->IsProcessed != 0)
    {
        linkIndexWords(image, *root, true);
        updateExternalResources(file, source);
    }
    else if (!checkVersion(*file, *root))
    {
        result = -1;
    }
    else
    {
        linkIndexWords(image, *root, false);
        for (SAnimation& animation : image.items(root->Animations))
            animation.Kind = registry::getAnimationKind(image, animation);
        updateExternalResources(file, source);
        root->IsProcessed = 1;
    }
    file->drop();
    return result;
}

void CResFileManager::updateExternalResources(CResFile* file, io::IReadFile* source)
{
    io::IFileSystem* fileSystem = m_device ? m_device->getFileSystem() : nullptr;
    SCollada* root = file ? file->getRoot() : nullptr;
    if (!root || !fileSystem)
        return;
    const core::stringc folder = fileSystem->getFileDir(file->getPath());
    const res::File& image = file->getFile();
    for (SImage& record : image.items(root->Images))
    {
        // Any value other than 1 counts as a still image, with a single texture word of its own.
        if (record.IsAnimated != 1)
        {
            const c8* name = image.get(record.FileName);
            file->setTexture(record.Texture, name ? findTexture(folder, name, source) : nullptr);
            continue;
        }
        // An image sequence: frame count from source 0, names in source 2, texture words in source 1.
        SImageAnimation* sequence = image.get(record.Sequence);
        const res::Span<SSource> sources = sequence ? image.items(sequence->Animation.Sources) : res::Span<SSource>{};
        // Sequences with fewer than three sources or no frames get no textures at all.
        if (sources.Size < 3 || sources[0].Elements.Count <= 0)
            continue;
        const u32 frames = u32(sources[0].Elements.Count);
        const res::String* names = image.getAs<res::String>(sources[2].Elements.Data, frames);
        u32* words = image.get(sources[1].Elements.Data, frames);
        // Stops at once when either array cannot be read for that many frames; with 4 frames,
        // names 0 to 3 fill words 0 to 3.
        for (u32 i = 0; names && words && i < frames; ++i)
        {
            const c8* name = image.get(names[i]);
            file->setTexture(words[i], name ? findTexture(folder, name, source) : nullptr);
        }
    }
}

video::ITexture* CResFileManager::findTexture(const core::stringc& folder, const c8* name, io::IReadFile* source)
{
    video::IVideoDriver* driver = m_device ? m_device->getVideoDriver() : nullptr;
    if (!driver)
        return nullptr;
    const core::stringc inFolder = folder + "/" + name;
    const ELOG_LEVEL level = os::Printer::getLogLevel();
    // Failed lookups are expected here, so the driver's messages below the error level are held
    // back and the old level restored after.
    os::Printer::setLogLevel(ELL_ERROR);
    video::ITexture* texture = driver->getTexture(inFolder);
    if (!texture)
        texture = driver->getTexture(name);
    os::Printer::setLogLevel(level);

    s32 size = 0;
    // The embedded buffer is only asked for when neither path gave a texture and there is a source
    // file.
    void* bytes = (!texture && source) ? source->getExternalBuffer(name, &size) : nullptr;
    if (bytes && size > 0)
    {
        // The memory file takes the path beside the model as its name; the final false leaves the
        // bytes owned by the source.
        io::IReadFile* memory = io::createMemoryReadFile(bytes, size, inFolder.c_str(), false);
        texture = driver->getTexture(memory);
        memory->drop();
    }
    // Neither beside the model, nor by its name, nor inside the model's file.
    io::IFileSystem* files = m_device->getFileSystem();
    // Only a texture absent from disk under both names and not embedded is reported; a file that
    // exists but fails to load is not.
    if (!texture && !bytes && files && !files->existFile(inFolder.c_str()) && !files->existFile(name))
        os::DamagedFile::reportMissing(name);
    return texture;
}

} // namespace collada
} // namespace irr

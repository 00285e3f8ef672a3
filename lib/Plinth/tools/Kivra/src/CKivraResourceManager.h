// The open resource packs the client's memory streams look records up in: two slots, searched
// first slot first.
#pragma once

namespace kivra
{

class CKivraResFile;
struct ResEntry;

class CKivraResourceManager
{
public:
    virtual ~CKivraResourceManager() {}

    //! Puts the pack in the first empty slot; nothing when it is held already or both are taken.
    void AddResFile(CKivraResFile* file);
    //! Empties the slot that holds the pack; any other pointer changes nothing.
    void RemoveResFile(CKivraResFile* file);
    //! Looks the record up in the first slot's pack, then the second's. On success entry is the
    //! table entry, file its pack and size its stored size; on failure entry is null, size 0 and
    //! file the last pack asked (or null).
    bool FindRecord(const char* name, const ResEntry** entry, CKivraResFile** file, int& size);

    //! The manager memory streams use: the open client's (set by CKivra from its first frame until
    //! it closes; tests set their own); null means records come from plain bundle files only.
    static CKivraResourceManager* Current();
    static void SetCurrent(CKivraResourceManager* manager);

private:
    CKivraResFile* m_files[2] = {nullptr, nullptr};
};

} // namespace kivra

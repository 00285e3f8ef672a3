/*
 * Holds up to two resource packs per manager and looks record names up in them, the first slot
 * before the second. One manager at a time is the process-wide current one, reached through
 * Current and SetCurrent. Packs are only pointed to: adding or removing one never opens, closes or
 * deletes it.
 */
#include "CKivraResourceManager.h"

#include "CKivraResFile.h"

namespace kivra
{

namespace
{
// Shared by every caller of Current; null until SetCurrent is called.
CKivraResourceManager* s_currentManager = nullptr;
}

void CKivraResourceManager::AddResFile(CKivraResFile* file)
{
    // Null and a pack already in either slot are refused, so one pack never fills both slots.
    if (!file || m_files[0] == file || m_files[1] == file)
        return;
    if (!m_files[0])
        m_files[0] = file;
    else if (!m_files[1])
        m_files[1] = file;
}

void CKivraResourceManager::RemoveResFile(CKivraResFile* file)
{
    if (!file)
        return;
    if (m_files[0] == file)
        m_files[0] = nullptr;
    else if (m_files[1] == file)
        m_files[1] = nullptr;
}

bool CKivraResourceManager::FindRecord(const char* name, const ResEntry** entry, CKivraResFile** file, int& size)
{
    *entry = nullptr;
    *file = nullptr;
    size = 0;
    // *file is set to each non-null pack before it is asked, so after a miss it names the last
    // pack searched; when both packs hold the name, the first slot wins.
    for (CKivraResFile* pack : m_files)
    {
        if (!pack)
            continue;
        *file = pack;
        if (const ResEntry* found = pack->FindRecord(name))
        {
            *entry = found;
            size = static_cast<int>(pack->GetRecordSize(found));
            return true;
        }
    }
    return false;
}

CKivraResourceManager* CKivraResourceManager::Current()
{
    return s_currentManager;
}

void CKivraResourceManager::SetCurrent(CKivraResourceManager* manager)
{
    s_currentManager = manager;
}

} // namespace kivra

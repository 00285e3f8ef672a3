/*
 * Holds the saved song list: it loads on construction, starts empty by default, and is stored as
 * one vector item under the name "playlist".
 */
#include "CMediaPlayerList.h"

#include "CStorageItemVector.h"

CMediaPlayerList::CMediaPlayerList()
{
    Load();
}

irr::core::string<char> CMediaPlayerList::GetFileName()
{
    return "playlist";
}

void CMediaPlayerList::SetInitialValues()
{
    m_songs.clear();
}

void CMediaPlayerList::InitializeStoreable()
{
    AddStorageItem(new CStorageItemVector<CSong>(&m_songs));
}

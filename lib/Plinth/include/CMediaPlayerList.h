// CMediaPlayerList: the user's saved playlist, kept in the file "playlist" of the Documents folder.
// Loaded when made (a first run writes an empty list); the game changes m_songs and calls Save().
#pragma once

#include "CSong.h"
#include "IStoreable.h"

#include <vector>

class CMediaPlayerList : public IStoreable
{
public:
    CMediaPlayerList();

    irr::core::string<char> GetFileName() override;
    void SetInitialValues() override;
    void InitializeStoreable() override;

    //! The songs in the order the game added them.
    std::vector<CSong> m_songs;
};

// Stand-in for the community client (see CKivra.h).
#include "CKivra.h"

// Shared by all instances and all false at start, so a trophy recorded by one instance shows in
// every other.
bool CKivra::s_trophies[CKivra::kTrophyCount] = {};

// A language index outside 0 to 5 becomes 0; the pointer arguments are ignored.
CKivra::CKivra(void*, void*, void*, int languageIndex, char*, bool canEnterLeaderboard)
    : m_languageIndex(languageIndex >= 0 && languageIndex <= 5 ? languageIndex : 0),
      m_canEnterLeaderboard(canEnterLeaderboard), m_inviteToPlay(false), m_orientation(0), m_touchX(0.0f),
      m_touchY(0.0f), m_touchDown(false), m_wasDown(false)
{
}

CKivra::~CKivra() {}

void CKivra::handleTouch(float x, float y, bool down)
{
    m_touchX = x;
    m_touchY = y;
    m_touchDown = down;
    // m_wasDown is only ever set here, never cleared, so it stays true once any touch has gone
    // down.
    if (down)
        m_wasDown = true;
}

void CKivra::NotifyTrophy(int index)
{
    if (index >= 0 && index < kTrophyCount)
        s_trophies[index] = true;
}

bool CKivra::IsTrophyRecorded(int index)
{
    return index >= 0 && index < kTrophyCount && s_trophies[index];
}

int CKivra::Update()
{
    // Returns 1 from the first update after a touch went down and came up, and on every later
    // update while no touch is down.
    return m_wasDown && !m_touchDown ? 1 : 0;
}

// The hidden debug cheats of the underwater view: eight-tap sequences over two regions at the
// right edge of the screen. Only builds with the tap cheats read the taps.
#include "GameStates/GSGame.h"

#include "TouchScreen/CControlManager.h"
#include "TouchScreen/CTouch.h"

#ifdef ANGLECREST_TAP_CHEATS
namespace
{
// Taps count only at the right edge: the upper region (y 0..100) and the lower one (y 220..320).
const int kEdgeX = 380;
const int kScreenW = 480;
const int kUpperBottom = 100;
const int kLowerTop = 220;
const int kScreenH = 320;
const int kSequenceLength = 8;
const int kMessageMs = 5000;

struct TapCheat
{
    //! 'U' a tap in the upper region, 'L' in the lower one.
    const char* taps;
    int GSGame::*counter;
    //! The toggle it flips; null for the instant win, which only asks.
    bool GSGame::*toggle;
    int message;
};

const TapCheat kTapCheats[] = {
    {"UUUULLLL", &GSGame::m_cheatTapsAttract, &GSGame::m_cheatAttract, 1},
    {"ULULULUL", &GSGame::m_cheatTapsSafeLine, &GSGame::m_safeLine, 0},
    {"LLUULLUU", &GSGame::m_cheatTapsTapFishing, &GSGame::m_cheatTapFishing, 2},
    {"UULLLLUU", &GSGame::m_cheatTapsWin, nullptr, 3},
};

// The region of a release at the edge, or 0 between and outside the regions.
char Region(int x, int y)
{
    if (x < kEdgeX || x > kScreenW)
        return 0;
    if (y >= 0 && y <= kUpperBottom)
        return 'U';
    if (y >= kLowerTop && y <= kScreenH)
        return 'L';
    return 0;
}
} // namespace
#endif

void GSGame::ResetCheats()
{
    m_cheatAttract = false;
    m_safeLine = false;
    m_cheatTapFishing = false;
    m_instantWin = false;
    m_cheatMessageTime = 0;
    m_cheatMessage = -1;
    // A counter of -1 continues no sequence: the first release after entering only sets it to 0.
    // The unbreakable line's counter keeps what it had.
    m_cheatTapsAttract = -1;
    m_cheatTapsTapFishing = -1;
    m_cheatTapsWin = -1;
}

void GSGame::UpdateCheats()
{
#ifdef ANGLECREST_TAP_CHEATS
    const CTouch* touch = CControlManager::GetInstance()->GetTouchWithId(0);
    if (!touch || !touch->m_released)
        return;
    const char region = Region(touch->m_pos.X, touch->m_pos.Y);
    for (const TapCheat& cheat : kTapCheats)
    {
        int& taps = this->*cheat.counter;
        if (!region || taps < 0 || taps >= kSequenceLength || cheat.taps[taps] != region)
        {
            taps = 0;
            continue;
        }
        if (++taps < kSequenceLength)
            continue;
        taps = 0;
        m_cheatMessageTime = kMessageMs;
        m_cheatMessage = cheat.message;
        if (cheat.toggle)
            this->*cheat.toggle = !(this->*cheat.toggle);
        else
            m_instantWin = true;
    }
#endif
}

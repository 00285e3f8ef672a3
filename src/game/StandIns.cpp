// STAND-INS: see StandIns.h.
#include "StandIns.h"

bool MenuServices::m_init = false;
bool GSGame::m_cheatEnable = false;
CharacterInfo CPlayer::m_characterInfo = Characters[0];

std::vector<std::string>& StandInCalls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}

namespace
{
void Record(const std::string& call)
{
    StandInCalls().push_back(call);
}
} // namespace

void MenuServices::Init(int& step)
{
    if (m_init)
        return;
    Record("MenuServices::Init " + std::to_string(step));
    if (++step >= kSteps)
        m_init = true;
}

void MenuServices::DeInit()
{
    Record("MenuServices::DeInit");
    m_init = false;
}

void CLevel::LoadLevel(int location, int spot)
{
    Record("CLevel::LoadLevel " + std::to_string(location) + " " + std::to_string(spot));
}

void GSGame::SetLocationAndSpot(int location, int spot)
{
    Record("GSGame::SetLocationAndSpot " + std::to_string(location) + " " + std::to_string(spot));
    m_location = location;
    m_spot = spot;
}

void GSGame::LoadLevel()
{
    Record("GSGame::LoadLevel");
    CLevel::GetInstance()->LoadLevel(m_location, m_spot);
}

bool GSGame::SpawnFish(int& area, int& index)
{
    const CLevel* level = CLevel::GetInstance();
    if (area < level->GetFishAreaCount() && index < level->GetFishCount(area))
    {
        Record("GSGame::SpawnFish " + std::to_string(area) + " " + std::to_string(index));
        ++m_spawned;
        ++index;
    }
    if (area < level->GetFishAreaCount() && index >= level->GetFishCount(area))
    {
        ++area;
        index = 0;
    }
    return area >= level->GetFishAreaCount();
}

void GSGame::SetSpritesNeeded(bool needed)
{
    Record(std::string("GSGame::SetSpritesNeeded ") + (needed ? "true" : "false"));
}

void GSGame::SetSoundsNeeded(bool needed)
{
    Record(std::string("GSGame::SetSoundsNeeded ") + (needed ? "true" : "false"));
}

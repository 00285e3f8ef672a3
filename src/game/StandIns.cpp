// STAND-INS: see StandIns.h.
#include "StandIns.h"

#include "Levels/CLevel.h"
#include "data/WorldTables.h"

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

void GSGame::SetLocationAndSpot(int location, int spot)
{
    Record("GSGame::SetLocationAndSpot " + std::to_string(location) + " " + std::to_string(spot));
    m_location = location;
    m_spot = spot;
}

void GSGame::LoadLevel()
{
    Record("GSGame::LoadLevel");
    CLevel::GetInstance()->Init(LevelDefinition[m_location].spots[m_spot].scene);
}

bool GSGame::SpawnFish(int& area, int& index)
{
    const CLevel* level = CLevel::GetInstance();
    const int areas = static_cast<int>(level->m_fishesAreas.size());
    const auto fishIn = [level](int a) { return static_cast<int>(level->m_fishesAreas[a]->GetFishInfos().size()); };
    if (area < areas && index < fishIn(area))
    {
        Record("GSGame::SpawnFish " + std::to_string(area) + " " + std::to_string(index));
        ++m_spawned;
        ++index;
    }
    if (area < areas && index >= fishIn(area))
    {
        ++area;
        index = 0;
    }
    return area >= areas;
}

void GSGame::SetSpritesNeeded(bool needed)
{
    Record(std::string("GSGame::SetSpritesNeeded ") + (needed ? "true" : "false"));
}

void GSGame::SetSoundsNeeded(bool needed)
{
    Record(std::string("GSGame::SetSoundsNeeded ") + (needed ? "true" : "false"));
}

/*
 * Every call reads the GSGame and CPlayer singletons afresh, so the results follow whichever
 * instances exist at that moment.
 */
#include "FishSurroundings.h"

#include "CPlayer.h"
#include "FishingLine.h"
#include "GameStates/GSGame.h"

namespace FishSurroundings
{

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

CPlayer* Angler()
{
    return CSingletonFast<CPlayer>::s_instance;
}

const FishingLine* Line()
{
    const CPlayer* player = Angler();
    return player ? player->m_fishingLine : nullptr;
}

bool LurePosition(irr::core::vector3df& out)
{
    const FishingLine* line = Line();
    if (!line)
        return false;
    // Copies the line's last point, FishingLine::kLure.
    out = line->m_points[FishingLine::kLure];
    return true;
}

} // namespace FishSurroundings

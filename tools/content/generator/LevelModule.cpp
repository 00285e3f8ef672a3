// The "levels" kind: per fishing spot its scenery models, its scene file in "data" and the
// waypoint files of its fish areas in "waypoints"; the buoy frames of each location; and the menu
// fish's waypoints. Ids are file names.
#include "LevelModels.h"
#include "LevelScenes.h"
#include "LevelSky.h"

namespace content
{

void WriteLevels(Context& context)
{
    const char* kind = "levels";
    for (const SpotLayout& spot : SpotLayouts())
    {
        for (const ModelFile& file : {MakeLevelShore(spot), MakeLevelBottom(spot), MakeLevelWater(spot),
                                      MakeLevelBuoy(spot)})
            AddModel(context, kind, file);
        AddLevelSky(context, kind, spot);
        if (context.selection.wantsItem(kind, SceneName(spot)))
            context.bundle.addToData(SceneName(spot), EncodeLevelScene(spot), true);
    }
    for (const FishArea& area : FishAreas())
    {
        const std::string name = WaypointName(SceneName(SpotLayouts().at(size_t(area.spot))), area.id);
        if (context.selection.wantsItem(kind, name))
            context.bundle.addToWaypoints(name, EncodeWaypoints(AreaWaypoints(area)));
    }
    if (context.selection.wantsItem(kind, "MainMenu.irr_0.wp"))
        context.bundle.addToWaypoints("MainMenu.irr_0.wp", EncodeWaypoints(MenuWaypoints()));
    for (int location = 0; location < 5; ++location)
        for (int frame = 0; frame < kBuoyFrameCount; ++frame)
            if (context.selection.wantsItem(kind, BuoyFrameName(location, frame)))
                AddPicture(context, BuoyFrameName(location, frame), BuoyFrame(location, frame));
}

} // namespace content

// The "menu" kind: the front end's lake scene, dock, water planes, map water and the water
// texture frames. Ids are file names.
#include "MenuModels.h"

namespace content
{

void WriteMenuModels(Context& context)
{
    for (const ModelFile& file : {MakeMenuScene(), MakeMenuDock(), MakeMenuWaterPlane(), MakeMenuWater()})
        AddModel(context, "menu", file);
    for (const ModelFile& file : MakeWaterMaps())
        AddModel(context, "menu", file);
    for (int frame = 0; frame < kWaterFrameCount; ++frame)
    {
        const std::string name = WaterFrameName(frame);
        if (context.selection.wantsItem("menu", name))
            AddPicture(context, name, WaterFrame(frame));
    }
}

} // namespace content

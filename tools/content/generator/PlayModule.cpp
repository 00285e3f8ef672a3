// The "play" kind: the boat, the aim marker, the wave and splash, the HUD's fish-direction arrows
// and the fifteen spot intros. Ids are file names.
#include "PlayModels.h"

namespace content
{

void WritePlayModels(Context& context)
{
    AddBoat(context, "play");
    for (const ModelFile& file : {MakeAimArrow(), MakeWave(), MakeSplash()})
        AddModel(context, "play", file);
    for (const ModelFile& file : MakeFishDirections())
        AddModel(context, "play", file);
    // The intros show no mesh and share one texture, written once.
    bool anyIntro = false;
    for (const SpotLayout& spot : SpotLayouts())
    {
        AddModel(context, "play", MakeIntro(spot), false);
        anyIntro = anyIntro || context.selection.wantsItem("play", spot.introFile);
    }
    if (anyIntro)
        AddPainting(context, IntroPainting());
}

} // namespace content

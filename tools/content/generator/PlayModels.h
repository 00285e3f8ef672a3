// The models the angler loads for a fishing trip besides the tackle: the boat above and below the
// water, the aim marker, the cast's wave and splash, the fish-direction arrows of the HUD and one
// intro fly-over per spot.
#pragma once

#include "ModelFiles.h"
#include "SpotLayout.h"

#include <vector>

namespace content
{

//! "yate_top.bdae": the deck side of the boat, bow along +x, its waterline at y = 0, rocking
//! gently on the looped clip 0. The dummies stand at the top of the model, so that their
//! positions are in the boat's own space.
ModelFile MakeBoatTop();
//! "yate_under.bdae": the hull under the water, with its own looped clip; its texture runs down
//! the hull by height (HullPicture).
ModelFile MakeBoatUnder();
//! "yate_under.png": the hull's colours from the topsides down to the keel.
Picture HullPicture();
//! Both boat models and their textures, when the kind's selection wants them.
void AddBoat(Context& context, const char* kind);
//! "arrow.bdae", "Wave.bdae", "waterSplash.bdae": each one mesh and one clip.
ModelFile MakeAimArrow();
ModelFile MakeWave();
ModelFile MakeSplash();
//! "fish_direction_top.bdae", "fish_direction_botton.bdae", "fish_direction_arrow.bdae": plain
//! meshes the HUD draws itself.
std::vector<ModelFile> MakeFishDirections();

//! The spot's intro scene: "Sun", "BoatEnd" and the animated "Boat", "Camera" and
//! "CameraTarget". Clip 0 is the fly-over; "Boat" hangs under a node kBoatEndHeight below the
//! top, so that it ends at "BoatEnd"'s own position and rotation while riding on the water.
ModelFile MakeIntro(const SpotLayout& spot);
//! The texture every intro file names (they show no mesh).
const models::Painting& IntroPainting();

//! Length of the intro fly-over in milliseconds.
constexpr int32_t kIntroLength = 9000;

} // namespace content

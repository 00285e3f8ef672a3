// Writes the game's sounds as IMA ADPCM files "sound/<name>.msadpcm".
#pragma once

#include <string>
#include <vector>

namespace content
{

//! Writes outDir/sound/<name>.msadpcm for the named sounds (all 136 when empty); false (with one
//! line on standard error) on an unknown name or a failed write.
bool WriteSounds(const std::string& outDir, const std::vector<std::string>& names = {});

} // namespace content

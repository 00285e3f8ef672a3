// The checks a run makes of its own output before it reports success. Each finding names the
// item at fault.
#pragma once

#include "Bundle.h"
#include "Selection.h"
#include "content/MissionScriptWriter.h"

#include <string>
#include <vector>

namespace content
{

//! Every finding of the checks (empty when the output is sound).
std::vector<std::string> CheckBundle(const Bundle& bundle, const Selection& selection);

// The parts, for their tests.
void CheckSprites(const Bundle& bundle, const Selection& selection, std::vector<std::string>& findings);
//! Every frame the game draws has one role in the frame-role table, and the sizes the screens
//! rely on hold.
void CheckFrameRoles(std::vector<std::string>& findings);
void CheckGlyphSets(std::vector<std::string>& findings);
//! The texts of the string packs present in the output folder: Latin texts draw with distinct
//! frames, Asian texts lie in their glyph sets.
void CheckTexts(const std::string& outDir, std::vector<std::string>& findings);
void CheckNames(const Bundle& bundle, const Selection& selection, std::vector<std::string>& findings);
//! The level scenes, their scenery and frames, fish areas and waypoints.
void CheckLevels(const Bundle& bundle, const Selection& selection, std::vector<std::string>& findings);
//! Every mission objective's species lives at the spot where its entry is played.
void CheckMissions(const std::vector<MissionRecordDesc>& table, std::vector<std::string>& findings);

//! The strings of a string pack; false when it cannot be read.
bool ReadStringPack(const std::string& path, std::vector<std::u16string>& strings);

} // namespace content

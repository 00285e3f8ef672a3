// The checks a run makes of its own output before it reports success. Each finding names the
// item at fault.
#pragma once

#include "Bundle.h"
#include "Selection.h"
#include "SpriteShapes.h"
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
//! rely on hold: frames laid at fixed points stay on the screen, and the box looks hold.
void CheckFrameRoles(std::vector<std::string>& findings);
//! A frame a screen lays with its top left corner at a fixed point.
struct PlacedFrame
{
    int sprite, frame, x, y;
    const char* what;
};
//! Why the frame runs off the 480 x 320 screen where it is laid; empty when it stays on it.
std::string PlacementFault(const PlacedFrame& placed);
//! The tip's and tutorial's box looks (sprites 145, 146): each is measured by its first frame,
//! which must be a box, and shows that frame on every step. frameAt gives a look's frames.
void CheckBoxLooks(std::vector<std::string>& findings, int (*frameAt)(int id, int anim, int step) = AnimFrame);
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

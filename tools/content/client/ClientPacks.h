// The community client's resource packs in the bundle: "kvr_font.pak" (its 14 fonts),
// "kvr_res.pak" (the sprites "menu" and "flag"), "kvr_str.pak" (its text tables in five
// languages) and "kvr_ad.pak" (the advertisement picture shown after login).
#pragma once

#include "Module.h"
#include "Picture.h"

#include "content/client/GtxWriter.h"

#include <string>

namespace content
{

//! The generator's module: writes the four packs as plain bundle files.
void WriteClientPacks(Context& context);

//! The pack files' bytes, for the module and the tests.
std::string ClientFontPack();
std::string ClientArtPack();
std::string ClientTextPack();
//! 17 zero header bytes, then the PNG; scratchPath as for Picture::encodePng.
std::string ClientAdPack(const std::string& scratchPath);

//! The generator's picture as ".gtx" pixels.
GtxPicture ToGtx(const Picture& picture);

//! The client's font sizes in pixels per em, "font1" first.
const int* ClientFontSizes();
//! The pixels each font's glyph cells hold beyond the glyph's advance, "font1" first: what the
//! client takes back with its character spacing.
const int* ClientFontTightening();
const int kClientFontCount = 14;
//! The characters of the client's glyph table: glyph g draws character ClientGlyphChar(g), 0 for
//! glyphs with nothing to draw.
const int kClientGlyphCount = 219;
unsigned int ClientGlyphChar(int glyph);

} // namespace content

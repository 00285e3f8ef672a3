// Game and trophy icons as the trophy and friends screens load them: kept in the Documents folder
// as "Game-%d.png" and "Trophy-%d.png" (ids are numbers, so the names are always plain), or
// decoded from the server's Base64 replies and then kept there.
#pragma once

namespace kivra
{
class CGLImage;
}

namespace kivra_icons
{

//! The icon file's picture ("Game-%d.png" or "Trophy-%d.png" of id), or null when there is none.
kivra::CGLImage* FromFile(const char* format, int id);
//! Decodes length Base64 characters of text into a picture and keeps the bytes as the icon file;
//! null when nothing decodes.
kivra::CGLImage* FromReply(const char* text, int length, const char* format, int id);
//! Replaces icon by picture when there is one; false for none.
bool Replace(kivra::CGLImage*& icon, kivra::CGLImage* picture);
//! The picture of a game icon reply "x|<picture in Base64>|y|<type>": it runs from the third
//! character for the length less the type and the five other characters. Null when that span is
//! negative or runs past the reply.
kivra::CGLImage* FromGameIconReply(const char* reply, int length, int gameId);

} // namespace kivra_icons

/*
 * Builds game and trophy icon pictures either from their files in the Documents folder or from the
 * server's Base64 replies. A decoded reply is kept as the file, so the next load reads it from the
 * folder. FromGameIconReply cuts the picture span out of a reply and hands it to FromReply, and
 * Replace swaps the result into a record's icon. File names go through the screens' local-file
 * functions, which lower-case them.
 */
#include "NEW_STYLE_Game/KivraIconFiles.h"

#include "CGLImage.h"
#include "KivraBase64.h"
#include "NEW_STYLE_Game/KivraState.h"
#include "QVApi.h"

#include <cstdio>
#include <cstring>

namespace kivra_icons
{
namespace
{

// Holds the formatted name; with these formats even the longest int, as in
// "Trophy--2147483648.png", takes 22 characters and fits the buffer.
struct IconFile
{
    IconFile(const char* format, int id) { std::snprintf(name, sizeof name, format, id); }
    char name[24];
};

//! A picture from bytes, or null for none.
kivra::CGLImage* pictureOf(unsigned char* bytes, int length)
{
    return bytes && length > 0 ? new kivra::CGLImage(reinterpret_cast<char*>(bytes), length) : nullptr;
}

} // namespace

kivra::CGLImage* FromFile(const char* format, int id)
{
    const IconFile file(format, id);
    char* data = nullptr;
    int length = 0;
    if (!KivraState::LoadFileFromLocal(file.name, data, length))
        return nullptr;
    kivra::CGLImage* picture = pictureOf(reinterpret_cast<unsigned char*>(data), length);
    // The loaded buffer is freed here once the picture has been made from it.
    delete[] data;
    return picture;
}

kivra::CGLImage* FromReply(const char* text, int length, const char* format, int id)
{
    unsigned char* bytes = nullptr;
    int size = 0;
    base64_decode(text, length, bytes, size);
    kivra::CGLImage* picture = pictureOf(bytes, size);
    // The bytes are kept as the icon file only when they made a picture.
    if (picture)
        KivraState::SaveFileToLocal(IconFile(format, id).name, reinterpret_cast<char*>(bytes), size);
    delete[] bytes;
    return picture;
}

bool Replace(kivra::CGLImage*& icon, kivra::CGLImage* picture)
{
    // A failed load leaves the old icon in place; only a new picture deletes it.
    if (!picture)
        return false;
    delete icon;
    icon = picture;
    return true;
}

kivra::CGLImage* FromGameIconReply(const char* reply, int length, int gameId)
{
    if (!reply || length <= 0)
        return nullptr;
    char type[10];
    kivra::getValue(reply, type, 3, '|');
    // For "x|abcd|y|png" (length 12, type "png") span is 12 - 5 - 3 = 4, and the picture runs from
    // reply + 2 over "abcd".
    const int span = length - 5 - static_cast<int>(std::strlen(type));
    if (span < 0 || 2 + span > length)
        return nullptr;
    return FromReply(reply + 2, span, "Game-%d.png", gameId);
}

} // namespace kivra_icons

// The client's platform services: device id, locale country, the status-bar orientation the client
// is drawn for, the activity indicator, links, the photo library for avatar pictures, and PNG / JPEG
// pictures as bytes and as textures. Everything else in the client is platform-neutral.
#pragma once

#include "IImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

//! Two-letter country of the locale ("US" without one).
extern char kvr_country[3];
//! 1 in the landscape orientation with the home button on the left (status-bar orientation 4).
extern unsigned char kvr_isLandscapeRight;
//! The status-bar orientation the application had when the client opened.
extern int kvr_originalOrientation;
//! Where the picked picture's PNG bytes and their length go, and who is told.
extern unsigned char** g_ppPicBuf;
extern int* g_piPicLength;
extern void (*g_EndCallBack)();
//! The client's window, which the photo library is shown over. The client's root sets it when it
//! opens; null until then.
extern void* g_kvrWindow;

//! Copies the per-install identifier into buffer (size bytes, always terminated).
void KvrGetUDID(char* buffer, size_t size = 64);
//! Sets kvr_country to "US", then to the locale's country when it has one.
void checkLocal();
//! True when the system's major version is above 2.
bool isFW3();

//! Remembers the status-bar orientation, sets 3. Called when the client opens.
void setStatusBarOrientation();
//! Sets the remembered orientation back. Called when the client closes.
void resetStatusBarOrientation();
//! Non-zero: landscape right (orientation 4); zero: orientation 3.
void kvrSetOrientation(int landscapeRight);

//! Shows the activity indicator over the view at (140, 220, 40, 40), the view taking no touches, or
//! removes it again.
void DisplayIndicator(void* view, bool show);
//! Opens the link outside the client: http and https links only, never through a shell. False when
//! refused (recorded either way).
bool KvrGoToLink(const char* url);
//! Changes nothing; returns count.
int changeIconBadgeNumber(int count);

//! Opens the photo library for an avatar picture: on a pick, *buffer receives new PNG bytes of the
//! picture at 64 x 64 (the caller frees them with delete[]), *length their count, and callback runs.
//! When the picker cannot be shown (no library, no window) the landscape status bar is restored.
//! The picker answers when the client's frame calls host::PhotoLibrary::answerPending(), which the
//! client's root does once per update.
void ShowPhotoLibrary(unsigned char** buffer, int* length, void (*callback)());
//! Closes the picker; with a picture (undecodable bytes count as none), stores it and calls back.
void EndPhotoLibrary(const std::vector<uint8_t>* picture);

//! Decodes PNG or JPEG bytes into a new square RGBA texture whose side (64 doubled until the picture
//! fits) both outputs receive; the picture lies premultiplied in the texture's last rows, top row
//! first. 0 when the bytes do not decode or the picture is over 2048 on a side.
unsigned GenTextureFromPNGBuf(char* data, int length, int& width, int& height);

class KivraUtil
{
public:
    //! Shows the picker over the window: false when the library is not available or the window is
    //! null. The game's view is hidden while it is open.
    static bool startPhotoLibraryPiker(void* window);
    static void imagePickerControllerDidCancel();
    static void imagePickerControllerDidFinishPickingImage(const std::vector<uint8_t>& picture);
    //! Whether the game's view is hidden (the picker is open); the client's root draws nothing
    //! meanwhile.
    static bool IsGameViewHidden();
    //! Whether a picker exists (kept between uses on systems before 3).
    static bool HasPicker();

    //! A new picture of the given size; the caller drops it.
    static irr::video::IImage* ResizeImage(irr::video::IImage* picture, int width, int height);
    //! The picture's PNG / JPEG (quality 0.8) bytes in a new buffer (delete[]) and their length.
    //! The JPEG form frees what *buffer holds first.
    static bool UIImageToPNGBuffer(irr::video::IImage* picture, unsigned char** buffer, int* length);
    static bool UIImageToJPEGBuffer(irr::video::IImage* picture, unsigned char** buffer, int* length);
};

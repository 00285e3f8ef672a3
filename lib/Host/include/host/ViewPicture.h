// The picture the player sees, made from the view's portrait pixels, and its PNG file.
//
// A landscape game keeps the portrait framebuffer and draws through a rotated projection, so the
// framebuffer holds the picture turned by a quarter. The turn follows the interface orientation,
// exactly as touches are turned into logical positions:
//   3 (landscape, home button on the right, the default): view position (x, y) shows at (y, 320 - x);
//   4 (landscape, home button on the left): view position (x, y) shows at (480 - y, x);
//   1 (portrait): unturned.
// For whole pixels of a W x H view, pixel (x, y) lands on (y, W - 1 - x) in orientation 3 and on
// (H - 1 - y, x) in orientation 4. View positions count from the top left corner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host
{

constexpr int kOrientationPortrait = 1;
constexpr int kOrientationLandscapeRight = 3;
constexpr int kOrientationLandscapeLeft = 4;

//! The turn above for a view of viewWidth x viewHeight points: where its points show in the picture
//! and the picture's size. Orientations other than 3 and 4 leave the view unturned.
struct PictureTurn
{
    int orientation = kOrientationPortrait;
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;

    bool landscape() const
    {
        return orientation == kOrientationLandscapeRight || orientation == kOrientationLandscapeLeft;
    }
    float pictureWidth() const { return landscape() ? viewHeight : viewWidth; }
    float pictureHeight() const { return landscape() ? viewWidth : viewHeight; }
    //! The picture point that view point (vx, vy) shows at.
    void viewToPicture(float vx, float vy, float& px, float& py) const;
    //! The view point shown at picture point (px, py): the inverse of viewToPicture.
    void pictureToView(float px, float py, float& vx, float& vy) const;
};

struct ViewPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; //!< width * height * 3 bytes, top row first

    //! Turns the view's pixels (RGBA, bottom row first as glReadPixels gives them, viewWidth x
    //! viewHeight) into the picture for the interface orientation. The view layer is opaque, so
    //! alpha is dropped. Fails (one line logged, *error filled) on an orientation other than 1, 3
    //! or 4, or on a pixel buffer whose size does not match.
    static bool fromViewPixels(const std::vector<uint8_t>& pixels, int viewWidth, int viewHeight, int orientation,
                               ViewPicture& picture, std::string* error = nullptr);

    //! Writes the picture as an 8-bit RGB PNG. The file is written under a temporary name and renamed
    //! over path only when complete, so a failed write leaves no partial file and keeps an older one.
    bool writePng(const std::string& path, std::string* error = nullptr) const;
};

} // namespace host

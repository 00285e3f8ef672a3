// A sprite of the client: rectangular modules cut from one ".gtx" picture, frames that place
// modules at offsets with mirroring and rotation, and animations, read from a ".bsprite" record.
// Screens draw art by frame number; a frame carries its own screen position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kivra
{
class CKivraGraphics;
class CKivraImage;
} // namespace kivra

class CKivraASprite
{
public:
    //! Transform flags of frame modules and draw calls.
    enum
    {
        FLAG_FLIP_X = 1,
        FLAG_FLIP_Y = 2,
        FLAG_ROT_90 = 4
    };

    //! Loads name + ".bsprite" and the picture pictureName (or name) + ".gtx"; flip turns the
    //! picture upside down. The third argument is not used.
    CKivraASprite(const char* name, const char* pictureName, int, bool flip);
    ~CKivraASprite();
    CKivraASprite(const CKivraASprite&) = delete;
    CKivraASprite& operator=(const CKivraASprite&) = delete;

    //! Drops the sprite's own picture and loads as the constructor does.
    void Load(const char* name, const char* pictureName, int, bool flip);
    //! Reads a ".bsprite" description from bytes; a damaged one leaves a sprite without modules or
    //! frames and is logged. False when damaged.
    bool LoadDescription(const uint8_t* data, int length);

    int GetModuleCount() const { return static_cast<int>(m_modulesX.size()); }
    int GetFrameCount() const { return static_cast<int>(m_frameModuleCount.size()); }
    //! The number of frame modules of frame f (0 outside the frames).
    int GetFrameModuleCount(int f) const
    {
        return f >= 0 && f < GetFrameCount() ? m_frameModuleCount[static_cast<size_t>(f)] : 0;
    }
    int GetModuleWidth(int m) const;
    //! The low 8 bits of the module's height.
    int GetModuleHeight(int m) const;
    //! The low 8 bits of the frame rectangle's width and height.
    int GetFrameWidth(int f) const;
    int GetFrameHeight(int f) const;
    int GetFrameModuleX(int f, int i) const;
    int GetFrameModuleY(int f, int i) const;
    int GetFrameModuleWidth(int f, int i) const;
    int GetFrameModuleHeight(int f, int i) const;

    void PaintModule(kivra::CKivraGraphics* g, int m, int x, int y, int flags);
    void PaintFModule(kivra::CKivraGraphics* g, int f, int i, int x, int y, int flags);
    //! The last two arguments are not used.
    void PaintFrame(kivra::CKivraGraphics* g, int f, int x, int y, int flags, int, int);

    kivra::CKivraImage* GetImage() const { return m_image; }
    bool HasImage() const { return m_hasImage; }

private:
    void clear();
    void loadImage(const char* key, bool flip);
    //! The frame-module entry of frame f's module i, or null outside the frame.
    const uint8_t* frameModule(int f, int i) const;
    int moduleIndex(const uint8_t* entry) const { return entry[0] + (entry[5] & 0xC0) * 4; }

    std::vector<int16_t> m_modulesX;
    std::vector<int16_t> m_modulesY;
    std::vector<uint16_t> m_modulesW;
    std::vector<uint16_t> m_modulesH;
    std::vector<uint8_t> m_frameModules; //!< raw 6-byte entries
    std::vector<uint8_t> m_frameModuleCount;
    std::vector<int16_t> m_frameModuleFirst;
    std::vector<int16_t> m_frameRects; //!< x, y, width, height per frame
    std::vector<uint8_t> m_frameExtra;
    std::vector<int16_t> m_animFrames; //!< frame, time, x, y, flags per entry
    std::vector<uint8_t> m_animCount;
    std::vector<int16_t> m_animFirst;
    int m_anchor = 0;

    kivra::CKivraImage* m_image = nullptr;    //!< the picture in use, possibly shared
    kivra::CKivraImage* m_ownImage = nullptr; //!< the picture this sprite keeps itself, or null
    bool m_hasImage = false;
};

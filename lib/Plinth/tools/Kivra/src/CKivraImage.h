// A picture the client draws: its texture and the sizes the drawing layer needs.
#pragma once

#include <cstdint>

namespace kivra
{

class CKivraImage
{
public:
    virtual ~CKivraImage() {}

    //! Stores the sizes and the size shift: log2(row size) in bits 0-3 and log2(height) in bits
    //! 4-7 when both are powers of two (each shift at most 15), else 255. The width takes no part.
    void SetSize(int width, int height, int rowSize);

    uint32_t m_textureFormat = 0; //!< the GL format the texture was made with (".gtx" only)
    uint8_t m_bitsPerPixel = 0;   //!< 4, 8, 16 or 32 (".gtx" only)
    uint8_t m_flag = 0;
    uint8_t m_sizeShift = 255;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    uint16_t m_rowSize = 0;
    uint32_t m_texture = 0; //!< the GL texture name
};

} // namespace kivra

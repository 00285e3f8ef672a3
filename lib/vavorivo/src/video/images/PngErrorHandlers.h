// libpng callbacks shared by the PNG loader and writer: errors are logged and jump back to the
// caller's setjmp point (png_jmpbuf); warnings go to the engine's log.
#pragma once

#include <png.h>

namespace irr
{
namespace video
{

//! Logs "PNG FATAL ERROR" with libpng's message, then jumps back; never returns.
void pngFatalError(png_structp png, png_const_charp message);

//! Logs "PNG WARNING" with libpng's message.
void pngWarning(png_structp png, png_const_charp message);

} // namespace video
} // namespace irr

/*
 * Logs libpng's errors and warnings; after logging, the error handler jumps back with png_longjmp
 * to the caller's png_jmpbuf point instead of returning.
 */
#include "video/images/PngErrorHandlers.h"

#include "OsServices.h"

namespace irr
{
namespace video
{

void pngFatalError(png_structp png, png_const_charp message)
{
    os::Printer::log("PNG FATAL ERROR", message, ELL_ERROR);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp message)
{
    os::Printer::log("PNG WARNING", message, ELL_WARNING);
}

} // namespace video
} // namespace irr

#include "video/images/JpegErrorManager.h"

#include "OsServices.h"

namespace irr
{
namespace video
{

namespace
{

// Logs libjpeg's formatted message (errors and the warnings it chooses to show).
void jpegOutputMessage(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    os::Printer::log("JPEG FATAL ERROR", text, ELL_ERROR);
}

// Replaces libjpeg's default exit: show the message, then jump back to the codec's caller.
void jpegErrorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    SJpegErrorManager* manager = reinterpret_cast<SJpegErrorManager*>(cinfo->err);
    std::longjmp(manager->setjmpBuffer, 1);
}

} // namespace

jpeg_error_mgr* initJpegErrorManager(SJpegErrorManager& manager)
{
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = jpegErrorExit;
    manager.pub.output_message = jpegOutputMessage;
    return &manager.pub;
}

} // namespace video
} // namespace irr

// libjpeg error handling shared by the JPEG loader and writer: errors are logged and jump back
// to the caller's setjmp point instead of ending the process.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace irr
{
namespace video
{

struct SJpegErrorManager
{
    //! libjpeg's standard manager; must stay the first member.
    jpeg_error_mgr pub;
    //! Where error_exit returns to.
    std::jmp_buf setjmpBuffer;
};

//! Sets up the standard manager with the logging message output and the jumping error exit,
//! and returns what the codec's err field takes.
jpeg_error_mgr* initJpegErrorManager(SJpegErrorManager& manager);

} // namespace video
} // namespace irr

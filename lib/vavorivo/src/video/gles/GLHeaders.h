// The OpenGL ES 1.1 API as the engine's GL code sees it: the core header and the extension
// constants. Extension entry points are not called directly; the host layer loads those it needs.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

// Looking a name up in a blank-separated extension list, as EGL and OpenGL ES report them.
#pragma once

namespace host
{

//! True when the blank-separated list contains name as a whole word. A null list, or an empty
//! name, has nothing.
bool hasExtension(const char* list, const char* name);

} // namespace host

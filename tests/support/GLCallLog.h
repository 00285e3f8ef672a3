// A record of the OpenGL ES calls a test program makes. A program that uses the record defines the GL
// entry points the driver uses; each one notes the call and passes it on to the GL library's own
// function.
#pragma once

#include <string>
#include <vector>

namespace gl_log
{

struct Call
{
    std::string name;
    //! The numeric arguments, in order; pointers are left out.
    std::vector<double> args;
};

//! Forgets the calls made so far.
void reset();

//! The calls since the last reset, in order.
const std::vector<Call>& calls();

//! How many calls of the named function were made since the last reset.
int count(const char* name);

//! The names of the calls since the last reset, in order, joined by blanks (for failure messages).
std::string names();

//! Makes GL_EXTENSIONS leave out the named extension until the next call (empty: nothing left out).
void hideExtension(const std::string& name);

} // namespace gl_log

#include "Module.h"

#include <stdexcept>

namespace content
{

const std::vector<Module>& Modules()
{
    static const std::vector<Module> modules = {
        {"sprites", "the art sprites' entries of \"spriteslib.bar\" and their pictures in \"data\"; ids 0-4, 51-150",
         true, WriteSprites},
        {"fonts", "the glyph sheets' entries of \"spriteslib.bar\" and their pictures in \"data\"; ids 5-50", true,
         WriteFonts},
        {"textures", "the 2D textures in \"data\" no model owns (splash, white, particles); ids are file names", true,
         WriteTextures},
        // Further content kinds are added here, one row each, in the order they should run. A kind
        // written by a function of the form bool Write...(const std::string& outDir) takes no ids:
        //   {"strings", "...", false, [](Context& c) { Require(WriteStringPacks(c.bundle.outDir()), "strings"); }},
    };
    return modules;
}

void Require(bool ok, const char* kind)
{
    if (!ok)
        throw std::runtime_error(std::string("the ") + kind + " module failed");
}

} // namespace content

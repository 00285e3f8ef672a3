// Loads the input as a bitmap font: with a first byte of 'x', the rest as an XML font description;
// otherwise the rest as a marker image. Then measures and draws a text with the loaded glyphs.
#include "IReadFile.h"
#include "IXMLReader.h"
#include "gui/CGUIEnvironment.h"
#include "gui/CGUIFont.h"
#include "io/CFileSystem.h"
#include "video/CNullDriver.h"

#include <cstdint>
#include <vector>

using namespace irr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // No file system: a description's textures are never read from disk.
    static video::IVideoDriver* driver = video::createNullDriver(nullptr, core::dimension2d<s32>(320, 480));
    std::vector<uint8_t> bytes(data + 1, data + size);
    io::IReadFile* file =
        io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), data[0] == 'x' ? "f.xml" : "f", false);
    gui::CGUIEnvironment* env = new gui::CGUIEnvironment(nullptr, driver, nullptr);
    gui::CGUIFont* font = new gui::CGUIFont(env, "fuzz");
    bool loaded = false;
    if (data[0] == 'x')
    {
        io::IXMLReader* xml = io::createIXMLReader(file);
        loaded = font->load(xml);
        xml->drop();
    }
    else
        loaded = font->load(file);
    if (loaded)
    {
        // Short texts only: hangs and widths of hostile descriptions may be huge.
        font->getDimension(L"Ab\r\nc");
        font->getCharacterFromPos(L"Ab", 3);
        font->draw(L"A b", core::rect<s32>(0, 0, 100, 20), video::SColor(0xFFFFFFFFu), true, true);
    }
    font->drop();
    env->drop();
    file->drop();
    return 0;
}

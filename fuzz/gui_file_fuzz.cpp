// Loads the input as a GUI file into an environment on a null driver, under the root and under a
// window, then draws the result and saves it again. Elements of every kind may be made, nested
// and given hostile attributes here.
#include "IGUIWindow.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "gui/CGUIEnvironment.h"
#include "host/Clock.h"
#include "io/CFileSystem.h"
#include "video/CNullDriver.h"

#include <cstdint>
#include <vector>

namespace
{
using namespace irr;

//! Takes whatever is written and forgets it.
class NullWriteFile : public io::IWriteFile
{
public:
    s32 write(const void*, u32 sizeToWrite) override
    {
        m_pos += static_cast<s32>(sizeToWrite);
        return static_cast<s32>(sizeToWrite);
    }
    bool seek(s32 finalPos, bool relativeMovement) override
    {
        m_pos = relativeMovement ? m_pos + finalPos : finalPos;
        return true;
    }
    s32 getPos() const override { return m_pos; }
    const c8* getFileName() const override { return "saved.xml"; }

private:
    s32 m_pos = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    host::Clock::useVirtual(10000000);
    io::IFileSystem* fs = io::createFileSystem();
    video::IVideoDriver* driver = video::createNullDriver(fs, core::dimension2d<s32>(480, 320));
    auto* env = new gui::CGUIEnvironment(fs, driver, nullptr);
    gui::IGUIWindow* holder = env->addWindow(core::rect<s32>(10, 10, 300, 200), false, L"holder");

    std::vector<uint8_t> bytes(data, data + size);
    for (gui::IGUIElement* parent : {static_cast<gui::IGUIElement*>(nullptr), static_cast<gui::IGUIElement*>(holder)})
    {
        io::IReadFile* file =
            fs->createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "fuzz.xml", false);
        env->loadGUI(file, parent);
        if (file)
            file->drop();
    }
    env->drawAll();

    auto* out = new NullWriteFile();
    env->saveGUI(out);
    out->drop();

    env->drop();
    driver->drop();
    fs->drop();
    host::Clock::useMonotonic();
    return 0;
}

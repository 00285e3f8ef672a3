/*
 * Builds the engine's GUI environment over the given file system, driver and OS operator.
 */
#include "os/DeviceRegistry.h"

#include "MemHint.h"
#include "gui/CGUIEnvironment.h"

namespace irr
{
namespace registry
{

gui::IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver, IOSOperator* op)
{
    return new (MemHint(0)) gui::CGUIEnvironment(fileSystem, driver, op);
}

} // namespace registry
} // namespace irr

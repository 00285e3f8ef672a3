#include "os/DeviceRegistry.h"

namespace irr
{
namespace registry
{

// Stand-in until the GUI toolkit exists: the device has no GUI environment.
gui::IGUIEnvironment* createGUIEnvironment(io::IFileSystem*, video::IVideoDriver*, IOSOperator*)
{
    return nullptr;
}

} // namespace registry
} // namespace irr

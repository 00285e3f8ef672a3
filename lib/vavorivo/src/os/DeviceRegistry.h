// Where the engine device gets the objects that later parts of the engine build: the GUI environment.
//
// Each function is the one place the work that builds the object fills in. Until then its body in
// DeviceRegistry.cpp is a stand-in that makes nothing (null), and the device goes on without the
// object: events skip the GUI.
#pragma once

namespace irr
{
class IOSOperator;

namespace gui
{
class IGUIEnvironment;
} // namespace gui

namespace io
{
class IFileSystem;
} // namespace io

namespace video
{
class IVideoDriver;
} // namespace video

namespace registry
{
//! The GUI root over these services (one reference for the caller), or null.
gui::IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver, IOSOperator* op);
} // namespace registry
} // namespace irr

// Where the engine device gets the objects that other parts of the engine build: the GUI environment.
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
//! A new GUI environment over these services (one reference for the caller).
gui::IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver, IOSOperator* op);
} // namespace registry
} // namespace irr

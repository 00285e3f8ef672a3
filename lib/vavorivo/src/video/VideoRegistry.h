// Registration points through which the driver base makes the parts that later work provides:
// its image loaders and writers, its mesh manipulator and its texture manager.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace scene
{
class IMeshManipulator;
}

namespace video
{
class CNullDriver;
class CTextureManager;
class IImageLoader;
class IImageWriter;

typedef IImageLoader* (*ImageLoaderFactory)();
typedef IImageWriter* (*ImageWriterFactory)();
typedef scene::IMeshManipulator* (*MeshManipulatorFactory)();
typedef CTextureManager* (*TextureManagerFactory)(CNullDriver* driver);

//! The built-in image loaders in the order a new driver asks them (BMP, JPG, TGA, PSD, PCX, PNG,
//! PPM), ended by a null entry. Each factory returns a new loader with one reference.
extern const ImageLoaderFactory g_builtInImageLoaders[];

//! The built-in image writers in the same order, ended by a null entry.
extern const ImageWriterFactory g_builtInImageWriters[];

//! Makes the mesh manipulator of a new driver; null leaves the driver without one.
extern MeshManipulatorFactory g_meshManipulatorFactory;

//! Makes the texture manager of a new driver (one reference for the driver).
extern TextureManagerFactory g_textureManagerFactory;

} // namespace video
} // namespace irr

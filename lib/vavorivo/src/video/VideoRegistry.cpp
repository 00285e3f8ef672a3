#include "video/VideoRegistry.h"

#include "IImageLoader.h"
#include "IImageWriter.h"
#include "scene/CMeshManipulator.h"
#include "video/CTextureManager.h"

namespace irr
{
namespace video
{

const ImageLoaderFactory g_builtInImageLoaders[] = {
    createImageLoaderBMP, createImageLoaderJPG, createImageLoaderTGA, createImageLoaderPSD,
    createImageLoaderPCX, createImageLoaderPNG, createImageLoaderPPM, nullptr};

const ImageWriterFactory g_builtInImageWriters[] = {
    createImageWriterBMP, createImageWriterJPG, createImageWriterTGA, createImageWriterPSD,
    createImageWriterPCX, createImageWriterPNG, createImageWriterPPM, nullptr};

MeshManipulatorFactory g_meshManipulatorFactory = &scene::createMeshManipulator;

// The engine factory's work may point this at its own create function.
TextureManagerFactory g_textureManagerFactory = &createTextureManager;

} // namespace video
} // namespace irr

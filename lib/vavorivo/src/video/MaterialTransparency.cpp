/*
 * Reports whether a material draws as transparent by asking the driver's renderer for its material
 * type; false without a driver or renderer.
 */
#include "IMaterialRenderer.h"
#include "IVideoDriver.h"
#include "SMaterial.h"

namespace irr
{
namespace video
{
bool isTransparentMaterial(IVideoDriver* driver, const SMaterial& material)
{
    const IMaterialRenderer* renderer =
        driver ? driver->getMaterialRenderer(static_cast<u32>(material.MaterialType)) : nullptr;
    return renderer && renderer->isTransparent();
}
} // namespace video
} // namespace irr

#include "Levels/ReflectionTarget.h"

#include "CVavorivo.h"
#include "Rendering/VertexPatch.h"

#include "IVideoDriver.h"
#include "Matrix4.h"
#include "SMaterial.h"

namespace level
{

void DrawReflectionTarget(irr::video::ITexture* target, VertexPatch* patch)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    driver->beginScene2D();
    {
        irr::video::SMaterial material;
        material.setTexture(0, target);
        material.setFlag(irr::video::E_MATERIAL_FLAG(irr::video::EMF2D_TEXTURE_ALPHA), true);
        material.setFlag(irr::video::EMF_ZWRITE_ENABLE, false);
        // The grid addresses the target as it lies, bottom row first, while the driver turns every
        // render target upright when it draws one: v runs back once more, so that each grid point
        // shows what was drawn there.
        irr::core::matrix4 bottomRowFirst;
        bottomRowFirst[5] = -1.0f;
        bottomRowFirst[9] = 1.0f;
        material.setTextureMatrix(0, bottomRowFirst);
        driver->set2DMaterial(material);
        if (patch)
            patch->Render();
    }
    driver->endScene2D();
}

} // namespace level

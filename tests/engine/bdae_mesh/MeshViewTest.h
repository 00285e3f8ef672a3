// The GL fixture of the binary scene pictures: one frame of a mesh node's first buffer, drawn with
// view pixels mapped 1:1 on black, and read back.
#pragma once

#include "collada/CColladaMeshSceneNode.h"
#include "support/GLTestContext.h"

namespace bdae_mesh_test
{

class MeshViewTest : public test_support::GLTestContext
{
protected:
    test_support::ViewPixels drawFirstBuffer(irr::scene::CColladaMeshSceneNode* node)
    {
        setPixelCamera();
        driver->beginScene();
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->clearBuffers(irr::video::ECBF_COLOR | irr::video::ECBF_DEPTH);
        node->render(reinterpret_cast<void*>(1));
        driver->endScene();
        return readView();
    }
};

} // namespace bdae_mesh_test

// The GL test fixture with a scene manager over the driver, for pictures of whole scenes.
#pragma once

#include "ISceneManager.h"
#include "support/GLTestContext.h"
#include "support/TempFolder.h"

#include <string>

namespace test_support
{
class GLSceneContext : public GLTestContext
{
protected:
    void SetUp() override;
    void TearDown() override;

    //! One frame of the scene on black, read back.
    ViewPixels drawFrame();

    //! A solid square texture of an ImageMagick colour name, loaded by the driver; null when
    //! ImageMagick fails.
    irr::video::ITexture* solidTexture(const std::string& colour, int size);

    //! Set before SetUp for a driver made with the stencil request.
    bool stencilBuffer = false;
    TempFolder folder;
    irr::io::IFileSystem* fileSystem = nullptr;
    irr::scene::ISceneManager* smgr = nullptr;
};
} // namespace test_support

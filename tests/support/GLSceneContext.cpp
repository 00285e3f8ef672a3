/*
 * Extends the GL fixture with a file system and a scene manager over its driver. Both are made
 * after the base SetUp and dropped before the base TearDown, so they never outlive the driver.
 * When stencilBuffer is set, the base driver is replaced by a stencil one before the scene manager
 * gets it.
 */
#include "support/GLSceneContext.h"

#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"

#include <cstdlib>

namespace test_support
{
using namespace irr;

void GLSceneContext::SetUp()
{
    GLTestContext::SetUp();
    if (stencilBuffer)
        makeDriver(true);
    fileSystem = io::createFileSystem();
    smgr = new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr);
}

void GLSceneContext::TearDown()
{
    smgr->drop();
    fileSystem->drop();
    GLTestContext::TearDown();
}

ViewPixels GLSceneContext::drawFrame()
{
    driver->setClearColor(video::SColor(255, 0, 0, 0));
    driver->beginScene();
    driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
    smgr->drawAll();
    driver->endScene();
    return readView();
}

video::ITexture* GLSceneContext::solidTexture(const std::string& colour, int size)
{
    const std::string path = folder.path(colour + ".png");
    const std::string side = std::to_string(size);
    // e.g. "red" and 4 give "convert -size 4x4 xc:red PNG32:<folder>/red.png", a 4×4 RGBA PNG in
    // the test folder.
    const std::string command = "convert -size " + side + "x" + side + " xc:" + colour + " PNG32:" + path;
    if (std::system(command.c_str()) != 0)
        return nullptr;
    return driver->getTexture(path.c_str());
}
} // namespace test_support

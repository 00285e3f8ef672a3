// The level's reflection target on the OpenGL ES driver: made only on devices with the
// render-target reflection, after which the view's own framebuffer and colour renderbuffer
// (object name 1) are bound again; released with the level.
#include "Levels/CLevel.h"
#include "Rendering/VertexPatch.h"

#include "ITexture.h"
#include "host/DeviceFacts.h"
#include "host/FramebufferOES.h"

#include "support/LevelGLContext.h"

#include <set>

namespace
{

class LevelRenderTargetTest : public test_support::LevelGLContext
{
protected:
    static GLint binding(GLenum which)
    {
        GLint name = -1;
        glGetIntegerv(which, &name);
        return name;
    }
};

TEST_F(LevelRenderTargetTest, TheTargetIsMadeOnlyWithItsFeatureAndTheViewBuffersAreBoundAgain)
{
    const host::FramebufferOES* oes = host::FramebufferOES::shared();
    ASSERT_NE(oes, nullptr);
    for (bool renderTarget : {true, false})
    {
        SCOPED_TRACE(renderTarget ? "with the feature" : "without it");
        features->features = renderTarget ? std::set<int>{0, 1, 3} : std::set<int>{0, 3};
        const irr::u32 textures = driver->getTextureCount();
        // Something else bound before, so that only the level's own binding can bring name 1 back.
        oes->bindRenderbuffer(GL_RENDERBUFFER_OES, 0);

        CLevel* level = CLevel::GetInstance();
        level->Init("no-such-spot.irr");
        EXPECT_EQ(level->m_reflectionTexture != nullptr, renderTarget);
        EXPECT_EQ(level->m_reflectionPatch != nullptr, renderTarget);
        if (renderTarget)
        {
            EXPECT_EQ(level->m_reflectionTexture->getSize(), irr::core::dimension2d<irr::s32>(512, 512));
            EXPECT_EQ(binding(GL_FRAMEBUFFER_BINDING_OES), 1);
            EXPECT_EQ(binding(GL_RENDERBUFFER_BINDING_OES), 1);
        }
        else
        {
            EXPECT_EQ(binding(GL_RENDERBUFFER_BINDING_OES), 0);
        }
        delete level;
        EXPECT_EQ(driver->getTextureCount(), textures) << "the target goes with the level";
        smgr->clear();
        oes->bindFramebuffer(GL_FRAMEBUFFER_OES, 1);
    }
}

} // namespace

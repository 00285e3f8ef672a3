// The binary scene fixture's null-driver device with the bundle's archive "data" mounted as the
// game mounts it (ignoring case and folders), loading models by plain name through the scene
// manager.
#pragma once

#include "tools/ContentTestSupport.h"

#include "ITimelineController.h"
#include "collada/CColladaMeshSceneNode.h"
#include "collada/CSkinnedMeshSceneNode.h"
#include "engine/bdae/SceneTestSupport.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace models_test
{
using namespace irr;

inline std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

class BundleSceneTest : public bdae_test::BinarySceneTest
{
protected:
    void SetUp() override
    {
        BinarySceneTest::SetUp();
        ASSERT_TRUE(fileSystem->addZipFileArchive(content_test::Bundle("data").c_str(), true, true));
    }

    void TearDown() override
    {
        for (scene::ISceneNode* root : m_roots)
            root->drop();
        BinarySceneTest::TearDown();
    }

    //! The model's scene, kept until the test ends; null when it does not load.
    scene::ISceneNode* load(const std::string& name)
    {
        scene::ISceneNode* root = smgr->loadColladaScene(name.c_str());
        if (root)
            m_roots.push_back(root);
        return root;
    }

    //! The timeline of the root's first animator, or null.
    static scene::ITimelineController* timeline(scene::ISceneNode* root)
    {
        if (!root || root->getAnimators().empty())
            return nullptr;
        return (*root->getAnimators().begin())->getTimelineCtrl();
    }

    //! Where the timeline stands inside its current clip.
    static s32 clipPosition(scene::ITimelineController* t) { return t->getCurrentTime() - t->getCurrentClipStart(); }

private:
    std::vector<scene::ISceneNode*> m_roots;
};

} // namespace models_test

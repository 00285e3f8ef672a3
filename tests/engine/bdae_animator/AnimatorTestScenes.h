// Scenes of one textured quad node "quad-node" (material "mat" over effect "fx") with animations,
// loaded through the scene entry point so that the root gets its animator, and an events recorder.
#pragma once

#include "engine/bdae_mesh/MeshSceneSupport.h"

#include "collada/ColladaRegistry.h"
#include "collada/animation/CAnimationTrack.h"
#include "collada/animation/CSceneNodeAnimator.h"

#include <string>
#include <vector>

namespace animator_test
{
using namespace irr;

inline content::BdaeAnimation animation(s32 type, const std::string& target, std::vector<s32> times,
                                        std::vector<f32> values)
{
    content::BdaeAnimation a;
    a.channelType = type;
    a.target = target;
    a.times = std::move(times);
    a.values = std::move(values);
    return a;
}

//! The quad scene with the node's UID set and the given animations.
inline content::BdaeScene quadScene(std::vector<content::BdaeAnimation> animations)
{
    content::BdaeScene scene = bdae_mesh_test::meshScene(bdae_mesh_test::quadMesh(), {0}, 0);
    scene.visualScenes[0].nodes[0].uid = "quad-node";
    scene.animations = std::move(animations);
    return scene;
}

//! Collects the events a callback receives.
struct EventLog
{
    static void record(const collada::STriggeredEvent& event, void* data)
    {
        static_cast<EventLog*>(data)->events.push_back({event.Name, event.Delay});
    }

    std::vector<std::pair<std::string, s32>> events;
};

class AnimatorSceneTest : public bdae_mesh_test::MeshSceneTest
{
protected:
    void TearDown() override
    {
        if (m_scene)
            m_scene->drop();
        bdae_mesh_test::MeshSceneTest::TearDown();
    }

    //! Builds the scene with its animator (kept until the test ends); its root.
    scene::ISceneNode* load(const content::BdaeScene& scene)
    {
        if (m_scene)
            m_scene->drop();
        m_scene = construct(write("anim" + std::to_string(++m_files) + ".bdae", scene),
                            &collada::CColladaDatabase::DefaultFactory);
        return m_scene;
    }

    //! The animator of the loaded scene's root, or null.
    collada::CSceneNodeAnimator* animator() const
    {
        if (!m_scene || m_scene->getAnimators().empty())
            return nullptr;
        return dynamic_cast<collada::CSceneNodeAnimator*>(*m_scene->getAnimators().begin());
    }

    scene::ISceneNode* root() const { return m_scene; }
    scene::ISceneNode* quadNode() const { return m_scene ? m_scene->getSceneNodeFromUID("quad-node") : nullptr; }

    //! The scene's material "mat".
    collada::CMaterial* material() const
    {
        auto* root = dynamic_cast<collada::IRootSceneNode*>(m_scene);
        if (!root)
            return nullptr;
        for (IReferenceCounted* entry : root->m_materials)
            if (auto* m = dynamic_cast<collada::CMaterial*>(entry))
                return m;
        return nullptr;
    }

private:
    scene::ISceneNode* m_scene = nullptr;
    int m_files = 0;
};

} // namespace animator_test

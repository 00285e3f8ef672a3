// The particle system node tests' fixture: a null-driver scene with the engine timer stopped (so
// that scene updates take no particle steps of their own) and an emitter of given particles.
#pragma once

#include "ICameraSceneNode.h"
#include "ParticleTestSupport.h"
#include "scene/nodes/CParticleSystemSceneNode.h"
#include "scene/particles/CParticleEmitterBase.h"
#include "support/NullDriverScene.h"

#include <vector>

namespace particle_test
{
//! Hands out the queued particles at its next call, their times taken relative to that call.
class QueueEmitter : public scene::CParticleEmitterBase<scene::IParticleEmitter>
{
public:
    QueueEmitter() : CParticleEmitterBase(settings(1, 1)) {}

    u32 emitt(u32 now, u32 /*timeSinceLastCall*/, scene::SParticle*& out) override
    {
        m_handed.swap(queue);
        queue.clear();
        for (scene::SParticle& p : m_handed)
        {
            p.birthTime += now;
            p.deathTime += now;
        }
        out = m_handed.data();
        return static_cast<u32>(m_handed.size());
    }

    std::vector<scene::SParticle> queue;

private:
    std::vector<scene::SParticle> m_handed;
};

class NodeTest : public SeededTest
{
protected:
    void SetUp() override
    {
        SeededTest::SetUp();
        os::Timer::stopTimer();
    }
    void TearDown() override
    {
        os::Timer::startTimer();
        SeededTest::TearDown();
    }

    //! A node without emitter in the scene, with a queue emitter set.
    scene::CParticleSystemSceneNode* addSystem(const core::vector3df& position = core::vector3df())
    {
        scene::CParticleSystemSceneNode* node = static_cast<scene::CParticleSystemSceneNode*>(
            smgr->addParticleSystemSceneNode(false, nullptr, -1, position));
        node->setEmitter(queueEmitter);
        return node;
    }

    //! Queues a particle at position that lives for life ms after the step that takes it.
    void queue(const core::vector3df& position, u32 life = 10000, video::SColor color = video::SColor(0xFFFFFFFF))
    {
        scene::SParticle p = particle(0, life);
        p.position = position;
        p.color = color;
        queueEmitter->queue.push_back(p);
    }

    //! One frame drawn with the scene's camera; the recorded draws.
    const std::vector<test_support::RecordingNullDriver::VertexDraw>& drawFrame()
    {
        scene.driver->vertexDraws.clear();
        smgr->getRootSceneNode()->OnAnimate(0);
        smgr->drawAll();
        return scene.driver->vertexDraws;
    }

    test_support::NullDriverScene scene;
    scene::ISceneManager* smgr = scene.smgr;
    QueueEmitter* queueEmitter = new QueueEmitter();

public:
    ~NodeTest() override { queueEmitter->drop(); }
};
} // namespace particle_test

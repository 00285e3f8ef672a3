// Stand-ins for the scene node tests.
#include "SceneTestDoubles.h"

#include "MemHint.h"

namespace scene_test
{
void RecordingDriver::setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat)
{
    calls.push_back("transform " + std::to_string(state));
    // Keeps each matrix in call order, parallel to the transform entries in calls.
    transforms.push_back(mat);
}

void RecordingDriver::setMaterial(const video::SMaterial& material)
{
    calls.push_back(std::string("material lighting=") + (material.getFlag(video::EMF_LIGHTING) ? "1" : "0"));
}

void RecordingDriver::draw3DLine(const core::vector3df& start, const core::vector3df& end, video::SColor color)
{
    calls.push_back("line");
    lines.push_back(core::line3df(start, end));
    // colours is shared by lines and boxes, so its order follows the interleaved draw calls rather
    // than either list alone.
    colours.push_back(color);
}

void RecordingDriver::draw3DBox(const core::aabbox3df& box, video::SColor color)
{
    calls.push_back("box");
    boxes.push_back(box);
    colours.push_back(color);
}

void RecordingDriver::addDynamicLight(const video::SLight& light)
{
    calls.push_back("light");
    lights.push_back(light);
}

void TestAnimator::animateNode(ISceneNode* node, u32 timeMs)
{
    ++animated;
    lastTime = timeMs;
    if (m_log)
        m_log->push_back(m_name);
    if (moves)
        node->setPosition(moveTo);
}

void TestAnimator::updateTime(u32 timeMs)
{
    ++timeUpdates;
    lastTime = timeMs;
}

ISceneNodeAnimator* TestAnimator::createClone()
{
    // A non-clonable animator yields nullptr, which the cloning test expects to be skipped; the
    // copy shares the same log and gets the name with an apostrophe appended.
    if (!clonable)
        return nullptr;
    TestAnimator* copy = new (MemHint(0)) TestAnimator(m_log, (m_name + "'").c_str());
    copy->moves = moves;
    copy->moveTo = moveTo;
    return copy;
}

bool TestAnimator::OnEvent(const SEvent& /*event*/)
{
    ++eventsSeen;
    // Every event is counted, but it is reported as handled only when usesEvents is set.
    return usesEvents;
}

void TestAnimator::onBind(ISceneNode* /*node*/)
{
    ++binds;
}

void TestAnimator::onUnbind(ISceneNode* /*node*/)
{
    ++unbinds;
}

ISceneNode* TestNode::clone()
{
    // Returns nullptr when clonable is false; otherwise copies the base members through
    // cloneMembers, then the box and materials that only this node kind holds.
    if (!clonable)
        return nullptr;
    TestNode* copy = new (MemHint(0)) TestNode();
    copy->cloneMembers(this);
    copy->box = box;
    copy->materials = materials;
    return copy;
}
} // namespace scene_test

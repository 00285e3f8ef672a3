/*
 * Plays a looping texture animation whose frames are files named after a base name. Init loads and
 * grabs each frame once, Start rewinds and loops the node's first animator, Update advances by
 * elapsed milliseconds, and GetCurrentFrame returns the frame to show. The destructor removes each
 * frame from the driver's cache and drops its reference.
 */
#include "Rendering/TextureAnimation.h"

#include "CVavorivo.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITexture.h"
#include "ITimelineController.h"
#include "IVideoDriver.h"

#include <string>

TextureAnimation::TextureAnimation()
    : m_frames(nullptr), m_elapsed(0), m_currentFrame(0), m_stopped(true), m_node(nullptr)
{
}

TextureAnimation::~TextureAnimation()
{
    if (m_frames)
    {
        // The driver's cache lets go of each frame first; the reference taken in Init keeps a frame
        // that another animation still shows alive.
        for (unsigned int i = 0; i < m_durations.size(); ++i)
        {
            irr::video::ITexture* frame = m_frames[i];
            if (!frame)
                continue;
            if (CVavorivo::s_driver)
                CVavorivo::s_driver->removeTexture(frame);
            frame->drop();
        }
    }
    delete[] m_frames;
    m_frames = nullptr;
}

void TextureAnimation::Init(const char* baseName, const irr::core::array<unsigned int>& durations,
                            irr::scene::ISceneNode* node)
{
    // Init works only once; a second call returns without change.
    if (!baseName || durations.empty() || m_frames)
        return;

    m_node = node;
    const unsigned int count = durations.size();
    // Zero-initialised, so a frame that fails to load stays null.
    m_frames = new irr::video::ITexture*[count]();

    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (driver)
        driver->setOption(irr::video::EDO_CREATE_MIP_MAPS, true);

    for (unsigned int i = 0; i < count; ++i)
    {
        std::string name(baseName);
        name += '_';
        // Indices below 10 get two digits. Example: base "wave", frame 3 loads "wave_03.png" and
        // frame 12 loads "wave_12.png".
        if (i < 10)
            name += '0';
        name += std::to_string(i);
        name += ".png";
        irr::video::ITexture* frame = driver ? driver->getTexture(name.c_str()) : nullptr;
        if (frame)
            frame->grab();
        m_frames[i] = frame;
        m_durations.push_back(durations[i]);
    }
}

void TextureAnimation::Start(unsigned int frame)
{
    m_elapsed = 0;
    // An out-of-range frame restarts at 0.
    m_currentFrame = frame < m_durations.size() ? frame : 0;
    m_stopped = false;

    if (!m_node || m_node->getAnimators().empty())
        return;
    irr::scene::ITimelineController* timeline = (*m_node->getAnimators().begin())->getTimelineCtrl();
    if (timeline)
        timeline->setLoop(true);
}

void TextureAnimation::Update(unsigned int dtMs)
{
    if (m_stopped || m_durations.empty())
        return;
    m_elapsed += dtMs;
    const unsigned int duration = m_durations[m_currentFrame];
    // Strictly greater, and at most one frame per call, with the excess carried over. Example:
    // durations {100, 50}, elapsed 90 and dt 30 give 120, then elapsed 20 on frame 1.
    if (m_elapsed > duration)
    {
        m_elapsed -= duration;
        m_currentFrame = (m_currentFrame + 1) % m_durations.size();
    }
}

irr::video::ITexture* TextureAnimation::GetCurrentFrame() const
{
    // Null before Init, or for a frame that did not load.
    return m_frames && m_currentFrame < m_durations.size() ? m_frames[m_currentFrame] : nullptr;
}

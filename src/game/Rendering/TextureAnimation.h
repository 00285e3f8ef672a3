// A flip-book of texture images: one texture per numbered image file, a duration per frame, and a
// current frame that advances with time and wraps. The owner puts the current frame on its material.
#pragma once

#include "CoreArray.h"
#include "BaseTypes.h"

namespace irr
{
namespace scene
{
class ISceneNode;
}
namespace video
{
class ITexture;
}
} // namespace irr

class TextureAnimation
{
public:
    TextureAnimation();
    ~TextureAnimation();
    TextureAnimation(const TextureAnimation&) = delete;
    TextureAnimation& operator=(const TextureAnimation&) = delete;

    //! Loads one frame per duration from "<baseName>_NN.png" (NN the frame index, two digits at
    //! least) through the video driver and binds the animation to the node. A null name or no
    //! durations leave the animation as it is; an animation loads once.
    void Init(const char* baseName, const irr::core::array<unsigned int>& durations, irr::scene::ISceneNode* node);

    //! Runs from the given frame (frame 0 when out of range); turns looping on for the node's first
    //! animator's timeline.
    void Start(unsigned int frame);

    //! Advances by dtMs milliseconds, at most one frame per call.
    void Update(unsigned int dtMs);

    //! The current frame's texture; null without frames or for a frame whose image was missing.
    irr::video::ITexture* GetCurrentFrame() const;

private:
    irr::core::array<unsigned int> m_durations;
    irr::video::ITexture** m_frames;
    unsigned int m_elapsed;
    unsigned int m_currentFrame;
    bool m_stopped;
    irr::scene::ISceneNode* m_node;
};

// A scene node that shows a wide-character text at its place in the scene.
#pragma once

#include "ISceneNode.h"
#include "SColor.h"

namespace irr
{
namespace scene
{
//! An object that shows a text.
class IText
{
public:
    virtual ~IText() {}
    //! Copies the text; null gives the empty text.
    virtual void setText(const wchar_t* text) = 0;
    virtual void setTextColor(video::SColor color) = 0;
};

class ITextSceneNode : public IText, public ISceneNode
{
public:
    explicit ITextSceneNode(s32 id, const core::vector3df& position = core::vector3df(0, 0, 0))
        : ISceneNode(id, position)
    {
    }
};

} // namespace scene
} // namespace irr

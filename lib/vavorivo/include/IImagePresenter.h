// What a driver shows its finished frames through.
#pragma once

#include "BaseTypes.h"
#include "Rect.h"

namespace irr
{
namespace video
{
class IImage;

class IImagePresenter
{
public:
    virtual ~IImagePresenter() {}

    //! Shows the image in the window (null: the device's own); true when shown.
    virtual bool present(IImage* image, void* windowId = nullptr, core::rect<s32>* src = nullptr) = 0;
};

} // namespace video
} // namespace irr

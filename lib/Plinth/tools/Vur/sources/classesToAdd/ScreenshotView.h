// The image view of a cover page's screenshots: it takes touches, and a touch on it opens the
// game of the cover page whose covers were laid out last.
#pragma once

#include "host/ImageView.h"

class ScreenshotView : public host::ImageView
{
public:
    explicit ScreenshotView(const host::Rect& frame);
    ~ScreenshotView() override;

    bool handlesTouches() const override { return true; }
    void touchBegan(float x, float y) override;
};

// The OpenGL view's place in the view tree. The GL view lies beneath the tree; a page that shows
// what the GL view draws (the catalogue's cover flow) holds this transparent view where the GL view
// would sit, and may move it from page to page and put views into it. A touch that lands on its
// own area goes on to the GL view, as it would on the GL view itself; a view in it that handles
// touches keeps its own.
#pragma once

#include "host/View.h"

namespace host
{

class GLViewPlace : public View
{
public:
    explicit GLViewPlace(const Rect& frame = {}) : View(frame) {}

    const char* kind() const override { return "gl-view"; }
};

} // namespace host

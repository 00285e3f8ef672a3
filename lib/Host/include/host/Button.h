// A button: its normal-state picture at the picture's own size in the middle of its bounds (made
// smaller, in proportion, only when it does not fit), and actions sent when a touch that began on
// it ends inside it (touch-up-inside). The bounds may be larger than the picture: the whole of
// them takes the touch.
#pragma once

#include "host/View.h"

#include <functional>

namespace host
{

class Button : public View
{
public:
    using Action = std::function<void()>;
    explicit Button(const Rect& frame = {}) : View(frame) {}

    const char* kind() const override { return "button"; }
    const PicturePtr& image() const { return m_image; }
    void setImage(PicturePtr picture);
    void addTarget(Action action) { m_actions.push_back(std::move(action)); }
    //! Sends the actions, as a touch-up-inside does.
    void sendActions();
    bool isHeld() const { return m_held; }
    //! Where the picture is drawn, in the button's own points.
    Rect imageRect() const;

    bool handlesTouches() const override { return true; }
    void touchBegan(float x, float y) override;
    void touchEnded(float x, float y, bool cancelled) override;
    void drawContent(ViewRenderer& renderer) override;
    void dumpFields(JsonWriter& json) const override;

private:
    PicturePtr m_image;
    std::vector<Action> m_actions;
    bool m_held = false;
};

} // namespace host

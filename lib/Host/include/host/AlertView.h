// An alert drawn over the window, upright in the orientation the window presents its picture in
// (ViewRoot::bounds at its making): the screen dimmed, a box with the title, the message and one
// button per choice (side by side for two, else one under the other). It takes every touch while
// it is up; a tap on a button takes the alert away and tells the owner which button it was.
#pragma once

#include "host/Record.h"
#include "host/View.h"

#include <string>
#include <vector>

namespace host
{

class Label;

class AlertView : public View
{
public:
    AlertView(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              Record::AlertAnswer choose);

    const char* kind() const override { return "alert"; }
    //! The button's frame in the alert's coordinates (the whole screen); empty for no such button.
    Rect buttonFrame(int index) const;
    //! Takes the alert away and answers with the button, as the player's tap does.
    void choose(int index);

    //! Shows the alert on top of the view tree's window (an alert presenter).
    static void present(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                        Record::AlertAnswer choose);

    bool handlesTouches() const override { return true; }
    void touchEnded(float x, float y, bool cancelled) override;
    void drawContent(ViewRenderer& renderer) override;
    void dumpFields(JsonWriter& json) const override;

private:
    Rect m_box;
    std::vector<Rect> m_buttons;
    std::vector<std::string> m_buttonTitles;
    Record::AlertAnswer m_choose;
};

} // namespace host

// The contrast of every text a screen lays into a box, read from the screen's own pixels: in a
// probed frame, the view is read when a text is laid out (what the text is drawn on) and again
// when the next text is laid out or the frame ends. A text waits until a read finds its box drawn
// on (a screen may lay out several texts before it draws them), or the frame ends; the two reads are
// weighed as InkContrast does. A box that something later covered almost whole (a veil, a dialog)
// is not judged, nor a text drawn into another framebuffer than the view's.
#pragma once

#include "support/Luminance.h"
#include "TextLayoutObserver.h"

#include "host/PlatformEvents.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TextContrastProbe : public host::EventSource
{
public:
    //! A text that reads too faintly, once per text and box.
    struct Faint
    {
        std::string screen;
        std::string text;
        irr::core::rect<int> box;
        double ratio;
        double least;
    };

    //! The frame drawn next is probed; its texts are credited to the screen.
    void Arm(const std::string& screen);
    //! A text laid out, from the layout observer.
    void Laid(const TextLayout& layout);
    //! Called at the start of every frame: ends the probe of the frame drawn last.
    void poll(uint64_t nowMillis, host::PlatformEvents& queue) override;

    const std::map<std::pair<std::string, std::vector<int>>, Faint>& faint() const { return m_faint; }
    //! Texts judged so far.
    int judged() const { return m_judged; }

private:
    struct Pending
    {
        std::string screen;
        std::string text;
        irr::core::rect<int> box;
        int lineHeight;
        std::vector<uint8_t> before;
    };

    //! The view's pixels now, bottom row first; false when another framebuffer is bound.
    bool ReadView(std::vector<uint8_t>& pixels, bool viewOnly);
    //! Judges the waiting texts the view now shows drawn; the others wait on.
    void Settle(const std::vector<uint8_t>& now);
    //! Judges the text against the view now; false when nothing was drawn in its box yet.
    bool Judge(const Pending& text, const std::vector<uint8_t>& after);

    std::string m_screen;
    bool m_armed = false;
    bool m_drawing = false;
    std::vector<Pending> m_pending;
    std::map<std::pair<std::string, std::vector<int>>, Faint> m_faint;
    int m_judged = 0;
};

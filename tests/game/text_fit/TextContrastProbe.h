// The contrast of every text a screen draws, read from the screen's own pixels: in a probed frame,
// the view is read when a text is laid out into a box, or drawn without being laid out (what the
// text is drawn on), and again when the next text is laid out or drawn or the frame ends. A text
// waits until a read finds its box drawn on (a screen may lay out several texts before it draws
// them), or the frame ends; the two reads are weighed as InkContrast does (the contrast of the texts
// laid into boxes). At the frame's end every text drawn on the view is checked against what was
// weighed: a drawn text that no read found was dropped, and one that a later drawing covered is a
// fault unless a layer over much of the screen (the veil of an alert, a dialog over play, the pause
// menu) covered it. Texts drawn into another framebuffer than the view's are left alone.
#pragma once

#include "support/Luminance.h"
#include "TextDrawingObserver.h"
#include "TextLayoutObserver.h"

#include "host/PlatformEvents.h"

#include <cstdint>
#include <map>
#include <memory>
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

    //! A text drawn on the view that was dropped or covered, once per text and box.
    struct Unweighed
    {
        std::string screen;
        std::string text;
        irr::core::rect<int> box;
        //! Why: never found drawn on the view, or covered (with how much of the screen changed).
        std::string why;
    };

    using Key = std::pair<std::string, std::vector<int>>;

    //! The frame drawn next is probed; its texts are credited to the screen.
    void Arm(const std::string& screen);
    //! A text laid out, from the layout observer; weighed for its contrast unless told otherwise
    //! (the label of a disabled button).
    void Laid(const TextLayout& layout, bool weighContrast = true);
    //! A text drawn, from the drawing observer.
    void Drawn(const TextDrawing& drawing);
    //! Called at the start of every frame: ends the probe of the frame drawn last.
    void poll(uint64_t nowMillis, host::PlatformEvents& queue) override;

    const std::map<Key, Faint>& faint() const { return m_faint; }
    //! Texts drawn on the view and dropped, or covered by a drawing over a small part of the screen.
    const std::map<Key, Unweighed>& unweighed() const { return m_unweighed; }
    //! Texts laid into boxes judged so far.
    int judged() const { return m_judged; }
    //! Texts drawn on the view in the probed frames so far (a page's lines one by one), and those
    //! the checks account for: found drawn and standing, or covered by a layer over the screen.
    int drawn() const { return m_drawn; }
    int accounted() const { return m_accounted; }

private:
    using Picture = std::shared_ptr<const std::vector<uint8_t>>;

    enum class Outcome
    {
        Waiting,  //!< not found drawn yet
        Judged,   //!< weighed against what it is drawn on
        Layer,    //!< covered by a layer over much of the screen
        Covered,  //!< covered by a drawing over a small part of the screen
        NotDrawn, //!< the frame ended before a read found it drawn
    };

    //! A text of the probed frame, laid out or drawn.
    struct Text
    {
        std::string screen;
        std::string text;
        irr::core::rect<int> box;
        int lineHeight = 0;
        bool fromDrawing = false;
        bool weighContrast = true;
        Picture before;
        //! The read that judged it.
        Picture inked;
        Outcome outcome = Outcome::Waiting;
        //! How much of the screen changed under the drawing that covered it.
        double screenChange = 0;
    };

    //! A text drawn on the view in the probed frame.
    struct Drawing
    {
        std::string text;
        irr::core::rect<int> box;
    };

    //! The view's pixels now, bottom row first, with the driver's pending drawing done; null when
    //! another framebuffer is bound.
    Picture ReadView(bool viewOnly);
    //! Judges the waiting texts the view now shows drawn; the others wait on.
    void Settle(const Picture& now);
    //! Judges the text against the view now; leaves it waiting when nothing was drawn in its box yet.
    void Judge(Text& text, const Picture& now);
    //! Marks the texts judged in the frame that the finished frame no longer shows.
    void FindCovered(const Picture& final);
    //! Checks every text drawn in the frame against what its texts came to.
    void Account();
    //! The frame's waiting text the drawing belongs to: the same text (or the page holding the
    //! line) in a box the drawing meets; null when none (a text drawn again after a read found it
    //! is a drawing of its own).
    Text* Owner(const std::string& text, const irr::core::rect<int>& box);

    std::string m_screen;
    bool m_armed = false;
    bool m_drawing = false;
    std::vector<Text> m_texts;
    std::vector<Drawing> m_drawings;
    std::map<Key, Faint> m_faint;
    std::map<Key, Unweighed> m_unweighed;
    int m_judged = 0;
    int m_drawn = 0;
    int m_accounted = 0;
};

// The line across the middle of the screen along which the fight's notices fly, left to right: the
// fight's cry, the tension warning and the angler's two messages. One flies at a time, so that none
// runs into another: a notice that wants the line while another flies waits, its place kept, and the
// line goes round the waiting ones in turn. Each is drawn whole: its left edge follows its place on
// the way but stops at the screen's edges.
#pragma once

class NoticeLane
{
public:
    enum Notice
    {
        kFightCry,
        kTension,
        kMessage,
        kExtraMessage,
        kNoticeCount
    };
    static constexpr int kNone = -1;

    //! The notice that flies this frame, of those that want to (a mask of 1 << Notice): the one in
    //! flight while it still wants to, else the next one that waits after the last that flew; kNone
    //! when none waits or the line is held.
    int Pick(unsigned int wanting);
    //! The notice in flight has passed its end: the line is free for the next.
    void Landed();
    //! While held (another message shows in the middle of the screen), no notice flies and each keeps
    //! its place.
    void Hold(bool held);

    //! The left edge at which a text of that width, whose flight has it at left, is drawn whole on a
    //! screen of screenWidth: left stopped at both edges; a text wider than the screen is centred.
    static int OnScreen(int left, int width, int screenWidth);
    //! The same for a text drawn centred on centre.
    static int CentreOnScreen(int centre, int width, int screenWidth);

private:
    int m_flying = kNone;
    int m_last = kNoticeCount - 1;
    bool m_held = false;
};

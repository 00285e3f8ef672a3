// The alerts of the application's window: the host's alert view draws them over the game's (or the
// community client's) frames, upright in the window's orientation, and they wait for the player's
// tap, as the platform's own alerts do, for the view's whole life.
#pragma once

class WindowAlerts
{
public:
    //! From now on alerts are drawn over the window and answered by the player's tap. The view
    //! does this when it is made.
    static void Present();
    //! Nobody presents alerts any more, and the views over the window go (the view's end).
    static void Withdraw();
    //! Draws the views over the frame just drawn, when there are any.
    static void DrawOver();
};

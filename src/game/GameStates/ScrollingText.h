// A line of text too wide for its box that slides left until its end shows, rests, slides back,
// rests, and so on; shared by the pause menu's title ticker and the music list's marquee.
#pragma once

struct ScrollingText
{
    //! The resting x of the text, where it starts and turns back to the left.
    int startX;
    //! The right end of the room the text shows in: a text as wide as endX - startX or narrower
    //! stands still; a wider one, moving left, turns once its end has passed endX.
    int endX;
    //! How long the text rests at each end.
    unsigned int holdMs;

    //! One frame for a text `width` pixels wide as its font draws it: when the rest is over and the
    //! game is not interrupted, `x` moves a pixel in the current direction (`back` set: right);
    //! reaching either end turns it and stores the time.
    void Step(int width, int& x, bool& back, unsigned int& turnTime) const;
};

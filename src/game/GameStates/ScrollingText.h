// A line of text too wide for its box that slides left until its end shows, rests, slides back,
// rests, and so on; shared by the pause menu's title ticker and the music list's marquee.
#pragma once

struct ScrollingText
{
    //! The resting x of the text, where it starts and turns back to the left.
    int startX;
    //! Texts of up to this many characters stand still.
    int stillLength;
    //! Moving left, the text turns once x < endX - 12 * length.
    int endX;
    //! How long the text rests at each end.
    unsigned int holdMs;

    //! One frame: when the rest is over and the game is not interrupted, `x` moves a pixel in the
    //! current direction (`back` set: right); reaching either end turns it and stores the time.
    void Step(int length, int& x, bool& back, unsigned int& turnTime) const;
};

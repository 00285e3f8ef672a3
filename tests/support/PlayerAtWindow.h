// A player at the program's window on an X server: finds the window a process opened, clicks,
// drags at points of its landscape picture, types and presses keys with the X test extension's real
// mouse and keys, and reads back what the window shows.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

typedef struct _XDisplay Display;

namespace test_support
{

class PlayerAtWindow
{
public:
    //! Connects to the X server of $DISPLAY; connected() tells whether it could.
    PlayerAtWindow();
    ~PlayerAtWindow();
    PlayerAtWindow(const PlayerAtWindow&) = delete;
    PlayerAtWindow& operator=(const PlayerAtWindow&) = delete;

    bool connected() const { return m_display != nullptr; }
    //! Finds the top-level window of the process and gives it the keyboard; false when it has none.
    bool findWindowOf(pid_t pid);

    //! A click of the left button at a point of the 480 x 320 landscape picture: the pointer moves
    //! there, then press and release go out back to back, shorter than any frame.
    void click(int x, int y);
    //! Presses and releases the key of each character (lower-case letters and digits), then
    //! Return when asked.
    void type(const std::string& text, bool thenReturn);
    //! One press of a key (an X keysym), released at once.
    void pressKey(unsigned long keysym);
    //! Holds a key down or lets it go.
    void holdKey(unsigned long keysym, bool down);

    //! The left button pressed at, moved to and released at points of the landscape picture, for a
    //! drag of the finger.
    void buttonDown(double x, double y);
    void moveTo(double x, double y);
    void buttonUp();

    //! The window's pixels, 0xRRGGBB row by row; empty when they cannot be read.
    std::vector<uint32_t> picture();
    //! The window's size in pixels (0 x 0 without a window).
    void windowSize(int& width, int& height);
    //! The share of pixels that differ between two pictures of the window (1 when the sizes do).
    static double difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

private:
    void key(unsigned long keysym);
    //! Moves the pointer over a point of the picture; false without a window.
    bool pointAt(double x, double y);
    //! Gives the shown window the keyboard, as a window manager does on a press of the button in it
    //! (none runs on the test's X server), so that a window that lost it takes the player's keys.
    void giveKeyboard();

    ::Display* m_display = nullptr;
    unsigned long m_window = 0;
};

} // namespace test_support

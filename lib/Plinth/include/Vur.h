// The promotion catalogue as the game base and the view reach it: created over the window and the
// view, fed raw touches, painted in portrait once per frame until it reports that it closed.
//
// Stand-in until the catalogue is built: it draws nothing, always wants to be drawn, and closes
// after one tap (a touch that began and then ended). The work that builds the catalogue replaces
// this file pair.
#pragma once

//! One touch as the catalogue takes it, in raw view points.
struct Touch
{
    //! The platform's phase: 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled.
    int phase;
    float previousX;
    float previousY;
    float x;
    float y;
    int tapCount;
};

class Vur
{
public:
    Vur(void* application, void* window, void* view, int languageIndex);
    ~Vur();

    void handleTouch(Touch touch);

    //! Whether the catalogue must be drawn this frame.
    bool MustRender();

    //! Updates and draws one frame (portrait, 320 x 480); non-zero once the catalogue has closed.
    int PaintVur();

    int GetLanguageIndex() const { return m_languageIndex; }
    const Touch& GetLastTouch() const { return m_lastTouch; }
    int GetTouchCount() const { return m_touchCount; }

private:
    int m_languageIndex;
    Touch m_lastTouch;
    int m_touchCount;
    bool m_began;
    bool m_closed;
};

// The OpenGL view: owns the OpenGL ES context with the view's framebuffer (through the host
// display), runs one frame per tick of its timer, turns touches, accelerometer samples and device
// rotation into calls on the Device, and paints the promotion catalogue or the community client
// instead of the game while either is open.
#pragma once

namespace host
{
class ViewDisplay;
struct Acceleration;
struct Touch;
} // namespace host

class EAGLView
{
public:
    //! The view over the display; null when the display's context cannot be made current.
    static EAGLView* initWithDepthBuffer(host::ViewDisplay* display, bool depthBuffer, bool multiTouch,
                                         bool accelerometer);
    ~EAGLView();

    EAGLView(const EAGLView&) = delete;
    EAGLView& operator=(const EAGLView&) = delete;

    host::ViewDisplay* display() const { return m_display; }

    //! Ticks drawView every animationInterval seconds on the main run loop.
    void startAnimation();
    void stopAnimation();
    double animationInterval() const { return m_animationInterval; }
    //! Restarts a running timer so that the new interval applies.
    void setAnimationInterval(double seconds);

    //! One tick: follows the device orientation, then paints the catalogue, the client or a game
    //! frame, and presents it.
    void drawView();

    //! Applies an interface orientation (3 or 4; other values only reset the keyboard).
    void setOrientation(int orientation);

    //! One touch of the platform, in view points.
    void touchesChanged(const host::Touch& touch);
    void accelerometerDidAccelerate(const host::Acceleration& acceleration);
    //! The device's physical orientation changed (followed only while notifications are on).
    void deviceOrientationChanged(int orientation);
    //! Switches the device-orientation notifications on.
    void beginGeneratingDeviceOrientationNotifications() { m_orientationNotifications = true; }

    // Delegate of the hidden text field.
    bool textFieldShouldChange();
    void textFieldShouldReturn();

    //! Plays a movie file full screen; a relative path names a file of the bundle.
    void playVideo(const char* path);
    //! Stops a playing movie; nothing when none plays.
    void stopVideo();

private:
    EAGLView(host::ViewDisplay* display, bool multiTouch, bool accelerometer);

    host::ViewDisplay* m_display;
    bool m_animating;
    double m_animationInterval;
    bool m_textChanged;
    bool m_multiTouch;
    bool m_accelerometer;
    bool m_orientationNotifications;
    //! The device's physical orientation as last reported (0 unknown).
    int m_deviceOrientation;
};

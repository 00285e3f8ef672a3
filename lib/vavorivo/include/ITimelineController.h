// A time controller over a range: one clip of a clip library, or a free range, with looping, a speed
// scale, jumps and clip selection.
#pragma once

#include "ITimeController.h"

namespace irr
{
namespace scene
{
class ITimelineController;

//! Called when a range ends (once) or wraps (every time), with the controller and the data set
//! with the callback.
typedef void (*TimelineEndCallback)(ITimelineController* controller, void* data);

class ITimelineController : public ITimeController
{
public:
    ITimelineController() : m_endCallback(nullptr), m_endCallbackData(nullptr) {}

    //! Current time = timeMs; the next update only records the clock.
    virtual void jumpTo(s32 timeMs) { m_currentTime = timeMs; }

    //! Makes clip index current (its range becomes the controller's) and returns the clip's length
    //! in milliseconds.
    virtual s32 setClip(s32 index) = 0;

    //! Selects the clip of that name (ignoring case); its index, or -1 when there is none (nothing
    //! changes then).
    virtual s32 setClip(const c8* name) = 0;

    //! The index of the clip of that name (ignoring case), or -1.
    virtual s32 getClipIndex(const c8* name) const = 0;

    virtual s32 getClipCount() const = 0;
    virtual s32 getClipStart(s32 index) const = 0;
    virtual s32 getClipEnd(s32 index) const = 0;
    virtual s32 getClipLength(s32 index) const = 0;
    virtual s32 getCurrentClipStart() const = 0;
    virtual s32 getCurrentClipEnd() const = 0;
    virtual s32 getCurrentClipLength() const = 0;
    virtual s32 getCurrentClipIndex() const = 0;

    //! The name of clip index, or null.
    virtual const c8* getClipName(s32 index) const = 0;

    virtual void setLoop(bool /*loop*/) = 0;
    virtual bool getLoop() const { return false; }
    virtual void setScale(f32 /*scale*/) {}
    virtual f32 getScale() const { return 1.0f; }

    //! A free range (kept only without a clip library); rewinds to the range start.
    virtual void setRange(s32 start, s32 end) = 0;

    //! Sets the end callback and the data handed to it; a null callback removes it.
    void setEndCallback(TimelineEndCallback callback, void* data)
    {
        m_endCallback = callback;
        m_endCallbackData = data;
    }
    TimelineEndCallback getEndCallback() const { return m_endCallback; }
    void* getEndCallbackData() const { return m_endCallbackData; }

protected:
    TimelineEndCallback m_endCallback;
    void* m_endCallbackData;
};
} // namespace scene
} // namespace irr

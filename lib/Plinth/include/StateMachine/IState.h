// Base of every state kept on a StateMachine<T>: a named object with life-cycle hooks, per-frame
// update and render, and its own timing.
#pragma once

#include "GlobalServices.h"

#include <cstring>

template <class T> class IState
{
public:
    //! name is the concrete state's class name ("GSAbout"); longer texts are cut to 255 characters.
    explicit IState(const char* name = "")
        : m_subState(-1), m_creationTime(GetCurrentTimeMiliseconds()), m_enterTime(0), m_timeInState(0)
    {
        const size_t length = name ? strnlen(name, sizeof(m_name) - 1) : 0;
        if (length > 0)
            memcpy(m_name, name, length);
        m_name[length] = '\0';
    }

    virtual void OnSuspend(T* /*owner*/, unsigned int /*now*/) {}
    virtual void OnResume(T* /*owner*/, unsigned int /*now*/) {}

    //! Remembers when the state was entered; overrides that want the timing call this.
    virtual void OnEnter(T* /*owner*/, unsigned int now) { m_enterTime = now; }

    virtual void OnExit(T* /*owner*/) {}

    //! Adds up the time spent in the state; overrides that want the timing call this.
    virtual void Update(T* /*owner*/, unsigned int elapsedMs) { m_timeInState += elapsedMs; }

    virtual void UpdateInterrupted(T* /*owner*/, unsigned int /*elapsedMs*/) {}
    virtual void Render(T* owner) = 0;
    virtual ~IState() {}

    //! The state's class name; code identifies the current state by comparing it.
    char m_name[256];
    //! Free for the derived state's own phases; never read here.
    int m_subState;
    //! Framework time at construction.
    unsigned int m_creationTime;
    //! Time passed to the last OnEnter.
    unsigned int m_enterTime;
    //! Sum of the elapsed times passed to Update, in milliseconds.
    unsigned int m_timeInState;
};

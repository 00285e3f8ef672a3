// IReleaseable: base of the sound objects that are deleted later rather than at once. Release()
// hands the object to the release list; the per-frame release pass keeps serving it (Update) and
// deletes it as soon as it says it can go (a stream only once OpenAL has played out its queue).
#pragma once

#include "CoreArray.h"

class IReleaseable
{
public:
    IReleaseable() : m_released(false) {}
    virtual ~IReleaseable() {}

    virtual void Update() = 0;

    //! Queues the object for deletion; a second call does nothing. The object goes on working
    //! until the release pass deletes it.
    virtual void Release();

    //! Whether the object may be deleted now.
    virtual bool CanBeReleased() { return true; }

    //! The release pass, once per frame: updates every released object in release order and
    //! deletes those that can be released.
    static void Update2();

    //! Deletes every released object at once, whatever it answers (end of the process).
    static void DeleteAll();

    //! Objects released and not yet deleted, in release order; the list owns them.
    static irr::core::array<IReleaseable*> s_releaseables;

protected:
    bool m_released;
};

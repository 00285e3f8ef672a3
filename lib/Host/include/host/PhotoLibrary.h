// The photo library and its picker. There is no photo library here: a setting names the picture
// file the library holds (none: the library is not available) and whether the player picks it or
// cancels the picker. Like the platform's picker, it answers later: at the next frame, when the
// frame's owner calls answerPending(). Every step is recorded; tests read the record.
// Used from the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host
{

class PhotoLibrary
{
public:
    //! The picker's answer: picked with the picture file's bytes, or cancelled (picked false,
    //! bytes empty).
    using Answer = std::function<void(bool picked, const std::vector<uint8_t>& bytes)>;

    //! The picture file the library holds; empty: the library is not available (the default).
    static void setPicture(const std::string& path);
    //! Whether the shown picker picks the picture (true, the default) or is cancelled.
    static void setPicks(bool picks);

    //! Whether the library can be shown: a picture file is set.
    static bool isAvailable();

    //! Shows the picker; answer runs at the next answerPending(). False (nothing shown) when the
    //! library is not available. Showing it again while it is open replaces the answer.
    //! Recorded "shown".
    static bool show(Answer answer);
    static bool isShowing();

    //! Closes the open picker and calls its answer: recorded "picked <path>" with the file's bytes,
    //! or "cancelled" (also when the file cannot be read, recorded "unreadable <path>" first).
    //! Returns how many answers ran (0 or 1).
    static int answerPending();

    //! The record, oldest first.
    static std::vector<std::string> entries();

    //! Back to the defaults: no picture, picks, closed, empty record.
    static void reset();
};

} // namespace host

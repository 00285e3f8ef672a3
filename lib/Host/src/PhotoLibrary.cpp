/*
 * Runs a photo picker from shared state. setPicture names the file the picker would return, and
 * setPicks decides whether the user picks or cancels. show stores the answer callback, and
 * answerPending later delivers it once, reading the picture at that point. Each step is logged in
 * the record that entries returns.
 */
#include "host/PhotoLibrary.h"

#include <fstream>
#include <iterator>

namespace host
{

namespace
{
// Pictures larger than this are not read.
const std::streamoff kMaxPictureBytes = 64 * 1024 * 1024;

struct PickerState
{
    std::string picture;
    bool picks = true;
    bool showing = false;
    PhotoLibrary::Answer answer;
    std::vector<std::string> record;
};

PickerState& pickerState()
{
    static PickerState s;
    return s;
}

bool readPicture(const std::string& path, std::vector<uint8_t>& bytes)
{
    // Opened at the end so that tellg gives the file size; empty files and files over the limit
    // are refused.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxPictureBytes)
        return false;
    bytes.resize(size_t(size));
    in.seekg(0);
    return bool(in.read(reinterpret_cast<char*>(bytes.data()), size));
}
} // namespace

void PhotoLibrary::setPicture(const std::string& path)
{
    pickerState().picture = path;
}

void PhotoLibrary::setPicks(bool picks)
{
    pickerState().picks = picks;
}

bool PhotoLibrary::isAvailable()
{
    return !pickerState().picture.empty();
}

bool PhotoLibrary::show(Answer answer)
{
    PickerState& s = pickerState();
    if (!isAvailable())
        return false;
    s.showing = true;
    s.answer = std::move(answer);
    s.record.push_back("shown");
    return true;
}

bool PhotoLibrary::isShowing()
{
    return pickerState().showing;
}

int PhotoLibrary::answerPending()
{
    PickerState& s = pickerState();
    if (!s.showing)
        return 0;
    // The showing flag is cleared and the callback moved out before it runs, so the callback can
    // call show again without its new answer being lost.
    s.showing = false;
    Answer answer = std::move(s.answer);
    s.answer = nullptr;
    std::vector<uint8_t> bytes;
    bool picked = s.picks;
    if (picked && !readPicture(s.picture, bytes))
    {
        s.record.push_back("unreadable " + s.picture);
        picked = false;
        bytes.clear();
    }
    s.record.push_back(picked ? "picked " + s.picture : "cancelled");
    if (answer)
        answer(picked, bytes);
    // Returns 1 when an answer was delivered and 0 when the picker was not showing.
    return 1;
}

std::vector<std::string> PhotoLibrary::entries()
{
    return pickerState().record;
}

void PhotoLibrary::reset()
{
    pickerState() = PickerState();
}

} // namespace host

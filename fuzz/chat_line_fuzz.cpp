// Splits the input, as a line a chat room delivered, into its colour and its text: the colour is
// always one of the eight and the text is the line or a tail of it.
#include "NEW_STYLE_Game/KivraStateChat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    int color = -1;
    std::string text;
    KivraStateChat::ParseColorPrefix(line.c_str(), color, text);
    const std::string whole = line.c_str();
    if (color < 0 || color > 7 || text.size() > whole.size() ||
        whole.compare(whole.size() - text.size(), text.size(), text) != 0)
        std::abort();
    return 0;
}

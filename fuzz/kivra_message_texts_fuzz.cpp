// Reads the input as the texts the messages screen takes from the server: a message body searched
// for its web link (the link then copied out of it) and a list's time text written as a date in
// every language, into buffers of several sizes.
#include "NEW_STYLE_Game/KivraStateMessage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    int start = 0;
    int end = 0;
    KivraStateMessage::checkHttpLink(text.c_str(), start, end);
    const int length = static_cast<int>(std::strlen(text.c_str()));
    if (start >= 0 && !(start < end && end <= length))
        std::abort();
    if (start >= 0)
        static_cast<void>(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    for (int language = 0; language <= 6; ++language)
        for (int room : {1, 6, 20, 32})
        {
            char buffer[40];
            std::memset(buffer, 'x', sizeof buffer);
            KivraStateMessage::GetDateTimeStrByLang(text.c_str(), buffer, room, language);
            for (int i = room; i < static_cast<int>(sizeof buffer); ++i)
                if (buffer[i] != 'x')
                    std::abort();
        }
    return 0;
}

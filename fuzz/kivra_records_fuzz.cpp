// Reads the input as a trophy list reply and as Base64 text, as the client's screens take them
// from the server.
#include "KivraBase64.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "NEW_STYLE_Game/KivraStateTrophy.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int length = static_cast<int>(size > 1 << 20 ? 1 << 20 : size);
    const char* text = reinterpret_cast<const char*>(data);
    int count = 0;
    delete[] KivraStateTrophy::processTrophyList(text, length, count);
    unsigned char* decoded = nullptr;
    int decodedLength = 0;
    base64_decode(text, length, decoded, decodedLength);
    delete[] decoded;
    char* encoded = nullptr;
    base64_encode(data, length, encoded, decodedLength);
    delete[] encoded;
    return 0;
}

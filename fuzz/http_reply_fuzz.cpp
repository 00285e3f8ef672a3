// Runs the online kit's socket over the input as the server's reply, received in pieces (their size
// taken from the first byte, the kit from its top bit), until the reply ends.
#include "VantorSocket.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// Stands in for the network: name lookup, socket creation, connect, close and send all report
// success without doing anything, and each read is served from the input.
class ScriptedSocket : public VantorSocket
{
public:
    ScriptedSocket(VantorKit& kit, VantorSocketObserver* observer, const uint8_t* data, size_t size, size_t step)
        : VantorSocket(kit, "fuzz.test", 80, observer), m_data(data), m_size(size), m_step(step)
    {
    }

protected:
    bool GetHostByName(const char*, std::string& address) override
    {
        address = "127.0.0.1";
        return true;
    }
    int CreateSocket() override { return 1; }
    int Connect() override { return 1; }
    int CloseSocket() override { return 1; }
    void AbandonLookup() override {}
    long Send(const char*, long length) override { return length; }
    // The length is the smallest of what is left, the step and the caller's room; for example,
    // with 10 bytes left, step 4 and room 100, it copies 4 bytes. Once every byte is served it
    // returns 0, and m_at never passes m_size.
    long Recv(char* buffer, long size) override
    {
        size_t length = m_size - m_at < m_step ? m_size - m_at : m_step;
        if (length > static_cast<size_t>(size))
            length = static_cast<size_t>(size);
        std::memcpy(buffer, m_data + m_at, length);
        m_at += length;
        return static_cast<long>(length);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_step;
    size_t m_at = 0;
};

// Records the length handed over with the response, and -1 means none was delivered.
class Sink : public VantorSocketObserver
{
public:
    const char* GetRequestData() override { return "GET / HTTP/1.1\r\n\r\n"; }
    // This is the byte count of the request string above: 3 + 1 + 1 + 1 + 8 + 4 = 18.
    int GetRequestLength() override { return 18; }
    void SetResponseData(const char*, int length) override { delivered = length; }
    int delivered = -1;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    VantorKit& kit = data[0] & 0x80 ? VantorKit::Leaderboard() : VantorKit::Client();
    Sink sink;
    // The step is 1 to 64. For example, a first byte of 0x85 gives 133 % 64 + 1 = 6 bytes per
    // read, with the Leaderboard kit.
    ScriptedSocket socket(kit, &sink, data + 1, size - 1, 1 + data[0] % 64);
    socket.Start();
    // Capping the loop at size + 8 frames keeps a socket that never ends from spinning forever.
    for (size_t frame = 0; frame < size + 8 && socket.IsInProgress(); ++frame)
        socket.Run();
    // A socket still busy after the cap, or a delivered length larger than the input, counts as a
    // failure.
    if (socket.IsInProgress() || sink.delivered > static_cast<int>(size))
        __builtin_trap();
    return 0;
}

// Runs the online kit's reply readers over the input: the first byte picks the reader (the client
// kit's login, the leaderboard kit's login, the server configuration, or the "key: value" file
// reader), the rest is the reply or file text.
#include "VantorConfigFile.h"
#include "VantorLogin.h"
#include "VantorSereverConfig.h"
#include "host/Folders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
//! Reads every byte of what it is given, so that a reply pointer past its text is caught.
class TouchingObserver : public VantorObserver
{
public:
    void OnNetworkError() override {}
    void OnRequestTimeout(int) override {}
    void OnRequestSuccess(int, char* reply, int length) override
    {
        for (int i = 0; reply && i < length; ++i)
            m_sum += static_cast<unsigned char>(reply[i]);
    }
    void OnRequestFailure(int, int) override {}

private:
    unsigned m_sum = 0;
};

struct Readers
{
    Readers()
    {
        // The server configuration saves what it accepts: into a folder of its own.
        char folder[] = "/tmp/web_reply_fuzz.XXXXXX";
        if (mkdtemp(folder))
        {
            m_folder = folder;
            host::Folders::setDocuments(folder);
        }
        server = new VantorSereverConfig("1.0");
        leaderboard = new VantorLogin;
        server->RegisterObserver(&observer);
        leaderboard->RegisterObserver(&observer);
    }
    ~Readers()
    {
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }
    std::string m_folder;
    TouchingObserver observer;
    kivra::VantorLogin client;
    VantorSereverConfig* server = nullptr;
    VantorLogin* leaderboard = nullptr;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Readers readers;
    if (size == 0)
        return 0;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    switch (data[0] % 4)
    {
    case 0:
        readers.client.ParseReply(text, length);
        break;
    case 1:
        readers.leaderboard->ParseReply(text, length);
        break;
    case 2:
        VantorSereverConfig::Reset();
        readers.server->ParseReply(text, length);
        break;
    default:
        vantor::ParseConfigText(std::string(text, length));
        break;
    }
    return 0;
}

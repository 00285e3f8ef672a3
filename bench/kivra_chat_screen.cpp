// One frame of the community client's chat screen over a room of 200 messages, on the headless
// Mesa context: every glyph drawn on its own (and every message laid out again each frame) against
// the drawing layer's batching. Reports the process CPU time per frame (the driver's threads
// included) and, for the batched run, its ratio to the unbatched one ("x_unbatched").
#include "Chat/VantorChat.h"
#include "Chat/VantorChatRoom.h"
#include "CKivraGraphics.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateChat.h"
#include "host/Display.h"
#include "online/kivra_packs/ClientBundle.h"
#include "support/TempFolder.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

namespace
{

const int kMessages = 200;

//! The client open on a chat screen whose room holds kMessages lines, scrolled to the end.
class ChatFrame
{
public:
    ChatFrame()
    {
        m_display = host::Display::createHeadless();
        if (!m_display)
            return;
        for (const char* pack : {"kvr_font.pak", "kvr_res.pak", "kvr_str.pak"})
        {
            const std::string bytes = test_support::readBytes(std::string(ANGLECREST_BINARY_DIR "/bundle/") + pack);
            if (bytes.size() < 16)
                return;
            test_support::writeBytes(m_bundle.path(pack), bytes);
        }
        m_client = std::make_unique<CKivra>(nullptr, nullptr, nullptr, 0, nullptr, false);
        m_client->Update();
        kivra::VantorChatRoom* room = KivraState::m_gl_chat->CreateChatRoom("1-bob", "bob");
        KivraStateChat* chat = new KivraStateChat(m_client.get(), room);
        m_client->PushKivraState(chat);
        const std::string address = room->GetJid();
        chat->OnChatRoomConfigResult(address.c_str(), true);
        for (int i = 0; i < kMessages; ++i)
            chat->OnChatRoomMessage(address.c_str(), i % 3 ? "ann" : "carl",
                                    ("\\" + std::to_string(i % 8) + "\\line " + std::to_string(i) +
                                     " of the conversation, long enough to wrap onto a second row")
                                        .c_str());
    }
    bool ready() const { return m_client != nullptr; }
    void batch(bool on) { m_client->GetGraphics()->EnableBatch(on); }
    //! One frame of the client, finished on the GPU.
    void frame()
    {
        benchmark::DoNotOptimize(m_client->Update());
        glFinish();
    }
    //! Process CPU seconds per frame over rounds frames.
    double cpuPerFrame(int rounds)
    {
        const std::clock_t start = std::clock();
        for (int i = 0; i < rounds; ++i)
            frame();
        return double(std::clock() - start) / CLOCKS_PER_SEC / rounds;
    }

private:
    std::unique_ptr<host::Display> m_display;
    kivra_test::ClientBundle m_bundle;
    std::unique_ptr<CKivra> m_client;
};

void chatFrame(benchmark::State& state, bool batch)
{
    ChatFrame chat;
    if (!chat.ready())
    {
        state.SkipWithError("no headless display or the generated packs are missing (build the bundle)");
        return;
    }
    chat.batch(batch);
    const std::clock_t start = std::clock();
    for (auto _ : state)
        chat.frame();
    const double cpu = double(std::clock() - start) / CLOCKS_PER_SEC / double(state.iterations());
    state.counters["cpu_ms_per_frame"] = cpu * 1000.0;
    if (batch)
    {
        chat.batch(false);
        state.counters["x_unbatched"] = cpu / chat.cpuPerFrame(50);
    }
}

BENCHMARK_CAPTURE(chatFrame, per_glyph, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(chatFrame, batched, true)->Unit(benchmark::kMicrosecond);

} // namespace

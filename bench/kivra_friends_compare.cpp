// One frame of the community client's friends comparison at the client's limit of 4,096 trophies
// in a game, on the headless Mesa context: the games in common and one game's trophies, drawn
// after both players' lists and the game's list have come in (the replies are fed to the web
// components as if the service had sent them). Reports the process CPU time per frame.
#include "CKivraGraphics.h"
#include "KvrPaths.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraStateFriends.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "host/NetSettings.h"

#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{

const int kTrophies = 4096;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

//! A game's trophy list as the service sends it: ids first to first + count − 1, every step-th.
std::string trophyList(int first, int count, int step)
{
    std::string list;
    for (int i = 0; i < count; i += step)
        list += (list.empty() ? "" : "|") + std::to_string(first + i) + "^Trophy " + std::to_string(i) + "^won^" +
                std::to_string(10 + i % 40) + "^0";
    return list;
}

//! The client open on the friends screen's comparison with ann: one game in common whose 4,096
//! trophies the player and ann have each won half of.
class CompareFrame
{
public:
    CompareFrame()
    {
        m_display = host::Display::createHeadless();
        char folder[] = "/tmp/bench_friends_XXXXXX";
        if (!m_display || !mkdtemp(folder))
            return;
        m_folder = folder;
        for (const char* pack : {"kvr_font.pak", "kvr_res.pak", "kvr_str.pak"})
        {
            const std::string bytes = readFile(std::string(ANGLECREST_BUNDLE_DIR "/") + pack);
            if (bytes.size() < 16)
                return;
            writeFile(m_folder + "/" + pack, bytes);
        }
        // A service address where nothing answers; the components are never pumped, so the
        // requests stay pending and only the replies fed here arrive, each in place of the request
        // it answers.
        writeFile(m_folder + "/oconf.bar", "GGI:1000\nQVPHPVerNo:2\n");
        host::NetSettings::setReachability(host::NetSettings::Reachability::WiFi);
        host::NetSettings::setHost(host::NetSettings::kCommunityService, "http://127.0.0.1:9/svc/api.php");
        std::filesystem::create_directories(m_folder + "/Documents");
        host::Folders::setBundle(m_folder);
        host::Folders::setDocuments(m_folder + "/Documents");
        InitMacPathForKvr();
        m_client = std::make_unique<CKivra>(nullptr, nullptr, nullptr, 0, nullptr, false);
        m_client->Update();

        KivraState::m_gl_user->userName = "bob";
        KivraState::m_gl_user->SetUID("u7");
        KivraState::m_gl_userFriend->SetUID("u7");
        feed(KivraState::m_gl_userFriend, "f|61|r|s|x|1|y|x^ann^FR^3,0,0^40^1^Lake Cup^0^EN^^|");
        m_screen = new KivraStateFriends(m_client.get(), nullptr);
        m_client->PushKivraState(m_screen);
        m_screen->RegisterOnlineObject();
        m_screen->HandleEvent({1, kivra::EVENT_PRESS, 200, 83});
        m_screen->HandleEvent({0, kivra::EVENT_RELEASE, 200, 83});

        KivraState::m_gl_user->Cancel(); // the friend's picture
        m_screen->OnMenuItemClicked(KivraStateFriends::kCompareId);
        feed(KivraState::m_gl_user, "f|63|r|s|7^Lake Cup^5000");
        feed(KivraState::m_gl_user, "f|63|r|s|7^Lake Cup^6000");
        feed(KivraState::m_gl_user, "f|87|r|s|" + trophyList(1, kTrophies, 2));
        feed(KivraState::m_gl_user, "f|87|r|s|" + trophyList(2, kTrophies - 1, 2));
        feed(KivraState::m_gl_user, "f|86|r|s|" + trophyList(1, kTrophies, 1));
        feed(KivraState::m_gl_user, "f|90|r|s|");
        m_gamesReady = m_screen->GetSubState() == KivraStateFriends::SUB_GAMES;
    }
    ~CompareFrame()
    {
        m_client.reset();
        host::Folders::setBundle("");
        host::Folders::setDocuments("");
        host::NetSettings::reset();
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }
    bool gamesReady() const { return m_gamesReady; }
    //! Opens the game's trophies, scrolled to the middle of the list; true when they show.
    bool openTrophies()
    {
        m_screen->HandleEvent({1, kivra::EVENT_PRESS, 200, 179});
        m_screen->HandleEvent({0, kivra::EVENT_RELEASE, 200, 179});
        m_screen->ChangeOffset(kTrophies / 2 * 48, KivraStateFriends::LIST_TROPHIES);
        return m_screen->GetSubState() == KivraStateFriends::SUB_TROPHIES &&
               m_screen->GetScroll(KivraStateFriends::LIST_TROPHIES).count == kTrophies;
    }
    //! One frame of the screen's drawing, finished on the GPU.
    void frame()
    {
        kivra::CKivraGraphics* g = m_client->GetGraphics();
        g->BeginDraw2D(320, 480);
        g->ResetClip();
        m_screen->Paint();
        g->EndDraw2D();
        glFinish();
    }

private:
    //! The reply to the component's pending request, which it no longer waits for: a component
    //! sends one request at a time.
    template <class Component> static void feed(Component* component, const std::string& reply)
    {
        component->Cancel();
        component->ParseReply(reply.c_str(), reply.size());
    }

    std::unique_ptr<host::Display> m_display;
    std::string m_folder;
    std::unique_ptr<CKivra> m_client;
    KivraStateFriends* m_screen = nullptr;
    bool m_gamesReady = false;
};

void compareFrame(benchmark::State& state, bool trophies)
{
    CompareFrame compare;
    if (!compare.gamesReady() || (trophies && !compare.openTrophies()))
    {
        state.SkipWithError("no headless display, the generated packs are missing, or the comparison did not load");
        return;
    }
    const std::clock_t start = std::clock();
    for (auto _ : state)
        compare.frame();
    state.counters["cpu_ms_per_frame"] =
        double(std::clock() - start) / CLOCKS_PER_SEC / double(state.iterations()) * 1000.0;
}

BENCHMARK_CAPTURE(compareFrame, games_in_common, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(compareFrame, trophies_of_a_game, true)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace

// One start of the screen player, for the measurement in scripts/window-player.sh: the program on a
// private X server, played from its title through the lesson to the catch kept, then a free trip
// at the lesson's spot until a fish is kept. Prints a line per step, "<step> <passed 0|1>
// <seconds>", and exits 0 when every step passed.
//
//   window_player_run --program PATH --bundle DIR [--shots DIR] [--step-limit SECONDS]
#include "support/ScreenPlayer.h"
#include "support/ScreenPlayerSession.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    std::string program, bundle, shots;
    long limit = 180;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];
        if (option == "--program")
            program = argv[i + 1];
        else if (option == "--bundle")
            bundle = argv[i + 1];
        else if (option == "--shots")
            shots = argv[i + 1];
        else if (option == "--step-limit")
            limit = std::strtol(argv[i + 1], nullptr, 10);
    }
    if (program.empty() || bundle.empty() || limit <= 0)
    {
        std::fprintf(stderr, "usage: window_player_run --program PATH --bundle DIR [--shots DIR] "
                             "[--step-limit SECONDS]\n");
        return 2;
    }
    test_support::ScreenPlayerSession session;
    if (!session.start(program, bundle))
    {
        std::fprintf(stderr, "%s\n", session.why().c_str());
        return 2;
    }
    test_support::ScreenPlayer player(
        session.hands(), [&] { return session.program().running(); }, shots, std::chrono::seconds(limit));
    const bool passed = player.playLesson() && player.playFreeTrip();
    for (const auto& step : player.steps())
        std::printf("%s %d %.1f\n", step.name.c_str(), step.passed ? 1 : 0, step.seconds);
    return passed ? 0 : 1;
}

#include "ScriptWords.h"

#include "Actors/CPlayer.h"
#include "AnglecrestGame.h"

#include "GlobalServices.h"
#include "host/TiltGestures.h"

#include <cmath>
#include <cstring>

namespace
{
using Condition = host::ScriptVocabulary::Condition;
using Arguments = std::vector<std::string>;

CPlayer* Angler()
{
    return CSingletonFast<CPlayer>::s_instance;
}

// A condition without arguments from a test of the angler (false while there is none).
host::ScriptVocabulary::ConditionMaker AnglerFlag(bool (*test)(const CPlayer&))
{
    return [test](const Arguments& args, std::string& what)
    {
        if (!args.empty())
            return what = "takes no arguments", Condition();
        return Condition([test]() { return Angler() && test(*Angler()); });
    };
}

// Circles the reel, a step of 12 degrees a frame from the grab angle, until the condition holds;
// then lifts the finger. Fails after ten minutes.
class ReelUntil : public host::ScriptGesture
{
public:
    explicit ReelUntil(Condition until) : m_until(std::move(until)) {}

    Progress poll(uint64_t now, host::PlatformEvents& queue, std::string& failure) override
    {
        if (!m_started)
            m_started = true, m_start = now;
        const bool met = m_until();
        if (!met && now - m_start > kLongestMillis)
            return failure = "not met after 600 s of reeling", Progress::Failed;
        if (met && !m_down)
            return Progress::Done;
        host::PlatformEvent event;
        event.timeMillis = now;
        host::Touch& touch = event.touch;
        touch.phase = met ? host::TouchPhase::Ended : m_down ? host::TouchPhase::Moved : host::TouchPhase::Began;
        if (!met && m_down)
            m_degrees += 12.f;
        float cx = 0.f, cy = 0.f;
        CPlayer::GetReelCentre(cx, cy);
        const double a = m_degrees * 3.14159265358979323846 / 180.0;
        const float x = cx + kRadius * static_cast<float>(std::cos(a));
        const float y = cy - kRadius * static_cast<float>(std::sin(a));
        // Landscape (x, y) is portrait (320 - y, x).
        touch.x = 320.f - y;
        touch.y = x;
        touch.previousX = m_down ? m_lastX : touch.x;
        touch.previousY = m_down ? m_lastY : touch.y;
        m_lastX = touch.x;
        m_lastY = touch.y;
        queue.push(event);
        m_down = !met;
        return met ? Progress::Done : Progress::Running;
    }

private:
    static constexpr uint64_t kLongestMillis = 600000;
    static constexpr float kRadius = 60.f;
    Condition m_until;
    bool m_started = false;
    bool m_down = false;
    uint64_t m_start = 0;
    float m_degrees = 45.f;
    float m_lastX = 0.f, m_lastY = 0.f;
};

} // namespace

void RegisterScriptWords(host::ScriptVocabulary& vocabulary)
{
    vocabulary.addCondition("state",
                            [](const Arguments& args, std::string& what)
                            {
                                if (args.size() != 1)
                                    return what = "state takes a game state's name", Condition();
                                const std::string name = args[0];
                                return Condition(
                                    [name]()
                                    {
                                        const AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
                                        return game && name == game->TopName();
                                    });
                            });
    vocabulary.addCondition("angler",
                            [](const Arguments& args, std::string& what)
                            {
                                if (args.size() != 1)
                                    return what = "angler takes an angler state's name", Condition();
                                const std::string name = args[0];
                                return Condition([name]() { return Angler() && name == Angler()->TopName(); });
                            });
    vocabulary.addCondition("bite", AnglerFlag([](const CPlayer& p) { return p.m_hasBite; }));
    vocabulary.addCondition("hooked", AnglerFlag([](const CPlayer& p) { return p.m_isHooked; }));

    vocabulary.addGesture("cast",
                          [](const Arguments& args, std::string& what) -> std::unique_ptr<host::ScriptGesture>
                          {
                              if (!args.empty())
                                  return what = "cast takes no arguments", nullptr;
                              return std::make_unique<host::TimedEventsGesture>(host::TiltBackThenFlick(0, 600));
                          });
    vocabulary.addGesture("jerk",
                          [](const Arguments& args, std::string& what) -> std::unique_ptr<host::ScriptGesture>
                          {
                              if (!args.empty())
                                  return what = "jerk takes no arguments", nullptr;
                              return std::make_unique<host::TimedEventsGesture>(host::UpwardJerk(0));
                          });
    host::ScriptVocabulary* words = &vocabulary;
    vocabulary.addGesture("reel-until",
                          [words](const Arguments& args, std::string& what) -> std::unique_ptr<host::ScriptGesture>
                          {
                              Condition until = words->makeCondition(args, what);
                              if (!until)
                                  return nullptr;
                              return std::make_unique<ReelUntil>(std::move(until));
                          });

    vocabulary.setSeed([](uint32_t seed) { setRand(static_cast<int>(seed)); });
    vocabulary.setDescribe(
        []()
        {
            const AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
            return "game states: " + (game ? game->DescribeStack() : std::string("(no game)")) +
                   "\nangler states: " + (Angler() ? Angler()->DescribeStack() : std::string("(no angler)"));
        });
}

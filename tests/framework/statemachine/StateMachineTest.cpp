/*
 * Drives a StateMachine<Owner> through push, pop, set and destruction, and through changes made by
 * a state from inside its own Update. Each RecordingState appends every hook call, and its own
 * deletion, to one shared log. The fixture takes that log and starts a new one between steps, so
 * each step is compared alone. A virtual clock makes the times in the log exact. The death tests
 * check that an empty stack and null states stop at assertions.
 */
#include "StateMachine/StateMachine.h"

#include "host/Clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
struct Owner;

// Every hook call of every recording state, in order, as "<name>.<event>@<time>".
std::vector<std::string> g_log;

class RecordingState : public IState<Owner>
{
public:
    RecordingState(const char* name, Owner* expectedOwner) : IState<Owner>(name), m_expectedOwner(expectedOwner) {}
    // Logging deletion shows that the machine deletes popped states and when, relative to exit and
    // to the next enter or resume.
    ~RecordingState() override { g_log.push_back(std::string(m_name) + ".deleted"); }

    void OnSuspend(Owner* owner, unsigned int now) override { Record("suspend", owner, "@" + std::to_string(now)); }
    void OnResume(Owner* owner, unsigned int now) override { Record("resume", owner, "@" + std::to_string(now)); }
    void OnEnter(Owner* owner, unsigned int now) override
    {
        // Calls the base first so m_enterTime is still set; the push and pop test reads it on
        // state C.
        IState<Owner>::OnEnter(owner, now);
        Record("enter", owner, "@" + std::to_string(now));
    }
    void OnExit(Owner* owner) override { Record("exit", owner); }
    // Skips the base Update, so m_timeInState stays 0, as the timing test checks.
    void Update(Owner* owner, unsigned int) override
    {
        Record("update", owner);
        if (m_onUpdate)
            m_onUpdate(owner);
    }
    void Render(Owner*) override {}

    // Runs inside Update, to act on the machine from within a state.
    std::function<void(Owner*)> m_onUpdate;

private:
    // at is "@<time>" for the hooks that receive a time.
    void Record(const char* event, Owner* owner, const std::string& at = "")
    {
        std::string line = std::string(m_name) + "." + event;
        // Marks a mismatched owner inside the logged line, so any wrong pointer makes the log
        // comparison fail.
        if (owner != m_expectedOwner)
            line += "(wrong owner)";
        g_log.push_back(line + at);
    }

    Owner* m_expectedOwner;
};

struct Owner : StateMachine<Owner>
{
    // The owner pointer the machine passes to hooks; states from Make expect exactly this object.
    Owner() { m_owner = this; }
    size_t Depth() const { return m_stateStack.size(); }

    // Heap-allocated because the machine deletes states it pops, replaces or still holds when it
    // is destroyed.
    RecordingState* Make(const char* name) { return new RecordingState(name, this); }
};

// A state that keeps the base's timing behaviour.
struct PlainState : IState<Owner>
{
    PlainState() : IState<Owner>("PlainState") {}
    void Render(Owner*) override {}
};

class StateMachineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Virtual time starting at 2.5 s: the first reading fixes second 2, so "now" reads 500.
        host::Clock::useVirtual(2500000);
        GetCurrentTimeMiliseconds();
        g_log.clear();
    }
    // Restores the real clock so later tests do not run on virtual time.
    void TearDown() override { host::Clock::useMonotonic(); }

    // Milliseconds to microseconds: 10 ms advances the clock by 10000.
    static void Advance(unsigned int ms) { host::Clock::advanceMicros(ms * 1000ull); }

    // Takes the log so far and starts a new one.
    static std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        // Swapping leaves g_log empty for the next step.
        out.swap(g_log);
        return out;
    }
};

using Log = std::vector<std::string>;

TEST_F(StateMachineTest, PushPopAndSetCallTheHooksInOrderWithOwnerAndTime)
{
    Owner owner;
    // Every expected time below is this reading plus the milliseconds advanced since.
    const unsigned int t0 = GetCurrentTimeMiliseconds();

    owner.PushState(owner.Make("A"));
    EXPECT_EQ(Take(), (Log{"A.enter@" + std::to_string(t0)}));

    Advance(10);
    owner.PushState(owner.Make("B"));
    // The old top is suspended before the new state enters, both with the same time.
    EXPECT_EQ(Take(), (Log{"A.suspend@" + std::to_string(t0 + 10), "B.enter@" + std::to_string(t0 + 10)}));
    EXPECT_STREQ(owner.GetCurrentState()->m_name, "B");

    Advance(10);
    owner.PopState();
    // Order on pop: the top exits and is deleted before the state below resumes.
    EXPECT_EQ(Take(), (Log{"B.exit", "B.deleted", "A.resume@" + std::to_string(t0 + 20)}));
    EXPECT_STREQ(owner.GetCurrentState()->m_name, "A");

    // Set on a stack of A and B: both exit top down, nothing is resumed, C enters.
    owner.PushState(owner.Make("B"));
    Take();
    Advance(10);
    owner.SetState(owner.Make("C"));
    EXPECT_EQ(Take(), (Log{"B.exit", "B.deleted", "A.exit", "A.deleted", "C.enter@" + std::to_string(t0 + 30)}));
    EXPECT_EQ(owner.Depth(), 1u);
    EXPECT_EQ(owner.GetCurrentState()->m_enterTime, t0 + 30);

    // Popping the last state resumes nothing and leaves the stack empty.
    owner.PopState();
    EXPECT_EQ(Take(), (Log{"C.exit", "C.deleted"}));
    EXPECT_EQ(owner.Depth(), 0u);

    // A pop on an empty stack calls no hook and leaves the log empty.
    owner.PopState();
    EXPECT_TRUE(Take().empty());
}

TEST_F(StateMachineTest, DestructorExitsAndDeletesEveryStateFromTheTop)
{
    {
        Owner owner;
        owner.PushState(owner.Make("A"));
        owner.PushState(owner.Make("B"));
        Take();
    }
    // Destruction unwinds top down, exiting and deleting each state, and never resumes the lower
    // one.
    EXPECT_EQ(Take(), (Log{"B.exit", "B.deleted", "A.exit", "A.deleted"}));
}

TEST_F(StateMachineTest, PushInsideUpdateTakesEffectBeforeThePushReturns)
{
    Owner owner;
    RecordingState* a = owner.Make("A");
    a->m_onUpdate = [&](Owner* o)
    {
        o->PushState(o->Make("B"));
        g_log.push_back(std::string("after push, top is ") + o->GetCurrentState()->m_name);
    };
    owner.PushState(a);
    Take();

    // Calls Update directly, as a game loop would on the current state.
    owner.GetCurrentState()->Update(&owner, 16);
    const std::string now = std::to_string(GetCurrentTimeMiliseconds());
    // The log line written after the push shows B already on top, so suspend and enter ran inside
    // PushState.
    EXPECT_EQ(Take(), (Log{"A.update", "A.suspend@" + now, "B.enter@" + now, "after push, top is B"}));
}

TEST_F(StateMachineTest, PopOrSetInsideUpdateDeletesTheCallerBeforeReturning)
{
    struct Case
    {
        const char* name;
        bool useSet;
        Log expected;
    };
    const std::string at = "@" + std::to_string(GetCurrentTimeMiliseconds());
    const Case cases[] = {
        {"pop", false, {"B.update", "B.exit", "B.deleted", "A.resume" + at, "returned"}},
        {"set", true, {"B.update", "B.exit", "B.deleted", "A.exit", "A.deleted", "C.enter" + at, "returned"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Owner owner;
        owner.PushState(owner.Make("A"));
        RecordingState* b = owner.Make("B");
        // Copied out, so the stored lambda keeps no reference into the loop's case.
        const bool useSet = c.useSet;
        b->m_onUpdate = [useSet](Owner* o)
        {
            if (useSet)
                o->SetState(o->Make("C"));
            else
                o->PopState();
            g_log.push_back("returned");
        };
        owner.PushState(b);
        Take();

        // B's Update pops or replaces B; the log shows B deleted before "returned" is written by
        // B's own callback.
        owner.GetCurrentState()->Update(&owner, 16);
        EXPECT_EQ(Take(), c.expected);
        // Pop leaves A; set leaves only C.
        EXPECT_EQ(owner.Depth(), 1u);
        // Empties the stack and discards its log before the next case.
        owner.PopState();
        Take();
    }
}

TEST_F(StateMachineTest, StateTimingDefaults)
{
    const unsigned int created = GetCurrentTimeMiliseconds();
    PlainState plain;
    // Defaults: sub-state -1, creation time taken at construction, entry time and time in state 0.
    EXPECT_EQ(plain.m_subState, -1);
    EXPECT_EQ(plain.m_creationTime, created);
    EXPECT_EQ(plain.m_enterTime, 0u);
    EXPECT_EQ(plain.m_timeInState, 0u);
    EXPECT_STREQ(plain.m_name, "PlainState");

    // The base Update accumulates; an override that skips the base keeps 0.
    plain.Update(nullptr, 16);
    plain.Update(nullptr, 17);
    // The base Update adds each delta: 16 + 17 = 33.
    EXPECT_EQ(plain.m_timeInState, 33u);

    Owner owner;
    RecordingState overriding("R", &owner);
    overriding.Update(&owner, 16);
    EXPECT_EQ(overriding.m_timeInState, 0u);
    Take();
}

TEST_F(StateMachineTest, LongNamesAreCutTo255Characters)
{
    const std::string longName(400, 'x');
    Owner owner;
    RecordingState state(longName.c_str(), &owner);
    // A 400-character name keeps only its first 255 characters.
    EXPECT_EQ(std::string(state.m_name), longName.substr(0, 255));
    Take();
}

using StateMachineDeathTest = StateMachineTest;

TEST_F(StateMachineDeathTest, EmptyStackStopsAtTheAssertion)
{
    Owner owner;
    owner.PushState(owner.Make("A"));
    owner.PopState();
    // The death message must hold the failed condition, the function name and the class name.
    EXPECT_DEATH(owner.GetCurrentState(), "m_stateStack.size\\(\\) > 0.*GetCurrentState.*StateMachine");
}

TEST_F(StateMachineDeathTest, PushingNullStopsAtTheAssertion)
{
    Owner owner;
    // Both entry points reject a null state.
    EXPECT_DEATH(owner.PushState(nullptr), "state != nullptr");
    EXPECT_DEATH(owner.SetState(nullptr), "state != nullptr");
}
} // namespace

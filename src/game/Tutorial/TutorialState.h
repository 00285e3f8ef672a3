// The tutorial's steps: one state class per step, each placing the hint box with its look, centre
// and arrow when it starts. A step is complete once flagged; the first step also wants 5 s on
// screen, the first fight step 3 s, and the second fight step completes on its own after 5 s of
// active time.
#pragma once

#include "StateMachine/IState.h"

class Tutorial;

class TutorialState : public IState<Tutorial>
{
public:
    explicit TutorialState(const char* name) : IState<Tutorial>(name), m_complete(false), m_savedHintVisible(true) {}

    //! Remembers whether the box showed and hides it while a screen covers play.
    void OnSuspend(Tutorial* tutorial, unsigned int now) override;
    //! Brings the box back as it was.
    void OnResume(Tutorial* tutorial, unsigned int now) override;
    //! Sets the box's text to the current step's and places the box.
    void OnEnter(Tutorial* tutorial, unsigned int now) override;
    void Render(Tutorial*) override {}

    //! Places the box for this step.
    virtual void Init(Tutorial* tutorial) = 0;
    virtual bool CheckCompletion(Tutorial*) { return m_complete; }
    void FlagAsComplete() { m_complete = true; }
    void Reset() { m_complete = false; }

    //! The box placed as the cast tip's: at the bottom left, pointing at the cast.
    static void PlaceCastTip(Tutorial* tutorial);

    bool m_complete;
    bool m_savedHintVisible;

protected:
    //! The box's look (an animation of the box sprite), centre and arrow frame (-1: none).
    static void Place(Tutorial* tutorial, int look, int x, int y, int arrow);
    //! The sizes of the box sprite's frames 0 and 3, which the steps' centres are measured from.
    struct BoxFrames
    {
        int w0 = 0, h0 = 0, w3 = 0, h3 = 0;
    };
    static BoxFrames Frames(Tutorial* tutorial);
};

class TSCast1 : public TutorialState
{
public:
    TSCast1() : TutorialState("TSCast1") {}
    void Init(Tutorial* tutorial) override;
    //! Flagged and more than 5 s in the state.
    bool CheckCompletion(Tutorial*) override;
};

class TSCast2 : public TutorialState
{
public:
    TSCast2() : TutorialState("TSCast2") {}
    void Init(Tutorial* tutorial) override;
};

class TSFishInfo : public TutorialState
{
public:
    TSFishInfo() : TutorialState("TSFishInfo") {}
    void Init(Tutorial* tutorial) override;
};

class TSReel : public TutorialState
{
public:
    TSReel() : TutorialState("TSReel") {}
    //! Beside the reel, whichever side the player set it on.
    void Init(Tutorial* tutorial) override;
};

class TSHook : public TutorialState
{
public:
    TSHook() : TutorialState("TSHook") {}
    void Init(Tutorial* tutorial) override;
};

class TSTension1 : public TutorialState
{
public:
    TSTension1() : TutorialState("TSTension1") {}
    void Init(Tutorial* tutorial) override;
};

class TSTension2 : public TutorialState
{
public:
    TSTension2() : TutorialState("TSTension2") {}
    void Init(Tutorial* tutorial) override;
};

class TSStruggle1 : public TutorialState
{
public:
    //! The counter-tilt tip stays up at least this long, however soon the player counters.
    static constexpr unsigned int kReadMs = 3000;
    TSStruggle1() : TutorialState("TSStruggle1") {}
    void Init(Tutorial* tutorial) override;
    //! The fight completes this step, with advance, once Done.
    bool CheckCompletion(Tutorial*) override { return false; }
    //! Flagged (the player countered a side pull) and up more than kReadMs.
    bool Done() const { return m_complete && m_timeInState > kReadMs; }
};

class TSStruggle2 : public TutorialState
{
public:
    TSStruggle2() : TutorialState("TSStruggle2") {}
    //! Keeps the box as the first fight step left it.
    void Init(Tutorial*) override {}
    //! Complete after more than 5 s in the state.
    bool CheckCompletion(Tutorial*) override;
};

class TSTakeFish : public TutorialState
{
public:
    TSTakeFish() : TutorialState("TSTakeFish") {}
    void Init(Tutorial* tutorial) override;
};

class TSKeepOrRelease : public TutorialState
{
public:
    TSKeepOrRelease() : TutorialState("TSKeepOrRelease") {}
    void Init(Tutorial* tutorial) override;
};

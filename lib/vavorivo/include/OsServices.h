// The engine's small operating-system layer: the engine clock, the logging facade, byte-order
// reversal and the random generator. All of it is used on the main thread only.
#pragma once

#include "BaseTypes.h"
#include "ILogger.h"

namespace irr
{
namespace os
{

//! The one engine clock behind every ITimer. Real time comes from the host clock in
//! milliseconds kept in 32 bits; virtual time runs from it at a speed and can be stopped.
class Timer
{
public:
    static u32 getRealTime();

    //! Starts the clock from the real time now; the device calls it when it makes its timer.
    static void initTimer();

    static u32 getTime();
    static void setTime(u32 time);
    static void stopTimer();
    static void startTimer();
    static void setSpeed(f32 speed);
    static f32 getSpeed();
    static bool isStopped();
    static void tick();

    //! Real time at the last tick, start or time change.
    static u32 StaticTime;
    //! Real time from which the virtual time runs.
    static u32 StartRealTime;
    //! Virtual time at StartRealTime.
    static u32 LastVirtualTime;
    static f32 VirtualTimerSpeed;
    //! 0 running; any other value stopped.
    static s32 VirtualTimerStopCounter;

private:
    static void freezeVirtualTime();
    static void restartFromNow();
};

//! The engine's log facade: lines go to the installed logger and are dropped without one.
class Printer
{
public:
    static void log(const c8* text, ELOG_LEVEL ll = ELL_INFORMATION);
    static void log(const c8* text, const c8* hint, ELOG_LEVEL ll = ELL_INFORMATION);
    static void log(const wchar_t* text, ELOG_LEVEL ll = ELL_INFORMATION);

    static void setLogLevel(ELOG_LEVEL ll);
    //! The logger's level, ELL_NONE without a logger.
    static ELOG_LEVEL getLogLevel();

    //! Writes the text and a line break to standard output, with or without a logger.
    static void print(const c8* text);

    //! Not owned here: the device holds the reference.
    static ILogger* Logger;
};

//! A file of the program's content that opened but cannot be read: an archive entry that fails its
//! checksum or does not inflate, a picture, scene or sound that does not decode. The reader logs and
//! gives null as before, then tells the handler; a program whose content all comes from its own
//! bundle installs one that ends it with one line naming the file. No handler: nothing more.
class DamagedFile
{
public:
    //! file as the reader names it; problem says what is wrong, as "is damaged (...)".
    using Handler = void (*)(const c8* file, const c8* problem);

    static void report(const c8* file, const c8* problem);

    //! A file the program asked for, or that a file being read names, and that is not there. While
    //! a Required scope is open it goes to the handler as "is missing"; otherwise the reader has
    //! logged it and goes on without the file (content a caller may do without).
    static void reportMissing(const c8* file);

    //! While one lives, every file read must be there: for content that is nothing without all its
    //! parts, such as a fishing spot's scene and the models and pictures it names.
    class Required
    {
    public:
        Required() { ++s_required; }
        ~Required() { --s_required; }
        Required(const Required&) = delete;
        Required& operator=(const Required&) = delete;
    };

    static Handler OnDamage;

private:
    static u32 s_required;
};

class Byteswap
{
public:
    static u16 byteswap(u16 num);
    static s16 byteswap(s16 num);
    static u32 byteswap(u32 num);
    static s32 byteswap(s32 num);
    //! Reverses the bytes of the float's bit pattern.
    static f32 byteswap(f32 num);
};

//! Multiplicative generator with multiplier 40,692 modulo 2,147,483,399.
class Randomizer
{
public:
    //! The next value, between 1 and 2,147,483,398.
    static s32 rand();

    //! 0x0F0F0F0F at program start.
    static s32 seed;
};

} // namespace os
} // namespace irr

// The engine's logger interface and its levels.
#pragma once

#include "BaseTypes.h"
#include "IReferenceCounted.h"

namespace irr
{

//! Importance of a log line; a logger drops lines below its level, and ELL_NONE drops everything.
enum ELOG_LEVEL
{
    ELL_INFORMATION = 0,
    ELL_WARNING = 1,
    ELL_ERROR = 2,
    ELL_NONE = 3
};

//! Receives the engine's log lines (installed through the device, read by os::Printer).
class ILogger : public virtual IReferenceCounted
{
public:
    virtual ~ILogger() {}

    virtual ELOG_LEVEL getLogLevel() const = 0;
    virtual void setLogLevel(ELOG_LEVEL ll) = 0;

    virtual void log(const c8* text, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
    //! The hint is a second text shown with the line, usually a file name.
    virtual void log(const c8* text, const c8* hint, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
    virtual void log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
    virtual void log(const wchar_t* text, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
};

} // namespace irr

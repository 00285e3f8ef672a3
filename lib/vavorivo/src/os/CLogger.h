// A logger writing to standard output the lines at or above its level.
#pragma once

#include "ILogger.h"

namespace irr
{

class IEventReceiver;

class CLogger : public ILogger
{
public:
    explicit CLogger(IEventReceiver* receiver = nullptr);

    ELOG_LEVEL getLogLevel() const override;
    void setLogLevel(ELOG_LEVEL ll) override;

    void log(const c8* text, ELOG_LEVEL ll = ELL_INFORMATION) override;
    //! Written as "text: hint".
    void log(const c8* text, const c8* hint, ELOG_LEVEL ll = ELL_INFORMATION) override;
    void log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL ll = ELL_INFORMATION) override;
    void log(const wchar_t* text, ELOG_LEVEL ll = ELL_INFORMATION) override;

    //! The device's user event receiver (not owned).
    void setReceiver(IEventReceiver* receiver);

private:
    bool accepts(ELOG_LEVEL ll) const;

    ELOG_LEVEL m_logLevel;
    IEventReceiver* m_receiver;
};

} // namespace irr

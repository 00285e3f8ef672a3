/*
 * Filters lines by level and prints them through os::Printer::print. Wide text and hints are
 * narrowed to byte strings and passed to the narrow overloads.
 */
#include "os/CLogger.h"

#include "CoreString.h"
#include "OsServices.h"

namespace irr
{

CLogger::CLogger(IEventReceiver* receiver) : m_logLevel(ELL_INFORMATION), m_receiver(receiver) {}

ELOG_LEVEL CLogger::getLogLevel() const
{
    return m_logLevel;
}

void CLogger::setLogLevel(ELOG_LEVEL ll)
{
    m_logLevel = ll;
}

bool CLogger::accepts(ELOG_LEVEL ll) const
{
    // ELL_NONE as the logger's level mutes every line; otherwise a line passes when its level is
    // not below the logger's.
    return m_logLevel != ELL_NONE && ll >= m_logLevel;
}

void CLogger::log(const c8* text, ELOG_LEVEL ll)
{
    if (text && accepts(ll))
        os::Printer::print(text);
}

void CLogger::log(const c8* text, const c8* hint, ELOG_LEVEL ll)
{
    if (!text || !accepts(ll))
        return;
    core::stringc line(text);
    if (hint)
    {
        line += ": ";
        line += hint;
    }
    os::Printer::print(line.c_str());
}

void CLogger::log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL ll)
{
    if (!text)
        return;
    // A null hint is passed on as null, so the line gets no ": " part.
    const core::stringc narrowHint(hint);
    log(core::stringc(text).c_str(), hint ? narrowHint.c_str() : nullptr, ll);
}

void CLogger::log(const wchar_t* text, ELOG_LEVEL ll)
{
    if (text)
        log(core::stringc(text).c_str(), ll);
}

void CLogger::setReceiver(IEventReceiver* receiver)
{
    m_receiver = receiver;
}

} // namespace irr

// A logger for tests: records every call it gets, with its level.
#pragma once

#include "ILogger.h"
#include "OsServices.h"

#include <string>
#include <vector>

namespace test_support
{

// One logger call, as calls stores it.
struct LogCall
{
    // Names the overload that was hit, so a test can tell narrow text from wide text and calls
    // with a hint from calls without one.
    std::string form; // "text", "hint", "wide", "wide hint"
    std::wstring text;
    std::wstring hint;
    irr::ELOG_LEVEL level;
};

class RecordingLogger : public irr::ILogger
{
public:
    irr::ELOG_LEVEL getLogLevel() const override { return m_level; }
    // The level is only stored; every log overload records its call whatever m_level is.
    void setLogLevel(irr::ELOG_LEVEL ll) override { m_level = ll; }

    void log(const irr::c8* text, irr::ELOG_LEVEL ll) override { record("text", widen(text), L"", ll); }
    void log(const irr::c8* text, const irr::c8* hint, irr::ELOG_LEVEL ll) override
    {
        record("hint", widen(text), widen(hint), ll);
    }
    void log(const wchar_t* text, const wchar_t* hint, irr::ELOG_LEVEL ll) override
    {
        record("wide hint", text, hint, ll);
    }
    void log(const wchar_t* text, irr::ELOG_LEVEL ll) override { record("wide", text, L"", ll); }

    std::vector<LogCall> calls;

private:
    // Each byte becomes one wide character unchanged, with no multibyte decoding, so only ASCII
    // reads the same as the narrow text.
    static std::wstring widen(const char* s) { return std::wstring(s, s + std::char_traits<char>::length(s)); }
    void record(const char* form, const std::wstring& text, const std::wstring& hint, irr::ELOG_LEVEL ll)
    {
        calls.push_back({form, text, hint, ll});
    }

    // Starts at ELL_INFORMATION until setLogLevel changes it.
    irr::ELOG_LEVEL m_level = irr::ELL_INFORMATION;
};

// Installs a logger in os::Printer for the lifetime of the object.
class ScopedPrinterLogger
{
public:
    // Keeps the logger in place before replacing it, and the destructor puts it back. Nested
    // scopes therefore restore in reverse order, and the deleted copy keeps that restore to one.
    explicit ScopedPrinterLogger(irr::ILogger* logger) : m_previous(irr::os::Printer::Logger)
    {
        irr::os::Printer::Logger = logger;
    }
    ~ScopedPrinterLogger() { irr::os::Printer::Logger = m_previous; }
    ScopedPrinterLogger(const ScopedPrinterLogger&) = delete;
    ScopedPrinterLogger& operator=(const ScopedPrinterLogger&) = delete;

private:
    irr::ILogger* m_previous;
};

} // namespace test_support

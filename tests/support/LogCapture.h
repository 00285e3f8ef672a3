// Collects the engine's log lines as narrow text while the object lives, for tests that look for
// one message and its level. (RecordingLogger keeps the wide text and the form of each call.)
#pragma once

#include "ILogger.h"
#include "support/RecordingLogger.h"

#include <string>
#include <vector>

namespace test_support
{
class LogCapture : public irr::ILogger
{
public:
    struct Line
    {
        std::string text;
        std::string hint;
        irr::ELOG_LEVEL level;
    };

    //! Installs itself in os::Printer; the previous logger comes back on destruction.
    LogCapture() : m_installed(this) {}

    irr::ELOG_LEVEL getLogLevel() const override { return irr::ELL_INFORMATION; }
    void setLogLevel(irr::ELOG_LEVEL) override {}
    void log(const irr::c8* text, irr::ELOG_LEVEL ll) override { lines.push_back({text, "", ll}); }
    void log(const irr::c8* text, const irr::c8* hint, irr::ELOG_LEVEL ll) override
    {
        lines.push_back({text, hint, ll});
    }
    void log(const wchar_t* text, const wchar_t* hint, irr::ELOG_LEVEL ll) override
    {
        lines.push_back({narrow(text), narrow(hint), ll});
    }
    void log(const wchar_t* text, irr::ELOG_LEVEL ll) override { lines.push_back({narrow(text), "", ll}); }

    bool contains(const std::string& text, irr::ELOG_LEVEL level) const
    {
        for (const Line& l : lines)
            if (l.text == text && l.level == level)
                return true;
        return false;
    }

    std::vector<Line> lines;

private:
    static std::string narrow(const wchar_t* w)
    {
        std::string s;
        for (; w && *w; ++w)
            s += static_cast<char>(*w);
        return s;
    }

    ScopedPrinterLogger m_installed;
};
} // namespace test_support

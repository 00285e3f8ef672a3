// A locale category set for the length of a scope: the process's earlier setting comes back
// however the scope ends, so that later tests in the program see the locale they started with.
#pragma once

#include <clocale>
#include <string>

namespace test_support
{
class ScopedLocale
{
public:
    //! Sets the category to the locale; set() says whether the C library took it.
    ScopedLocale(int category, const char* locale) : m_category(category)
    {
        const char* before = std::setlocale(category, nullptr);
        m_before = before ? before : "C";
        m_set = std::setlocale(category, locale) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(m_category, m_before.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool set() const { return m_set; }

private:
    int m_category;
    std::string m_before;
    bool m_set = false;
};
} // namespace test_support

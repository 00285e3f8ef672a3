// The user's web browser: hands an http or https address to the desktop's opener (xdg-open),
// started directly with the address as its one argument, never through a shell. The program
// installs it as the record's link opener when it runs in a window; headless runs and tests
// never start it.
#pragma once

#include <string>

namespace host
{

class Browser
{
public:
    //! Starts the opener for the address and returns at once (the opener is reaped in the
    //! background). False, with nothing started, for an address Record would refuse or when the
    //! opener cannot be started.
    static bool open(const std::string& url);
};

} // namespace host

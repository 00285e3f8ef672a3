// The user's web browser: hands an http or https address to the desktop's opener (xdg-open),
// started directly with the address as its one argument, never through a shell; an opener that
// fails (a desktop without a browser) counts as none. The program installs it as the record's
// link opener when it runs in a window; headless runs never start it.
#pragma once

#include <string>

namespace host
{

class Browser
{
public:
    //! Starts the opener for the address and waits a few seconds at most for its verdict: true when
    //! it ends well or is still going (it is then reaped in the background). False, with nothing
    //! started, for an address Record would refuse or when the opener cannot be started; false too
    //! when the opener ends with a failure (no browser to hand the address to).
    static bool open(const std::string& url);
};

} // namespace host

// The host settings a catalogue test runs the root under: the virtual clock, an empty record, the
// bundle and a fresh Documents folder holding the install date, the United States as country;
// all put back when the test ends.
#pragma once

#include "host/Clock.h"
#include "host/DeviceFacts.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "host/Record.h"
#include "support/TempFolder.h"

#include <string>

namespace test_support
{

struct CatalogueHost
{
    //! documents: the test's Documents folder.
    void set(const std::string& bundle, const std::string& documents)
    {
        host::Clock::useVirtual(1000000);
        host::Record::clear();
        host::Folders::setBundle(bundle);
        host::Folders::setDocuments(documents);
        writeBytes(documents + "/dateI", "2026-01-02_03:04:05");
        host::DeviceFacts::setCountry("US");
    }
    void reset()
    {
        host::NetSettings::reset();
        host::DeviceFacts::reset();
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
        host::Record::clear();
        host::Clock::useMonotonic();
    }
};

} // namespace test_support

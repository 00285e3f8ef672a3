// The sample catalogue's bundle, written by the content generator's builders into a temporary
// folder once for the whole test program (removed when it ends).
#pragma once

#include "CatalogueContent.h"

#include "support/TempFolder.h"

#include <filesystem>
#include <string>

namespace test_support
{

class SampleCatalogue
{
public:
    //! The program's one bundle, written on first use.
    static const SampleCatalogue& shared()
    {
        static const SampleCatalogue catalogue;
        return catalogue;
    }

    SampleCatalogue()
    {
        std::filesystem::create_directories(path());
        m_written = content::catalogue::WriteCatalogueBundle(path());
    }
    //! The bundle folder.
    std::string path() const { return m_folder.path("bundle"); }
    bool written() const { return m_written; }

private:
    TempFolder m_folder;
    bool m_written = false;
};

} // namespace test_support

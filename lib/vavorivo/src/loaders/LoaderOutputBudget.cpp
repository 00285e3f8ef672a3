/*
 * Bounds a loader's output by the file's size and hands it out record by record.
 */
#include "loaders/LoaderOutputBudget.h"

#include "OsServices.h"

namespace irr
{
namespace scene
{

// A 1,000-byte file gets the minimum 65,536 elements, since 1,000 is not above 65,536 / 4; a
// 100,000-byte file gets 400,000.
LoaderOutputBudget::LoaderOutputBudget(u64 fileSize, const c8* fileName)
    : m_left(fileSize > MINIMUM_ELEMENTS / ELEMENTS_PER_FILE_BYTE ? fileSize * ELEMENTS_PER_FILE_BYTE
                                                                  : MINIMUM_ELEMENTS),
      m_fileName(fileName), m_exhausted(false)
{
}

u64 LoaderOutputBudget::take(u64 count, u64 perRecord)
{
    // Only whole records are taken: with 10 left, 3 per record and 5 asked, 3 fit and 1 is left;
    // perRecord 0 costs nothing.
    const u64 fit = perRecord == 0 ? count : m_left / perRecord < count ? m_left / perRecord : count;
    m_left -= fit * perRecord;
    if (fit < count && !m_exhausted)
    {
        m_exhausted = true;
        os::Printer::log("The file names more data than it can hold; the rest is not loaded", m_fileName ? m_fileName : "",
                         ELL_WARNING);
    }
    return fit;
}

} // namespace scene
} // namespace irr

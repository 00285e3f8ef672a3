// The bound on what one mesh file may make: a small file whose counts and offsets name the same
// bytes again and again (frames over the triangle table, faces each naming the whole vertex table,
// overlapping subsets) would otherwise take all memory. A loader takes its output from the budget
// as it goes and stops, with one warning, where the budget runs out.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace scene
{

class LoaderOutputBudget
{
public:
    //! Output elements (vertices, indices) per byte of the file. Real models make about one or
    //! two; formats that repeat a stored vertex per frame or per corner stay well below this.
    static const u64 ELEMENTS_PER_FILE_BYTE = 4;
    //! What any file may make, however small: a few megabytes.
    static const u64 MINIMUM_ELEMENTS = 1u << 16;

    //! fileName is kept for the warning; it must outlive the budget.
    LoaderOutputBudget(u64 fileSize, const c8* fileName);

    //! How many of `count` records, each making `perRecord` elements, still fit; takes them. Logs
    //! one warning naming the file the first time a record does not fit.
    u64 take(u64 count, u64 perRecord);

private:
    u64 m_left;
    const c8* m_fileName;
    //! A record was refused (and the warning given).
    bool m_exhausted;
};

} // namespace scene
} // namespace irr

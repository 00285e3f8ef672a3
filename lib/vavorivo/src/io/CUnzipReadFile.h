// A platform file that reports another name than the path it opened (files of folder archives).
#pragma once

#include "io/CReadFile.h"

namespace irr
{
namespace io
{

class CUnzipReadFile : public CReadFile
{
public:
    CUnzipReadFile(const c8* realName, const c8* hashName);

    //! The reported name, not the opened path.
    const c8* getFileName() const override;

private:
    core::stringc m_name;
};

} // namespace io
} // namespace irr

// Feeds an XML reader from an engine read file.
#pragma once

#include "IReadFile.h"
#include "io/IFileReadCallBack.h"

namespace irr
{
namespace io
{

class CIrrXMLFileReadCallBack : public IFileReadCallBack
{
public:
    //! Holds a reference on the file while it lives.
    explicit CIrrXMLFileReadCallBack(IReadFile* file);
    ~CIrrXMLFileReadCallBack() override;

    s32 read(void* buffer, s32 sizeToRead) override;
    s32 getSize() override;

private:
    IReadFile* m_readFile;
};

} // namespace io
} // namespace irr

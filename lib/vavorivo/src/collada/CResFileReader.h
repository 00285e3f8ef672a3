// The copy-mode source of a binary scene image: an engine read file, each call passed on as it is.
#pragma once

#include "ResFile.h"

namespace irr
{
namespace io
{
class IReadFile;
} // namespace io

namespace collada
{

class CResFileReader : public res::FileReader
{
public:
    explicit CResFileReader(io::IReadFile* file) : m_file(file) {}

    s32 read(void* buffer, u32 size) override;
    bool seek(long offset, bool relative) override;
    s32 getSize() override;

private:
    io::IReadFile* m_file;
};

} // namespace collada
} // namespace irr

// The two XML reader factories.
#include "IReadFile.h"
#include "MemHint.h"
#include "io/CIrrXMLFileReadCallBack.h"
#include "io/CXMLReaderImpl.h"

namespace irr
{
namespace io
{
namespace
{
template <class char_type> IIrrXMLReader<char_type, IReferenceCounted>* createReader(IReadFile* file)
{
    if (!file)
        return nullptr;
    // The callback holds the file only while the text is read.
    CIrrXMLFileReadCallBack callback(file);
    return new (MemHint(0)) CXMLReaderImpl<char_type, IReferenceCounted>(&callback);
}
} // namespace

IXMLReader* createIXMLReader(IReadFile* file)
{
    return createReader<wchar_t>(file);
}

IXMLReaderUTF8* createIXMLReaderUTF8(IReadFile* file)
{
    return createReader<c8>(file);
}

} // namespace io
} // namespace irr

// Reads the input as an attribute list, from the first element and as the current element only,
// then asks every attribute for its value in each of its forms.
#include "IAttributes.h"
#include "IReadFile.h"
#include "IXMLReader.h"
#include "io/CAttributes.h"

#include <cstdint>
#include <vector>

using namespace irr;

namespace
{
void QueryAll(io::IAttributes* list)
{
    for (u32 i = 0; i < list->getAttributeCount(); ++i)
    {
        const s32 index = static_cast<s32>(i);
        list->getAttributeName(index);
        list->getAttributeType(index);
        list->getAttributeTypeString(index);
        list->getAttributeAsString(index);
        list->getAttributeAsStringW(index);
        list->getAttributeAsInt(index);
        list->getAttributeAsFloat(index);
        list->getAttributeAsBool(index);
        list->getAttributeAsColor(index);
        list->getAttributeAsColorf(index);
        list->getAttributeAsVector3d(index);
        list->getAttributeAsPosition2d(index);
        list->getAttributeAsRect(index);
        list->getAttributeAsArray(index);
        list->getAttributeAsEnumeration(index);
        list->getAttributeAsMatrix(index);
        list->getAttributeAsQuaternion(index);
        list->getAttributeAsBox3d(index);
        list->getAttributeAsPlane3d(index);
        list->getAttributeAsTriangle3d(index);
        list->getAttributeAsLine2d(index);
        list->getAttributeAsLine3d(index);
        list->getAttributeAsTexture(index);
        u8 binary[64];
        list->getAttributeAsBinaryData(index, binary, sizeof(binary));
    }
}

void ReadList(io::IReadFile* file, bool currentElementOnly)
{
    file->seek(0);
    io::IXMLReader* reader = io::createIXMLReader(file);
    if (!reader)
        return;
    io::CAttributes list;
    if (currentElementOnly)
    {
        // As the scene reader does: from the first element on, that element only.
        while (reader->read() && reader->getNodeType() != io::EXN_ELEMENT)
        {
        }
    }
    list.read(reader, currentElementOnly);
    QueryAll(&list);
    reader->drop();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "fuzz.xml", false);
    ReadList(file, false);
    ReadList(file, true);
    file->drop();
    return 0;
}

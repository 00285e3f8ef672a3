// Reads the input with both XML readers, node by node, asking every getter on the way.
#include "IReadFile.h"
#include "IXMLReader.h"

#include <cstdint>
#include <vector>

using namespace irr;

namespace
{
// Each node's getters are called with their results ignored, only to exercise the reader; a null
// reader is skipped, and the reader is dropped once read() reports the end.
template <class Reader, class Char> void readAll(Reader* reader, const Char* probeName)
{
    if (!reader)
        return;
    while (reader->read())
    {
        reader->getNodeType();
        reader->getNodeName();
        reader->isEmptyElement();
        // i runs up to the attribute count itself, one past the last attribute, so each getter is
        // also asked for an index the node does not have.
        for (s32 i = 0; i <= reader->getAttributeCount(); ++i)
        {
            reader->getAttributeName(i);
            reader->getAttributeValue(i);
            reader->getAttributeValueAsInt(i);
        }
        reader->getAttributeValueSafe(probeName);
        reader->getAttributeValueAsFloat(probeName);
    }
    reader->drop();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "fuzz.xml", false);
    readAll(io::createIXMLReader(file), L"name");
    // Both readers take the same memory file, so it is moved back to its start for the UTF-8
    // reader.
    file->seek(0);
    readAll(io::createIXMLReaderUTF8(file), "name");
    file->drop();
    return 0;
}

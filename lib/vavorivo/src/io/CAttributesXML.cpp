// The XML form of an attribute list: one element holding one empty element per attribute, named by
// the attribute's type name, with the attribute's name and wide text as its "name" and "value".
#include "io/CAttributes.h"

#include "IXMLReader.h"
#include "IXMLWriter.h"
#include "OsServices.h"
#include "io/IAttribute.h"

#include <cwchar>

namespace irr
{
namespace io
{
namespace
{
const wchar_t* const DEFAULT_ELEMENT_NAME = L"attributes";

// Strings of a "stringwarray" element beyond this count are not read.
const s32 MAX_STRING_ARRAY_COUNT = 65536;

// The index i when the name is "value" followed by the decimal i written without leading zeros,
// otherwise −1.
s32 stringArrayValueIndex(const wchar_t* name)
{
    static const wchar_t prefix[] = L"value";
    for (u32 i = 0; prefix[i]; ++i)
        if (name[i] != prefix[i])
            return -1;
    const wchar_t* digits = name + 5;
    if (!digits[0] || (digits[0] == L'0' && digits[1]))
        return -1;
    s32 index = 0;
    for (const wchar_t* p = digits; *p; ++p)
    {
        if (*p < L'0' || *p > L'9' || index >= MAX_STRING_ARRAY_COUNT)
            return -1;
        index = index * 10 + static_cast<s32>(*p - L'0');
    }
    return index;
}

// Bytes one string of an array costs: the string itself, and its text once it is too long to be
// held inside.
u64 stringBytes(u32 length)
{
    const u32 longestInline = 15;
    return sizeof(core::stringw) + (length > longestInline ? u64(length + 1) * sizeof(wchar_t) : 0);
}
} // namespace

// What is left of the strings one list may read.
struct CAttributes::SStringBudget
{
    u32 Strings = MAX_READ_STRINGS;
    u64 Bytes = MAX_READ_STRING_BYTES;
    bool Cut = false;

    // Takes what is asked for, or what is left of it; the first cut is logged.
    u32 take(u32 strings, u64 bytesEach)
    {
        u32 granted = strings < Strings ? strings : Strings;
        if (u64(granted) * bytesEach > Bytes)
            granted = static_cast<u32>(Bytes / bytesEach);
        if (granted < strings)
            cut();
        Strings -= granted;
        Bytes -= u64(granted) * bytesEach;
        return granted;
    }
    void cut()
    {
        if (!Cut)
            os::Printer::log("String arrays of the attribute list cut: too many strings", ELL_WARNING);
        Cut = true;
    }
};

namespace
{
// The strings of a "stringwarray" element: count entries, entry i from the first attribute named
// "value" and i, or empty. One pass over the element's attributes, however large the count. The
// entries, and long values, are taken from the list's budget (a CAttributes::SStringBudget).
template <class Budget> core::array<core::stringw> readStringArray(IXMLReader* reader, Budget& budget)
{
    s32 count = reader->getAttributeValueAsInt(L"count");
    if (count > MAX_STRING_ARRAY_COUNT)
    {
        os::Printer::log("String array attribute count cut to 65536", ELL_WARNING);
        count = MAX_STRING_ARRAY_COUNT;
    }
    core::array<core::stringw> strings;
    if (count <= 0)
        return strings;
    count = static_cast<s32>(budget.take(static_cast<u32>(count), stringBytes(0)));
    if (count == 0)
        return strings;

    strings.set_used(static_cast<u32>(count));
    core::array<bool> found;
    found.set_used(static_cast<u32>(count));
    for (s32 i = 0; i < count; ++i)
        found[static_cast<u32>(i)] = false;

    for (s32 a = 0; a < reader->getAttributeCount(); ++a)
    {
        const wchar_t* name = reader->getAttributeName(a);
        const s32 index = name ? stringArrayValueIndex(name) : -1;
        if (index < 0 || index >= count || found[static_cast<u32>(index)])
            continue;
        found[static_cast<u32>(index)] = true;
        const wchar_t* value = reader->getAttributeValue(a);
        const u32 length = value ? static_cast<u32>(std::wcslen(value)) : 0;
        // The entry itself was paid for; a long value pays for its text too.
        if (stringBytes(length) > stringBytes(0) && budget.take(1, stringBytes(length) - stringBytes(0)) == 0)
            continue;
        strings[static_cast<u32>(index)] = value;
    }
    return strings;
}
} // namespace

bool CAttributes::write(IXMLWriter* writer, bool writeXMLHeader, const wchar_t* elementName)
{
    if (!writer)
        return false;
    if (writeXMLHeader)
        writer->writeXMLHeader();

    const wchar_t* element = elementName ? elementName : DEFAULT_ELEMENT_NAME;
    writer->writeElement(element, false);
    writer->writeLineBreak();

    for (u32 i = 0; i < m_attributes.size(); ++i)
    {
        IAttribute* a = m_attributes[i];
        const core::stringw name = widenSigned(a->getName().c_str());
        if (a->getType() == EAK_STRINGWARRAY)
        {
            const core::array<core::stringw> strings = a->getArray();
            core::array<core::stringw> names;
            core::array<core::stringw> values;
            names.push_back(core::stringw(L"name"));
            values.push_back(name);
            names.push_back(core::stringw(L"count"));
            values.push_back(core::stringw(strings.size()));
            for (u32 s = 0; s < strings.size(); ++s)
            {
                names.push_back(core::stringw(L"value") + core::stringw(s));
                values.push_back(strings[s]);
            }
            writer->writeElement(a->getTypeString(), true, names, values);
        }
        else
        {
            writer->writeElement(a->getTypeString(), true, L"name", name.c_str(), L"value", a->getStringW().c_str());
        }
        writer->writeLineBreak();
    }

    writer->writeClosingTag(element);
    writer->writeLineBreak();
    return true;
}

bool CAttributes::read(IXMLReader* reader, bool readCurrentElementOnly, const wchar_t* elementName)
{
    if (!reader)
        return false;
    clear();

    const wchar_t* element = elementName ? elementName : DEFAULT_ELEMENT_NAME;
    if (readCurrentElementOnly)
    {
        const wchar_t* current = reader->getNodeName();
        if (!current || std::wcscmp(current, element) != 0)
            return false;
    }

    SStringBudget budget;
    while (reader->read())
    {
        if (reader->getNodeType() == EXN_ELEMENT)
            readAttributeFromXML(reader, budget);
        else if (reader->getNodeType() == EXN_ELEMENT_END)
        {
            const wchar_t* name = reader->getNodeName();
            if (name && std::wcscmp(name, element) == 0)
                break;
        }
    }
    return true;
}

void CAttributes::readAttributeFromXML(IXMLReader* reader, SStringBudget& budget)
{
    const wchar_t* type = reader->getNodeName();
    if (!type)
        return;
    const core::stringc nameText = narrowLow8(reader->getAttributeValue(L"name"));
    const c8* name = nameText.c_str();
    const u32 before = m_attributes.size();

    const core::vector3df zero(0.f, 0.f, 0.f);
    if (std::wcscmp(type, L"enum") == 0)
        addEnum(name, "", nullptr, false);
    else if (std::wcscmp(type, L"color") == 0)
        addColor(name, video::SColor(0, 0, 0, 0), false);
    else if (std::wcscmp(type, L"colorf") == 0)
        addColorf(name, video::SColorf(0.f, 0.f, 0.f, 1.f), false);
    else if (std::wcscmp(type, L"float") == 0)
        addFloat(name, 0.f, false);
    else if (std::wcscmp(type, L"int") == 0)
        addInt(name, 0, false);
    else if (std::wcscmp(type, L"bool") == 0)
        addBool(name, false, false);
    else if (std::wcscmp(type, L"string") == 0)
        addString(name, "", false);
    else if (std::wcscmp(type, L"texture") == 0)
        addTexture(name, nullptr, false);
    else if (std::wcscmp(type, L"vector3d") == 0)
        addVector3d(name, zero, false);
    else if (std::wcscmp(type, L"position") == 0)
        addPosition2d(name, core::position2di(0, 0), false);
    else if (std::wcscmp(type, L"rect") == 0)
        addRect(name, core::rect<s32>(0, 0, 0, 0), false);
    else if (std::wcscmp(type, L"matrix") == 0)
        addMatrix(name, core::matrix4(), false);
    else if (std::wcscmp(type, L"quaternion") == 0)
        addQuaternion(name, core::quaternion(0.f, 0.f, 0.f, 1.f), false);
    else if (std::wcscmp(type, L"box3d") == 0)
        addBox3d(name, core::aabbox3df(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f), false);
    else if (std::wcscmp(type, L"plane") == 0)
        addPlane3d(name, core::plane3df(core::vector3df(0.f, 1.f, 0.f), -0.f), false);
    else if (std::wcscmp(type, L"triangle") == 0)
        addTriangle3d(name, core::triangle3df(zero, zero, zero), false);
    else if (std::wcscmp(type, L"line2d") == 0)
        addLine2d(name, core::line2df(0.f, 0.f, 1.f, 1.f), false);
    else if (std::wcscmp(type, L"line3d") == 0)
        addLine3d(name, core::line3df(0.f, 0.f, 0.f, 1.f, 1.f, 1.f), false);
    else if (std::wcscmp(type, L"stringwarray") == 0)
    {
        addArray(name, readStringArray(reader, budget), false);
        return;
    }
    else if (std::wcscmp(type, L"binary") == 0)
        addBinary(name, nullptr, 0, false);
    else
        return;

    if (m_attributes.size() > before)
        m_attributes.getLast()->setString(reader->getAttributeValue(L"value"));
}
} // namespace io
} // namespace irr

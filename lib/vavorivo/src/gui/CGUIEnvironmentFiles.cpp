// GUI files: an element tree as XML, each element with its type name and attribute list, its
// children nested inside it.
#include "gui/CGUIEnvironment.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "IXMLReader.h"
#include "IXMLWriter.h"
#include "OsServices.h"
#include "io/CReplacingWriteFile.h"

#include <cwchar>

namespace irr
{
namespace gui
{
namespace
{
const wchar_t* const IRR_XML_FORMAT_GUI_ENV = L"irr_gui";
const wchar_t* const IRR_XML_FORMAT_GUI_ELEMENT = L"element";
const wchar_t* const IRR_XML_FORMAT_GUI_ELEMENT_ATTR_TYPE = L"type";
const wchar_t* const GUI_ATTRIBUTES = L"attributes";

//! Nesting deeper than this ends a load: a hostile file must not run the stack out.
const u32 MAX_GUI_FILE_DEPTH = 256;

bool named(const wchar_t* name, const wchar_t* expected)
{
    return name && std::wcscmp(name, expected) == 0;
}

bool isElementTag(const wchar_t* name)
{
    return named(name, IRR_XML_FORMAT_GUI_ELEMENT) || named(name, IRR_XML_FORMAT_GUI_ENV);
}

//! Each character's low byte, as names of GUI files are narrow.
core::stringc narrowed(const wchar_t* text)
{
    core::stringc out;
    for (; text && *text; ++text)
        out.append(static_cast<c8>(*text & 0xFF));
    return out;
}
} // namespace

bool CGUIEnvironment::saveGUI(const c8* filename, IGUIElement* start)
{
    if (!filename || !filename[0] || !m_fileSystem)
        return false;
    // Written beside the old file and put in its place only when complete, so that a failed save
    // leaves the old file as it was.
    auto* file = new io::CReplacingWriteFile(filename);
    const bool saved = file->isOpen() && saveGUI(file, start) && file->commit();
    file->drop();
    return saved;
}

bool CGUIEnvironment::saveGUI(io::IWriteFile* file, IGUIElement* start)
{
    if (!file || !m_fileSystem)
        return false;
    io::IXMLWriter* writer = m_fileSystem->createXMLWriter(file);
    if (!writer)
        return false;
    writer->writeXMLHeader();
    writeGUIElement(writer, start ? start : this);
    writer->drop();
    return true;
}

bool CGUIEnvironment::loadGUI(const c8* filename, IGUIElement* parent)
{
    io::IReadFile* file = m_fileSystem ? m_fileSystem->createAndOpenFile(filename) : nullptr;
    if (!file)
    {
        os::Printer::log("Unable to open gui file", filename, ELL_ERROR);
        return false;
    }
    const bool loaded = loadGUI(file, parent);
    file->drop();
    return loaded;
}

bool CGUIEnvironment::loadGUI(io::IReadFile* file, IGUIElement* parent)
{
    if (!file)
    {
        os::Printer::log("Unable to open GUI file", ELL_ERROR);
        return false;
    }
    io::IXMLReader* reader = m_fileSystem ? m_fileSystem->createXMLReader(file) : nullptr;
    if (!reader)
    {
        os::Printer::log("GUI is not a valid XML file", file->getFileName(), ELL_ERROR);
        return false;
    }
    bool loaded = true;
    while (loaded && reader->read())
        loaded = readGUIElement(reader, parent, 0);
    reader->drop();
    return loaded;
}

void CGUIEnvironment::writeGUIElement(io::IXMLWriter* writer, IGUIElement* node)
{
    if (!writer || !node || !m_fileSystem)
        return;

    io::IAttributes* attributes = m_fileSystem->createEmptyAttributes(nullptr);
    node->serializeAttributes(attributes);

    // An element without attributes (a modal screen) gets no tag: its children take its place.
    const wchar_t* tag = nullptr;
    if (attributes->getAttributeCount() != 0)
    {
        if (node == this)
        {
            tag = IRR_XML_FORMAT_GUI_ENV;
            writer->writeElement(tag, false);
        }
        else
        {
            tag = IRR_XML_FORMAT_GUI_ELEMENT;
            const core::stringw type(node->getTypeName());
            writer->writeElement(tag, false, IRR_XML_FORMAT_GUI_ELEMENT_ATTR_TYPE, type.c_str());
        }
        writer->writeLineBreak();
        writer->writeLineBreak();
        attributes->write(writer, false, nullptr);
        writer->writeLineBreak();
    }

    for (IGUIElement* child : node->getChildren())
        if (!child->isSubElement())
            writeGUIElement(writer, child);

    if (tag)
    {
        writer->writeClosingTag(tag);
        writer->writeLineBreak();
        writer->writeLineBreak();
    }
    attributes->drop();
}

void CGUIEnvironment::readAttributes(io::IXMLReader* reader, IGUIElement* element)
{
    if (!m_fileSystem)
        return;
    io::IAttributes* attributes = m_fileSystem->createEmptyAttributes(m_driver);
    attributes->read(reader, true, nullptr);
    if (element)
        element->deserializeAttributes(attributes);
    attributes->drop();
}

void CGUIEnvironment::readGUIElement(io::IXMLReader* reader, IGUIElement* node)
{
    readGUIElement(reader, node, 0);
}

bool CGUIEnvironment::readGUIElement(io::IXMLReader* reader, IGUIElement* node, u32 depth)
{
    if (!reader)
        return true;
    const io::EXML_NODE kind = reader->getNodeType();
    if (kind == io::EXN_NONE || kind == io::EXN_UNKNOWN || kind == io::EXN_ELEMENT_END)
        return true;
    if (depth >= MAX_GUI_FILE_DEPTH)
    {
        os::Printer::log("GUI file nests its elements too deeply", ELL_ERROR);
        return false;
    }

    // The element the following attribute list belongs to.
    IGUIElement* element = nullptr;
    const wchar_t* name = reader->getNodeName();
    if (kind == io::EXN_ELEMENT && named(name, GUI_ATTRIBUTES))
    {
        // An attribute list outside any element belongs to nothing: it is read and dropped.
        readAttributes(reader, nullptr);
        return true;
    }
    if (!node && named(name, IRR_XML_FORMAT_GUI_ENV))
        element = this;
    else if (named(name, IRR_XML_FORMAT_GUI_ELEMENT))
    {
        const core::stringc type = narrowed(reader->getAttributeValue(IRR_XML_FORMAT_GUI_ELEMENT_ATTR_TYPE));
        element = addGUIElement(type.c_str(), node);
        if (!element)
            os::Printer::log("Could not create GUI element of unknown type", type.c_str(), ELL_INFORMATION);
    }
    // A self-closed element holds nothing: what follows belongs to its parent, not to it.
    if (reader->isEmptyElement())
        return true;

    while (reader->read())
    {
        const io::EXML_NODE type = reader->getNodeType();
        const wchar_t* nodeName = reader->getNodeName();
        if (type == io::EXN_ELEMENT)
        {
            if (named(nodeName, GUI_ATTRIBUTES))
                readAttributes(reader, element);
            else if (isElementTag(nodeName))
            {
                if (!readGUIElement(reader, element, depth + 1))
                    return false;
            }
            else
                os::Printer::log("Found unknown element in vavorivo GUI file", narrowed(nodeName).c_str(),
                                 ELL_INFORMATION);
        }
        else if (type == io::EXN_ELEMENT_END && isElementTag(nodeName))
            return true;
    }
    return true;
}
} // namespace gui
} // namespace irr

// The scene manager's scene files: reading and writing ".irr" XML scenes, and handing binary scene
// files to the binary scene module.
#include "scene/CSceneManager.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "ISceneNodeAnimatorFactory.h"
#include "ISceneNodeFactory.h"
#include "ISceneUserDataSerializer.h"
#include "IVideoDriver.h"
#include "IWriteFile.h"
#include "IXMLReader.h"
#include "IXMLWriter.h"
#include "MemHint.h"
#include "OsServices.h"
#include "io/CAttributes.h"
#include "io/CCheckedWriteFile.h"
#include "scene/SceneRegistry.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace irr
{
namespace scene
{
namespace
{
const c8* const COLLADA_INSTANCES_PARAMETER = "COLLADA_CreateSceneInstances";
// Child element names inside a node element: readSceneNode decides what to read by these names,
// and writeSceneNode writes them in the same spelling.
const wchar_t* const ATTRIBUTES_ELEMENT = L"attributes";
const wchar_t* const MATERIALS_ELEMENT = L"materials";
const wchar_t* const ANIMATORS_ELEMENT = L"animators";
const wchar_t* const USER_DATA_ELEMENT = L"userData";

// A null name compares false instead of reaching wcscmp. The match is exact and case-sensitive, so
// "Attributes" is not ATTRIBUTES_ELEMENT.
bool isNamed(const wchar_t* name, const wchar_t* expected)
{
    return name && std::wcscmp(name, expected) == 0;
}

// Matches start tags only. An end tag with the same name is matched by isElementEnd.
bool isElement(io::IXMLReader* reader, const wchar_t* name)
{
    return reader->getNodeType() == io::EXN_ELEMENT && isNamed(reader->getNodeName(), name);
}

//! Whether the text is nothing but white space (what may stand around the scene element).
bool isBlank(const wchar_t* text)
{
    // A null pointer or an empty string counts as blank, so an empty text node does not stop
    // loadScene's search for the first element.
    for (; text && *text; ++text)
        if (!std::iswspace(static_cast<wint_t>(*text)))
            return false;
    return true;
}

bool isElementEnd(io::IXMLReader* reader, const wchar_t* name)
{
    return reader->getNodeType() == io::EXN_ELEMENT_END && isNamed(reader->getNodeName(), name);
}

//! Whether the plain file holds exactly size bytes: what was written also reached the disk.
bool plainFileHasSize(const c8* name, u32 size)
{
    // The file is opened by its plain path, not through m_fileSystem, so this checks the same path
    // that std::rename later moves. A negative reported size counts as incomplete. For example,
    // 1200 bytes written and 1200 reported gives true, while 1024 reported gives false and
    // saveScene removes the temporary file.
    io::IReadFile* file = io::createReadFile(name);
    if (!file)
        return false;
    const bool complete = file->getSize() >= 0 && static_cast<u32>(file->getSize()) == size;
    file->drop();
    return complete;
}
} // namespace

bool CSceneManager::swapBoolParameter(const c8* name, bool value)
{
    // The value from before the set is returned so that the caller can write it back with
    // setAttribute when it is done. The change is then seen only for the length of that call.
    const bool previous = m_parameters->getAttributeAsBool(name);
    m_parameters->setAttribute(name, value);
    return previous;
}

// ---- Loading ---------------------------------------------------------------------------------

bool CSceneManager::loadScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer)
{
    // A null name and a missing file system take the same failure path as a file that cannot be
    // opened. reportMissing is called only when there is a name to report.
    io::IReadFile* file = (filename && m_fileSystem) ? m_fileSystem->createAndOpenFile(filename) : nullptr;
    if (!file)
    {
        os::Printer::log("Unable to open scene file", filename ? filename : "", ELL_ERROR);
        if (filename)
            os::DamagedFile::reportMissing(filename);
        return false;
    }
    // The stream overload does all the parsing. The damage report is made only when the file
    // opened but could not be read whole, so a missing file and a damaged file are reported
    // differently.
    const bool result = loadScene(file, userDataSerializer);
    file->drop();
    if (!result)
        os::DamagedFile::report(filename, "is damaged (not a scene that can be read whole)");
    return result;
}

bool CSceneManager::loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer)
{
    if (!file)
    {
        os::Printer::log("Unable to open scene file", ELL_ERROR);
        return false;
    }
    io::IXMLReader* reader = m_fileSystem ? m_fileSystem->createXMLReader(file) : nullptr;
    if (!reader)
    {
        os::Printer::log("Scene is not a valid XML file", file->getFileName(), ELL_ERROR);
        return false;
    }

    // A scene is one scene element, read to its end: a document whose first element is another, or
    // that ends before the scene does (junk, or a file cut short), is not a scene, whatever part of
    // it could be made.
    const bool createInstances = swapBoolParameter(COLLADA_INSTANCES_PARAMETER, false);
    // complete stays false unless the first element is the scene element and readSceneNode reached
    // that element's own end. A file that ends before any element also leaves it false.
    bool complete = false;
    while (reader->read())
    {
        const io::EXML_NODE type = reader->getNodeType();
        // The first element decides the result either way, because the loop breaks here. Nothing
        // after the scene element's end is read.
        if (type == io::EXN_ELEMENT)
        {
            complete = isElement(reader, m_irrSceneElementName.c_str()) &&
                       readSceneNode(reader, nullptr, userDataSerializer, 0);
            break;
        }
        // Non-blank text before the first element stops the search with complete still false.
        // Headers, comments and other node kinds before it are passed over.
        if (type == io::EXN_TEXT && !isBlank(reader->getNodeData()))
            break;
    }
    // The parameter is restored on every path, failure included, before the result is logged or
    // returned.
    m_parameters->setAttribute(COLLADA_INSTANCES_PARAMETER, createInstances);
    if (!complete)
        os::Printer::log("Scene file is not one whole scene element", file->getFileName(), ELL_ERROR);

    reader->drop();
    return complete;
}

bool CSceneManager::readSceneNode(io::IXMLReader* reader, ISceneNode* parent, ISceneUserDataSerializer* serializer,
                                  u32 depth)
{
    // Called with the reader on a start element. Without a parent, only the scene element maps to
    // the manager itself. With a parent, only a node element is created. In all other cases node
    // stays null, but the element's contents are still read to its end so the reader stays in
    // step; children of a null node are read with a null parent and so are not created.
    ISceneNode* node = nullptr;
    if (!parent)
    {
        if (isElement(reader, m_irrSceneElementName.c_str()))
            node = this;
    }
    else if (isElement(reader, m_nodeElementName.c_str()))
    {
        const core::stringc typeName(reader->getAttributeValueSafe(m_typeAttributeName.c_str()));
        // Factories are tried from the last registered back to the first, so a later factory
        // overrides an earlier one for the same type name. With three factories the order is index
        // 2, 1, 0, stopping at the first node made.
        for (u32 i = m_sceneNodeFactories.size(); i > 0 && !node; --i)
            node = m_sceneNodeFactories[i - 1]->addSceneNode(typeName.c_str(), parent);
        if (!node)
            os::Printer::log("Could not create scene node of unknown type", typeName.c_str(), ELL_INFORMATION);
    }

    // The element's own end must come: a file that stops inside it is cut short.
    bool complete = true;
    // Set only by a matching end tag. When read() returns false at the end of the stream, ended
    // stays false and the element counts as cut short.
    bool ended = false;
    while (complete && reader->read())
    {
        const io::EXML_NODE type = reader->getNodeType();
        const wchar_t* name = reader->getNodeName();
        if (type == io::EXN_ELEMENT)
        {
            if (isNamed(name, ATTRIBUTES_ELEMENT))
            {
                // The attributes are read even when node is null, so the reader moves past the
                // whole attributes element.
                io::IAttributes* attributes = m_fileSystem->createEmptyAttributes(m_driver);
                attributes->read(reader, true);
                if (node)
                    node->deserializeAttributes(attributes);
                attributes->drop();
            }
            else if (isNamed(name, MATERIALS_ELEMENT))
            {
                readMaterials(reader, node);
            }
            else if (isNamed(name, ANIMATORS_ELEMENT))
            {
                readAnimators(reader, node);
            }
            else if (isNamed(name, USER_DATA_ELEMENT))
            {
                readUserData(reader, node, serializer);
            }
            else if (isNamed(name, m_nodeElementName.c_str()) || isNamed(name, m_irrSceneElementName.c_str()))
            {
                // The scene element is depth 0. With a MAX_SCENE_FILE_DEPTH of 4, elements at
                // depths 0 to 3 are read, and a node inside a depth-3 element fails the whole
                // load.
                if (depth + 1 >= MAX_SCENE_FILE_DEPTH)
                {
                    os::Printer::log("Scene file nests its nodes too deeply", ELL_ERROR);
                    complete = false;
                }
                else
                {
                    // A failed child also ends this loop, so the failure passes up through every
                    // level to loadScene.
                    complete = readSceneNode(reader, node, serializer, depth + 1);
                }
            }
            else
            {
                // The unknown element is only logged, not skipped. Its inner elements are met by
                // this same loop, so an attributes element nested inside it is applied to the
                // current node.
                const core::stringc elementName(name);
                os::Printer::log("Found unknown element in vavorivo scene file", elementName.c_str(), ELL_INFORMATION);
            }
        }
        else if (type == io::EXN_ELEMENT_END &&
                 (isNamed(name, m_nodeElementName.c_str()) || isNamed(name, m_irrSceneElementName.c_str())))
        {
            ended = true;
            break;
        }
    }

    // OnCreateNode runs after the node's attributes, materials, animators, user data and children
    // have been read. It also runs when the read failed partway.
    if (node && serializer)
        serializer->OnCreateNode(node);
    return complete && ended;
}

// Each attributes element fills the material at the next index in file order. Entries beyond
// getMaterialCount are parsed and discarded. Reaching the end of the stream just returns, and
// readSceneNode's loop then finds no end tag and reports the element incomplete.
void CSceneManager::readMaterials(io::IXMLReader* reader, ISceneNode* node)
{
    u32 index = 0;
    while (reader->read())
    {
        if (isElement(reader, ATTRIBUTES_ELEMENT))
        {
            io::IAttributes* attributes = m_fileSystem->createEmptyAttributes(m_driver);
            attributes->read(reader, false);
            if (node && m_driver && index < node->getMaterialCount())
                m_driver->fillMaterialStructureFromAttributes(node->getMaterial(index), attributes);
            attributes->drop();
            ++index;
        }
        else if (isElementEnd(reader, MATERIALS_ELEMENT))
        {
            break;
        }
    }
}

// The "Type" string chooses the animator. Animator factories are tried in registration order,
// first to last, unlike node factories. The node is handed to the factory, and the factory's
// reference is dropped once the animator has its attributes.
void CSceneManager::readAnimators(io::IXMLReader* reader, ISceneNode* node)
{
    while (reader->read())
    {
        if (isElement(reader, ATTRIBUTES_ELEMENT))
        {
            io::IAttributes* attributes = m_fileSystem->createEmptyAttributes(m_driver);
            attributes->read(reader, false);
            if (node)
            {
                const core::stringc typeName = attributes->getAttributeAsString("Type");
                ISceneNodeAnimator* animator = nullptr;
                for (u32 i = 0; i < m_sceneNodeAnimatorFactories.size() && !animator; ++i)
                    animator = m_sceneNodeAnimatorFactories[i]->createSceneNodeAnimator(typeName.c_str(), node);
                if (animator)
                {
                    animator->deserializeAttributes(attributes);
                    animator->drop();
                }
            }
            attributes->drop();
        }
        else if (isElementEnd(reader, ANIMATORS_ELEMENT))
        {
            break;
        }
    }
}

// Each attributes element in the block goes to OnReadUserData. Without a node or a serializer, the
// elements are parsed and thrown away.
void CSceneManager::readUserData(io::IXMLReader* reader, ISceneNode* node, ISceneUserDataSerializer* serializer)
{
    while (reader->read())
    {
        if (isElement(reader, ATTRIBUTES_ELEMENT))
        {
            io::IAttributes* attributes = m_fileSystem->createEmptyAttributes(m_driver);
            attributes->read(reader, false);
            if (node && serializer)
                serializer->OnReadUserData(node, attributes);
            attributes->drop();
        }
        else if (isElementEnd(reader, USER_DATA_ELEMENT))
        {
            break;
        }
    }
}

// ---- Saving ----------------------------------------------------------------------------------

bool CSceneManager::saveScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer)
{
    // A null or empty name, or no file system, fails before anything is written.
    if (!filename || !filename[0] || !m_fileSystem)
        return false;

    // Written beside the old file and put in its place only when complete, so that a failed save
    // leaves the old scene as it was.
    const core::stringc temporaryName = core::stringc(filename) + ".tmp";
    io::IWriteFile* file = m_fileSystem->createAndWriteFile(temporaryName.c_str(), false);
    if (!file)
        return false;

    // Write failures and the byte count are both taken from this wrapper. The size is read before
    // the last drop closes the file.
    io::CCheckedWriteFile* checked = new (MemHint(0)) io::CCheckedWriteFile(file);
    file->drop();
    // The stream overload wraps the file again, and its result covers only that inner wrapper, so
    // this wrapper's own failure flag is checked as well.
    bool written = saveScene(checked, userDataSerializer) && !checked->failed();
    const u32 size = checked->written();
    // Dropping the last reference closes the file.
    checked->drop();

    // The steps run in order and each needs the one before: the write succeeded, then the reopened
    // file has exactly the written size, then the rename succeeds. If any step fails, the
    // temporary file is removed and the old scene is left in place.
    written =
        written && plainFileHasSize(temporaryName.c_str(), size) && std::rename(temporaryName.c_str(), filename) == 0;
    if (!written)
        std::remove(temporaryName.c_str());
    return written;
}

bool CSceneManager::saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer)
{
    // Writes the XML header, then the whole tree starting from the manager itself. writeSceneNode
    // returns nothing, so success depends only on the wrapper's failure flag.
    if (!file || !m_fileSystem)
        return false;

    io::CCheckedWriteFile* checked = new (MemHint(0)) io::CCheckedWriteFile(file);
    io::IXMLWriter* writer = m_fileSystem->createXMLWriter(checked);
    if (!writer)
    {
        checked->drop();
        return false;
    }
    writer->writeXMLHeader();
    writeSceneNode(writer, this, userDataSerializer);
    writer->drop();

    const bool complete = !checked->failed();
    checked->drop();
    return complete;
}

void CSceneManager::writeSceneNode(io::IXMLWriter* writer, ISceneNode* node, ISceneUserDataSerializer* serializer)
{
    // A debug object is left out together with all of its children.
    if (!writer || !node || node->isDebugObject())
        return;

    const wchar_t* elementName = m_nodeElementName.c_str();
    // The manager is written as the scene element, with no type attribute. Every other node is
    // written as a node element carrying its type name; that name is empty when
    // getSceneNodeTypeName has none, and readSceneNode then logs the node as an unknown type.
    if (node == this)
    {
        elementName = m_irrSceneElementName.c_str();
        writer->writeElement(elementName, false);
    }
    else
    {
        const c8* typeName = getSceneNodeTypeName(node->getType());
        const core::stringw wideTypeName(typeName ? typeName : "");
        writer->writeElement(elementName, false, m_typeAttributeName.c_str(), wideTypeName.c_str());
    }
    writer->writeLineBreak();
    writer->writeLineBreak();

    // This one attributes object is used again for each animator below and is released only after
    // the children have been written.
    io::IAttributes* attributes = m_fileSystem->createEmptyAttributes(m_driver);
    node->serializeAttributes(attributes);
    // A node with no attributes writes no attributes element at all.
    if (attributes->getAttributeCount() > 0)
    {
        attributes->write(writer);
        writer->writeLineBreak();
    }

    const u32 materialCount = node->getMaterialCount();
    // Materials are written in index order because readMaterials fills them back by position.
    // Without a driver, no materials element is written.
    if (materialCount > 0 && m_driver)
    {
        writer->writeElement(MATERIALS_ELEMENT);
        writer->writeLineBreak();
        for (u32 i = 0; i < materialCount; ++i)
        {
            io::IAttributes* material = m_driver->createAttributesFromMaterial(node->getMaterial(i));
            if (material)
            {
                material->write(writer);
                material->drop();
            }
        }
        writer->writeClosingTag(MATERIALS_ELEMENT);
        writer->writeLineBreak();
    }

    const ISceneNodeAnimatorList& animators = node->getAnimators();
    if (!animators.empty())
    {
        writer->writeElement(ANIMATORS_ELEMENT);
        writer->writeLineBreak();
        for (ISceneNodeAnimatorList::ConstIterator it = animators.begin(); it != animators.end(); ++it)
        {
            // Cleared for each animator so that no values carry over from the node or from the
            // animator before it. "Type" is written first because readAnimators uses it to choose
            // a factory.
            attributes->clear();
            const c8* typeName = getAnimatorTypeName((*it)->getType());
            attributes->addString("Type", typeName ? typeName : "");
            (*it)->serializeAttributes(attributes);
            attributes->write(writer);
        }
        writer->writeClosingTag(ANIMATORS_ELEMENT);
        writer->writeLineBreak();
    }

    if (serializer)
    {
        // Written only when the serializer returns attributes for this node. The reference it
        // returns is dropped after writing.
        if (io::IAttributes* userData = serializer->createUserData(node))
        {
            writer->writeLineBreak();
            writer->writeElement(USER_DATA_ELEMENT);
            writer->writeLineBreak();
            userData->write(writer);
            writer->writeClosingTag(USER_DATA_ELEMENT);
            writer->writeLineBreak();
            writer->writeLineBreak();
            userData->drop();
        }
    }

    // Children are written inside this element, before its closing tag. This gives the nesting
    // that readSceneNode reads back with depth.
    const ISceneNodeList& children = node->getChildren();
    for (ISceneNodeList::ConstIterator it = children.begin(); it != children.end(); ++it)
        writeSceneNode(writer, *it, serializer);

    attributes->drop();
    // elementName was chosen above, so the closing tag matches the opening tag: the scene element
    // for the manager and the node element for everything else.
    writer->writeClosingTag(elementName);
    writer->writeLineBreak();
    writer->writeLineBreak();
}

// ---- Binary scenes ---------------------------------------------------------------------------

ISceneNode* CSceneManager::loadColladaScene(const c8* filename)
{
    // As in loadScene, a null name or no file system is handled like a file that cannot be opened,
    // and reportMissing is called only when there is a name.
    io::IReadFile* file = (filename && m_fileSystem) ? m_fileSystem->createAndOpenFile(filename) : nullptr;
    if (!file)
    {
        os::Printer::log("Could not load mesh, because file could not be opened.", filename ? filename : "", ELL_ERROR);
        if (filename)
            os::DamagedFile::reportMissing(filename);
        return nullptr;
    }
    ISceneNode* scene = loadColladaScene(file);
    file->drop();
    if (!scene)
        os::DamagedFile::report(filename, "is damaged (not a model that can be read)");
    return scene;
}

ISceneNode* CSceneManager::loadColladaScene(io::IReadFile* file)
{
    if (!file)
        return nullptr;

    // The parameter is set to true only while the binary module builds the scene. The value from
    // before is written back at the end.
    const bool createInstances = swapBoolParameter(COLLADA_INSTANCES_PARAMETER, true);

    const c8* name = file->getFileName();
    // The name is lower-cased so the test ignores case. For example, "Level.BDAE" becomes
    // "level.bdae" and matches.
    core::stringc lowerName(name ? name : "");
    lowerName.make_lower();

    ISceneNode* scene = nullptr;
    // Only names that contain ".bdae" anywhere are tried, so "x.bdae.bak" is tried too. Any other
    // name leaves scene null and takes the unsupported-format log.
    if (std::strstr(lowerName.c_str(), ".bdae"))
        scene = registry::constructBinaryScene(file);
    if (scene)
        os::Printer::log("Loaded mesh", name ? name : "", ELL_INFORMATION);
    else
        os::Printer::log("Could not load mesh, file format seems to be unsupported", name ? name : "", ELL_ERROR);

    // Restored whether or not a scene was made.
    m_parameters->setAttribute(COLLADA_INSTANCES_PARAMETER, createInstances);
    return scene;
}
} // namespace scene
} // namespace irr

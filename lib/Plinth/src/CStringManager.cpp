#include "CStringManager.h"

#include "BaseTypes.h"
#include "BundleFault.h"
#include "CVavorivo.h"
#include "Device.h"
#include "IFileSystem.h"
#include "IGame.h"
#include "IReadFile.h"
#include "IStringPackDef.h"
#include "VavorivoDevice.h"
#include "host/DeviceFacts.h"
#include "io/LittleEndianReader.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace
{
// The longest language code looked up.
const size_t kMaxCodeLength = 49;

// Whether the file still holds count bytes from where it stands.
bool Holds(irr::io::IReadFile* file, long long count)
{
    return static_cast<long long>(file->getPos()) + count <= file->getSize();
}

// A little-endian u32 of the file; bytes past its end read as 0.
irr::u32 ReadU32(irr::io::IReadFile* file)
{
    unsigned char b[4];
    return irr::io::LittleEndianReader::afterRead(b, file->read(b, 4)).u32At(0);
}

// Moves count bytes on, stopping at the end of the file.
void SkipBytes(irr::io::IReadFile* file, irr::u32 count)
{
    long long target = static_cast<long long>(file->getPos()) + count;
    if (target > file->getSize())
        target = file->getSize();
    file->seek(static_cast<irr::s32>(target));
}

// One string record: its length, then (unless empty) a mark and UTF-16 text. False when the file
// ends before the record does (the text then holds what was there).
bool ReadString(irr::io::IReadFile* file, irr::core::string<wchar_t>& text)
{
    text = irr::core::string<wchar_t>();
    if (!Holds(file, 4))
    {
        SkipBytes(file, 4);
        return false;
    }
    const irr::u32 length = ReadU32(file);
    const bool whole = Holds(file, length);
    if (length < 2)
    {
        // A record of one byte cannot hold its mark: it is skipped as empty.
        SkipBytes(file, length);
        return whole;
    }
    SkipBytes(file, 2);
    const irr::u32 textBytes = length - 2;
    const irr::u32 maxBytes = CStringManager::kMaxTextUnits * 2;
    const irr::u32 take = textBytes < maxBytes ? textBytes : maxBytes;

    unsigned char bytes[CStringManager::kMaxTextUnits * 2];
    const irr::s32 got = take ? file->read(bytes, take) : 0;
    if (got >= 0 && static_cast<irr::u32>(got) == take && take < textBytes)
        SkipBytes(file, textBytes - take);

    // The text ends at a 0 unit or where the bytes read end.
    const irr::io::LittleEndianReader in = irr::io::LittleEndianReader::afterRead(bytes, got);
    for (irr::u32 i = 0; i < in.size(); i += 2)
    {
        const wchar_t unit = static_cast<wchar_t>(in.u16At(i));
        if (!unit)
            break;
        text.append(unit);
    }
    return whole;
}
} // namespace

CStringManager::CStringManager() : m_language(-1), m_stringPackDef(nullptr) {}

CStringManager::~CStringManager()
{
    delete m_stringPackDef;
}

irr::core::string<char> CStringManager::GetFileName()
{
    // The device's game; before the device has it, the game this manager is a part of.
    Device* device = Device::s_instance;
    IGame* game = device ? device->GetGame() : nullptr;
    if (!game)
        game = dynamic_cast<IGame*>(this);
    irr::core::string<char> name(game ? game->GetName().c_str() : "");
    name += "_lang.cfg";
    return name;
}

void CStringManager::SetInitialValues()
{
    m_language = GetUserPreferredLanguage();
}

void CStringManager::InitializeStoreable()
{
    AddMemToStorage(&m_language, 4);
}

void CStringManager::Init(IStringPackDef* def)
{
    if (def != m_stringPackDef)
        delete m_stringPackDef;
    m_stringPackDef = def;
    if (!def)
        return;
    m_strings.assign(def->GetStringCount(), irr::core::string<wchar_t>());
    Load();
    if (!IsLanguageValid(m_language))
    {
        // A damaged or short language file: back to the preferred language, written again.
        m_language = GetUserPreferredLanguage();
        Save();
    }
    RefreshPacks();
}

int CStringManager::GetLanguageIndex()
{
    return m_language;
}

const char* CStringManager::GetLanguage()
{
    return m_stringPackDef && IsLanguageValid(m_language) ? m_stringPackDef->GetLangShort(m_language) : "";
}

int CStringManager::GetLanguageIndexKivra()
{
    return m_language;
}

int CStringManager::GetUserPreferredLanguage()
{
    if (!m_stringPackDef)
        return 0;
    std::string code = host::DeviceFacts::language();
    if (code.empty())
        return 0;
    if (code.size() > kMaxCodeLength)
        code.resize(kMaxCodeLength);
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int lang = m_stringPackDef->IsLanguageSupported(code.c_str());
    return IsLanguageValid(lang) ? lang : 0;
}

void CStringManager::SetLanguage(int lang)
{
    if (lang == m_language)
        return;
    if (!IsLanguageValid(lang))
    {
        std::printf("Language %d is not one of the game's\n", lang);
        return;
    }
    m_language = lang;
    RefreshPacks();
    Save();
}

irr::core::string<wchar_t> CStringManager::GetString(int id)
{
    if (m_stringPackDef)
        id = m_stringPackDef->GetShownStringId(id);
    if (id < 0 || static_cast<size_t>(id) >= m_strings.size())
        return irr::core::string<wchar_t>();
    return m_strings[id];
}

void CStringManager::RefreshPacks()
{
    if (!m_stringPackDef || !IsLanguageValid(GetLanguageIndex()))
        return;
    const char* name = m_stringPackDef->GetLangFileName(GetLanguageIndex());
    irr::io::IFileSystem* fileSystem = CVavorivo::s_device ? CVavorivo::s_device->getFileSystem() : nullptr;
    irr::io::IReadFile* pFile = fileSystem && name ? fileSystem->createAndOpenFile(name) : nullptr;
    // The game's texts come from the pack alone: without a whole one there is nothing to show.
    if (!pFile)
        BundleFault(name ? name : "the string pack", "is missing");
    const irr::u32 nStrings = ReadU32(pFile);
    if (nStrings != m_stringPackDef->GetStringCount())
    {
        const long size = pFile->getSize();
        pFile->drop();
        BundleFault(name, size == 0 ? std::string("is empty")
                                    : "is damaged (it holds " + std::to_string(nStrings) + " strings, not " +
                                          std::to_string(m_stringPackDef->GetStringCount()) + ")");
    }
    m_strings.resize(nStrings);
    for (irr::u32 id = 0; id < nStrings; ++id)
    {
        // A pack cut short would leave every later text empty: the menus would show blank buttons.
        if (!ReadString(pFile, m_strings[id]))
        {
            pFile->drop();
            BundleFault(name, "is damaged (it ends inside string " + std::to_string(id + 1) + " of " +
                                  std::to_string(nStrings) + ")");
        }
    }
    pFile->drop();
}

bool CStringManager::IsLanguageValid(int lang)
{
    return m_stringPackDef && lang >= 0 && static_cast<unsigned int>(lang) < m_stringPackDef->GetLanguageCount();
}

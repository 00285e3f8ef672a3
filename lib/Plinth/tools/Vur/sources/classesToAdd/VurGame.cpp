/*
 * Holds one catalogue game and reads its package. The configuration fills the fixed-size text
 * fields through the setters. CheckForStatus then picks the package: either the game's own file,
 * or an entry of the pack index that ReadPackIndex loads into the shared static array. LoadRes and
 * LoadScreenshots open that package at its start and read its records in file order: splash, icon,
 * three UTF-16 texts, then three screenshots. Each loader reads into locals and moves them into
 * the record only when every part read. OpenLink fills a redirect URL template and hands it to the
 * root Vur instance.
 */
#include "VurGame.h"

#include "host/DeviceFacts.h"
#include "host/NetSettings.h"
#include "host/PercentEncode.h"

#include "Vur.h"

#include "VurDataFiles.h"
#include "VurTexture.h"
#include "VurUtils.h"

#include "IImage.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

VurPackEntry* VurGame::s_packs = nullptr;
int VurGame::s_packCount = 0;

namespace
{

// A pack index entry on file is 15 name bytes and a 32-bit offset, 19 bytes in all; ReadPackIndex
// uses this to bound the entry count by the file size.
const int kPackNameBytes = 15;
const int kPackEntryBytes = kPackNameBytes + 4;

// Zero-fills the field, then copies at most N - 1 characters so a zero always ends it; with N of
// 5, "ABCDEFG" keeps "ABCD", and null text leaves the field empty.
template <size_t N> void copyText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    for (size_t i = 0; text && i + 1 < N && text[i]; ++i)
        field[i] = text[i];
}

// A 32-bit byte length and that many bytes of UTF-16 text; false when cut short or too large.
bool readText(FILE* file, std::u16string& text)
{
    int length = 0;
    // Every bound is checked before the buffer is sized, so a bad length read from the file
    // allocates nothing.
    if (!readInt32(file, &length) || length < 0 || length > VUR_SCRATCH_SIZE || length > bytesLeft(file))
        return false;
    std::vector<unsigned char> bytes(size_t(length) + 1);
    if (length > 0 && std::fread(bytes.data(), 1, size_t(length), file) != size_t(length))
        return false;
    text.clear();
    // Bytes pair up little-endian into UTF-16 units, so 0x41 then 0x00 gives 'A'; an odd last byte
    // is dropped.
    for (int i = 0; i + 1 < length; i += 2)
        text += char16_t(bytes[size_t(i)] | bytes[size_t(i) + 1] << 8);
    return true;
}

bool skipText(FILE* file)
{
    int length = 0;
    // Only checks that the length fits in the bytes left, then seeks past the text without reading
    // it.
    return readInt32(file, &length) && length >= 0 && length <= bytesLeft(file) &&
           std::fseek(file, length, SEEK_CUR) == 0;
}

void drop(irr::video::IImage*& image)
{
    // Drops the reference and nulls the pointer, so later calls on the same pointer do nothing.
    if (image)
        image->drop();
    image = nullptr;
}

} // namespace

VurGame::VurGame()
{
    for (int& priority : m_priorities)
        priority = std::rand() % 10;
}

VurGame::~VurGame()
{
    // Only records that were given a code are logged.
    if (m_code[0])
        trace(VUR_TRACE_RELEASE_GAMES, "Releasing %s\n", m_code);
    ReleaseResources();
    ReleaseScreenshots();
}

void VurGame::ReleaseResources()
{
    // Screenshots are kept here; ReleaseScreenshots frees those.
    delete m_splash;
    m_splash = nullptr;
    drop(m_icon);
    drop(m_demoIcon);
    m_name.clear();
    m_secondText.clear();
    m_description.clear();
}

void VurGame::SetCode(const char* code)
{
    copyText(m_code, code);
}

void VurGame::SetDemoCode(const char* code)
{
    copyText(m_demoCode, code);
}

void VurGame::SetMD5(const char* md5)
{
    copyText(m_md5, md5);
}

void VurGame::SetFileName(const char* name)
{
    copyText(m_fileName, name);
}

void VurGame::SetURL(const char* url)
{
    copyText(m_url, url);
}

void VurGame::SetPriority(int value, int index)
{
    // An index outside 0 ... 3 is ignored.
    if (index >= 0 && index < 4)
        m_priorities[index] = value;
}

void VurGame::SetCountryNumber(int which, int value)
{
    // A which outside 0 ... 3 is ignored.
    if (which >= 0 && which < 4)
        m_countryNumbers[which] = value;
}

int VurGame::GetCountryNumber(int which) const
{
    return which >= 0 && which < 4 ? m_countryNumbers[which] : 0;
}

irr::video::IImage* VurGame::GetScreenshot(int i) const
{
    return i >= 0 && i < 3 ? m_screenshots[i] : nullptr;
}

int VurGame::GetPriority(int index) const
{
    if (!m_hasPackage || index < 0 || index >= 4)
        return 0;
    return m_priorities[index];
}

bool VurGame::IsLandscape(int i) const
{
    const irr::video::IImage* shot = GetScreenshot(i);
    return shot && shot->getDimension().Width > shot->getDimension().Height;
}

bool VurGame::hasDemo() const
{
    return m_demoCode[0] != 0 && std::strcmp(m_demoCode, "XXXX") != 0;
}

bool VurGame::hasDemoAndFilesSlow(const char* language) const
{
    if (!hasDemo() || !language)
        return false;
    const std::string code = m_demoCode;
    // With demo code "AB12" and language "en" these are AB12_icon.png, AB12_gametitle_en.txt and
    // AB12_gamedescription_en.txt.
    const std::string names[] = {code + "_icon.png", code + "_gametitle_" + language + ".txt",
                                 code + "_gamedescription_" + language + ".txt"};
    for (const std::string& name : names)
        if (!fileExists(name.c_str()))
            return false;
    return true;
}

int VurGame::FindPack(const char* name) const
{
    // Linear search for an exact, case-sensitive name; the first match wins.
    for (int k = 0; k < s_packCount; ++k)
        if (std::strcmp(s_packs[k].name, name) == 0)
            return k;
    return -1;
}

void VurGame::CheckForStatus(const char* language, const char* country)
{
    // Cleared first, so each return below leaves it set only when that path proves the package
    // current.
    m_upToDate = false;
    if (!m_fileName[0])
    {
        char name[64];
        // Without a configured file name, the pack index is searched for
        // code_language_country.Vur, then for code_language.Vur. Code "ABCD" with "en" and "US"
        // gives "ABCD_en_US.Vur", which is 14 characters, the most the field holds.
        std::snprintf(name, sizeof(name), "%s_%s_%s.Vur", m_code, language, country);
        int k = FindPack(name);
        if (k < 0)
        {
            std::snprintf(name, sizeof(name), "%s_%s.Vur", m_code, language);
            k = FindPack(name);
        }
        // The last name tried is stored even when neither was found.
        SetFileName(name);
        m_packIndex = k;
        m_hasPackage = k >= 0;
        m_upToDate = k >= 0;
        if (k >= 0)
            trace(VUR_TRACE_GAMES, "Game %s is available at original files at index %d\n", m_code, k);
        else
            trace(VUR_TRACE_GAMES,
                  "Game %s is not available at original files, but original config was loaded... This shouldn't "
                  "ever happen report please!\n",
                  m_code);
        return;
    }
    // A file of that name wins over the pack index. Pack index -1 makes OpenPackage open the file
    // itself, and only a matching MD5 marks it current.
    if (fileExists(m_fileName))
    {
        m_hasPackage = true;
        m_packIndex = -1;
        m_upToDate = MD5Matches(m_fileName, m_md5) == 1;
        if (m_upToDate)
            trace(VUR_TRACE_GAMES, "Game %s is available at it's own file and updated\n", m_code);
        else
            trace(VUR_TRACE_GAMES, "Game %s is available at it's own file but not updated\n", m_code);
        return;
    }
    trace(VUR_TRACE_GAMES, "Game %s is not available at it's own file... Checking original files\n", m_code);
    // The configured name is then looked up in the pack index; a hit on this path leaves
    // m_upToDate false.
    m_packIndex = FindPack(m_fileName);
    m_hasPackage = m_packIndex >= 0;
    if (m_hasPackage)
        trace(VUR_TRACE_GAMES, "Game %s is available at original files at index %d\n", m_code, m_packIndex);
    else
        trace(VUR_TRACE_GAMES, "Game %s is not available\n", m_code);
}

FILE* VurGame::OpenPackage() const
{
    // Pack index -1 means the game's own file, which starts at its first byte.
    if (m_packIndex < 0)
        return openFile(m_fileName);
    // An index past the current pack count gives null instead of reading s_packs out of range.
    if (m_packIndex >= s_packCount)
        return nullptr;
    FILE* file = openFile("textures");
    // The shared pack file is opened anew and moved to this package's offset; a failed seek closes
    // it again.
    if (file && std::fseek(file, s_packs[m_packIndex].offset, SEEK_SET) != 0)
    {
        std::fclose(file);
        file = nullptr;
    }
    return file;
}

void VurGame::LoadRes(const char* language)
{
    if (!m_hasPackage || m_resourcesLoaded)
        return;
    FILE* file = OpenPackage();
    if (!file)
        return;
    std::vector<char> buffer(VUR_SCRATCH_SIZE);
    // Everything is read first and kept only when the whole package reads.
    std::unique_ptr<VurTexture> splash;
    bool ok = true;
    // With priorities 1 to 3 all zero no splash texture is built, but its record is still skipped
    // so the icon is read from the right place.
    if (m_priorities[1] == 0 && m_priorities[2] == 0 && m_priorities[3] == 0)
    {
        trace(VUR_TRACE_GAMES, "Skipping splash for %s\n", m_code);
        ok = skipTexture(file);
    }
    else
    {
        trace(VUR_TRACE_GAMES, "Loading splash for %s\n", m_code);
        splash.reset(loadTexture(file, buffer.data(), false, 0));
        ok = splash != nullptr;
    }
    irr::video::IImage* icon = ok ? loadImage(file, buffer.data()) : nullptr;
    std::u16string texts[3];
    // The && chain stops at the first failure, so nothing past a bad record is read.
    ok = ok && icon && readText(file, texts[0]) && readText(file, texts[1]) && readText(file, texts[2]);
    std::fclose(file);
    if (!ok)
    {
        drop(icon);
        std::printf("Package of game %s not read\n", m_code);
        return;
    }
    // Old resources are freed only now, after everything read, because ReleaseResources also
    // clears the three texts.
    ReleaseResources();
    m_splash = splash.release();
    m_icon = icon;
    m_name = texts[0];
    m_secondText = texts[1];
    m_description = texts[2];
    m_resourcesLoaded = true;
    trace(VUR_TRACE_GAMES, "Game %s was succesfully loaded!\n", m_code);

    // The demo status is set only after a successful read, from whether all three demo files exist
    // in the language.
    if (hasDemoAndFilesSlow(language))
    {
        LoadDemoFiles(language);
        m_demoStatus = DEMO_FILES_PRESENT;
    }
    else
        m_demoStatus = DEMO_FILES_MISSING;
}

void VurGame::LoadDemoFiles(const char* language)
{
    // The previous demo icon is dropped, so a repeated call replaces it.
    drop(m_demoIcon);
    m_demoIcon = loadDemoIcon(m_demoCode);
    loadDemoTitle(m_demoCode, language, m_demoTitle);
    loadDemoDescription(m_demoCode, language, m_demoDescription);
}

void VurGame::PackageArrived()
{
    m_hasPackage = true;
    m_upToDate = true;
    // Clearing the loaded flag lets the next LoadRes read the package again; the previous
    // resources stay until that read succeeds.
    m_resourcesLoaded = false;
}

void VurGame::LoadScreenshots()
{
    if (!m_hasPackage || m_screenshotsLoaded)
        return;
    FILE* file = OpenPackage();
    if (!file)
        return;
    std::vector<char> buffer(VUR_SCRATCH_SIZE);
    // Screenshots follow the splash and icon pictures and the three texts, so those five records
    // are skipped first.
    bool ok = skipTexture(file) && skipTexture(file) && skipText(file) && skipText(file) && skipText(file);
    irr::video::IImage* shots[3] = {};
    // All three screenshots must load; one failure drops those already read.
    for (int i = 0; ok && i < 3; ++i)
        ok = (shots[i] = loadImage(file, buffer.data())) != nullptr;
    std::fclose(file);
    if (!ok)
    {
        for (irr::video::IImage*& shot : shots)
            drop(shot);
        std::printf("Screenshots of game %s not read\n", m_code);
        return;
    }
    for (int i = 0; i < 3; ++i)
    {
        // Each old screenshot is dropped before its slot is overwritten.
        drop(m_screenshots[i]);
        m_screenshots[i] = shots[i];
    }
    m_screenshotsLoaded = true;
    trace(VUR_TRACE_GAMES, "Screenshots for game %s were succesfully loaded!\n", m_code);
}

void VurGame::ReleaseScreenshots()
{
    if (m_screenshots[0])
        trace(VUR_TRACE_GAMES, "Releasing screenshots for %s\n", m_code);
    for (irr::video::IImage*& shot : m_screenshots)
        drop(shot);
    m_screenshotsLoaded = false;
}

void VurGame::ReadPackIndex()
{
    // The old index is freed first, so a missing or bad file leaves the index empty rather than
    // stale.
    FreePackIndex();
    FILE* file = openFile("textures");
    if (!file)
        return;
    const long size = bytesLeft(file);
    int count = 0;
    // The count is checked against the bytes left after the 4-byte count, computed in long so
    // count * 19 cannot overflow int; a 1000-byte file allows at most 52 entries (996 / 19).
    bool ok = readInt32(file, &count) && count >= 0 && long(count) * kPackEntryBytes <= size - 4;
    // At least one element is allocated, so a count of 0 still gives a non-null array.
    VurPackEntry* packs = ok ? new VurPackEntry[count > 0 ? count : 1] : nullptr;
    for (int i = 0; ok && i < count; ++i)
    {
        std::memset(packs[i].name, 0, sizeof(packs[i].name));
        // Each name must hold a zero within its 15 bytes, and each offset must lie inside the
        // file; the array's 16th name byte stays zero from the memset.
        ok = std::fread(packs[i].name, 1, kPackNameBytes, file) == size_t(kPackNameBytes) &&
             std::memchr(packs[i].name, 0, kPackNameBytes) != nullptr && readInt32(file, &packs[i].offset) &&
             packs[i].offset >= 0 && packs[i].offset < size;
    }
    std::fclose(file);
    if (!ok)
    {
        std::printf("Bad pack index\n");
        delete[] packs;
        return;
    }
    // The index is published only after every entry checked out.
    s_packs = packs;
    s_packCount = count;
}

void VurGame::FreePackIndex()
{
    delete[] s_packs;
    s_packs = nullptr;
    s_packCount = 0;
}

void VurGame::OpenBuyLink(const char* extra)
{
    // OpenLink replaces the capitalised placeholders. The video link differs only by t=video, its
    // log label and its error text id.
    OpenLink("/redir/?from=FROM&op=IPHO&pp=1&game=GAME&ver=VERSION&lg=LANG&country=COUNTRY&d=DEVICE&f=FIRMWARE"
             "&udid=UDIDPHONE",
             extra, "BuyLink: ", 11);
}

void VurGame::OpenVideoLink(const char* extra)
{
    OpenLink("/redir/?from=FROM&op=IPHO&pp=1&t=video&game=GAME&ver=VERSION&lg=LANG&country=COUNTRY&d=DEVICE"
             "&f=FIRMWARE&udid=UDIDPHONE",
             extra, "VideoLink: ", 12);
}

void VurGame::OpenLink(const char* pattern, const char* extra, const char* logLabel, int errorTextId)
{
    Vur* root = Vur::s_vurInstance;
    if (!root)
        return;
    // The full game's code is sent when the full game list is shown; otherwise the free version's
    // code is sent.
    const char* product = root->IsFullGameListShown() ? m_code : m_demoCode;
    // The redirect host's base URL is put in front of the filled template. Each capitalised key is
    // swapped for the catalogue's version, game, language or locale, or for the device's model, OS
    // version or identifier.
    std::string link = host::NetSettings::baseUrl(host::NetSettings::kRedirectHost) +
                       fillTemplate(pattern, {{"GAME", product},
                                              {"VERSION", Vur::s_vurData.s_vurDataVersion},
                                              {"FROM", Vur::s_vurData.s_vurDataGame},
                                              {"LANG", Vur::s_vurData.s_vurDataLang},
                                              {"COUNTRY", Vur::s_vurData.s_vurDataLocale},
                                              {"DEVICE", host::DeviceFacts::hardwareModel()},
                                              {"FIRMWARE", host::DeviceFacts::osVersion()},
                                              {"UDIDPHONE", host::DeviceFacts::uniqueIdentifier()}});
    // Extra text is percent-encoded before it is added as spec_cat.
    if (extra && extra[0])
        link += "&spec_cat=" + host::PercentEncode(extra);
    trace(VUR_TRACE_GAMES, "%s%s\n", logLabel, link.c_str());
    // The cheat state and the error text id are passed to the root unchanged.
    root->openUrl(link.c_str(), root->getCheatState(), errorTextId);
}

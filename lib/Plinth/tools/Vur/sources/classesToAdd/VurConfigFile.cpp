/*
 * Parses the binary catalogue configuration into the caller's game records and keeps the new-items
 * bookkeeping. readConfigFile checks the version tag and game count, then reads every record
 * through readRecord into ConfigRecords before anything is applied. A file that fails anywhere
 * leaves the games untouched, and ReadConfig then reports 0 games. ReadConfig copies each record
 * onto games[i] and picks the device country's ratings and prices out of the per-country lists
 * with FindCountryValue. setPriceUpdatedValues compares the games against the previous
 * configuration, and savePricesStates counts changed prices and downloaded-package markers into
 * the badge text; IsValidConfig runs the same parser over bytes in memory.
 */
#include "VurConfigFile.h"

#include "VurDataFiles.h"
#include "VurGame.h"
#include "VurUtils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

const char kVersion[] = "v1.4.0";
// The limit for each per-country list and for the saved price-state text; a list length above it
// rejects the whole record.
const int kMaxListBytes = 1023;
const int kMaxPairs = 200;
const int kMaxAddress = 127;
const int kMaxFileName = 14;

// One record as stored. code and demoCode keep a zero fifth byte, and md5 a zero 33rd, so they can
// be passed on as C strings.
struct ConfigRecord
{
    char code[5] = {};
    char demoCode[5] = {};
    int priorities[4] = {};
    int lengths[6] = {};
    std::string lists[6];
    char md5[33] = {};
    std::string address;
    std::string fileName;
};

bool readBytes(FILE* file, char* out, int count)
{
    return count == 0 || std::fread(out, 1, size_t(count), file) == size_t(count);
}

// A length byte within 0 ... limit, then that many bytes.
bool readShortText(FILE* file, int limit, std::string& text)
{
    const int c = std::fgetc(file);
    // The length byte is read as signed, so byte values 128 to 255 come out negative and are
    // rejected along with values above limit; for example, a byte of 200 gives -56.
    const int length = static_cast<signed char>(c);
    if (c == EOF || length < 0 || length > limit)
        return false;
    text.assign(size_t(length), '\0');
    return readBytes(file, &text[0], length);
}

bool readRecord(FILE* file, ConfigRecord& r)
{
    if (!readBytes(file, r.code, 4) || !readBytes(file, r.demoCode, 4))
        return false;
    for (int& p : r.priorities)
        if (!readInt32(file, &p))
            return false;
    for (int& l : r.lengths)
        if (!readInt32(file, &l) || l < 0 || l > kMaxListBytes)
            return false;
    for (int i = 0; i < 6; ++i)
    {
        // Each list is sized before it is read. A zero length leaves an empty string, and
        // readBytes reads nothing for it.
        r.lists[i].assign(size_t(r.lengths[i]), '\0');
        if (!readBytes(file, &r.lists[i][0], r.lengths[i]))
            return false;
    }
    return readBytes(file, r.md5, 32) && readShortText(file, kMaxAddress, r.address) &&
           readShortText(file, kMaxFileName, r.fileName);
}

// The whole file: false (logged) for another version or a record that breaks a limit.
bool readConfigFile(FILE* file, const char* name, std::vector<ConfigRecord>& records, bool log)
{
    // All six bytes of the tag are compared; no terminator is stored in the file.
    char version[6];
    if (!readBytes(file, version, 6) || std::memcmp(version, kVersion, 6) != 0)
    {
        trace(VUR_TRACE_CONFIG, "Old or invalid config file, version:\n");
        return false;
    }
    int count = 0;
    if (!readInt32(file, &count) || count < 0 || count > VUR_MAX_GAMES)
    {
        trace(VUR_TRACE_CONFIG, "Bad game count in %s\n", name);
        return false;
    }
    if (log)
        trace(VUR_TRACE_CONFIG, "Loading %d games from %s\n", count, name);
    // Records are filled into the vector first and the vector is cleared on any failure, so a
    // caller never sees a partly read file.
    records.resize(size_t(count));
    for (ConfigRecord& r : records)
        if (!readRecord(file, r))
        {
            trace(VUR_TRACE_CONFIG, "Bad game record in %s\n", name);
            records.clear();
            return false;
        }
    return true;
}

// scanInteger: optional blanks and sign, then digits; 0 when there are none.
int scanInteger(const std::string& text)
{
    errno = 0;
    // Text without leading digits gives 0. Out-of-range values are clamped: "99999999999" gives
    // INT_MAX, through ERANGE where long has 32 bits and through the range check where it has 64.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN)
        return value < 0 ? INT_MIN : INT_MAX;
    return int(value);
}

std::string codeOf(const char* language, const char* country, const char* pattern)
{
    char name[64];
    // Names longer than 63 characters are cut short by snprintf.
    std::snprintf(name, sizeof(name), pattern, language ? language : "", country ? country : "");
    return name;
}

} // namespace

bool IsValidConfig(const char* data, int length)
{
    if (!data || length <= 0)
        return false;
    // The bytes are read through a read-only memory stream so the file parser can be reused; the
    // parsed records are then thrown away.
    FILE* file = fmemopen(const_cast<char*>(data), size_t(length), "rb");
    if (!file)
        return false;
    std::vector<ConfigRecord> records;
    const bool ok = readConfigFile(file, "the downloaded configuration", records, false);
    std::fclose(file);
    return ok;
}

bool FindCountryValue(const std::string& list, const std::string& country, std::string& value)
{
    bool found = false;
    size_t at = 0;
    // The scan reads "CC:value;" pairs from the start, and a later pair for the same country
    // overwrites value, so the last match wins. For example, "US:5;DE:3;US:7;" with "US" gives
    // "7". It stops at the first pair that lacks its ':' or ';', or after 200 pairs.
    for (int pairs = 0; pairs < kMaxPairs && at < list.size(); ++pairs)
    {
        const size_t colon = list.find(':', at);
        if (colon == std::string::npos)
            break;
        const size_t semicolon = list.find(';', colon + 1);
        if (semicolon == std::string::npos)
            break;
        // The key before the colon must equal the whole country string.
        if (list.compare(at, colon - at, country) == 0)
        {
            value = list.substr(colon + 1, semicolon - colon - 1);
            found = true;
        }
        at = semicolon + 1;
    }
    return found;
}

void ReadConfig(VurGame** games, int& gameCount, const char* language, const char* country)
{
    gameCount = 0;
    std::string name = codeOf(language, country, "VurCFG_%s_%s");
    // The per-language-and-country file is preferred. Without it, the bundle's file is read, and
    // bundleConfig changes how ratings are applied below.
    const bool bundleConfig = !fileExists(name.c_str());
    if (bundleConfig)
        name = "VurConfig";
    trace(VUR_TRACE_CONFIG, "Opened pack: %s\n", name.c_str());
    FILE* file = openFile(name.c_str());
    if (!file)
        return;
    std::vector<ConfigRecord> records;
    const bool ok = readConfigFile(file, name.c_str(), records, true);
    std::fclose(file);
    if (!ok)
        return;

    const std::string device = country ? country : "";
    // games[i] must already exist for every record index; readConfigFile has capped the count at
    // VUR_MAX_GAMES.
    for (size_t i = 0; i < records.size(); ++i)
    {
        const ConfigRecord& r = records[i];
        VurGame* g = games[i];
        g->SetCode(r.code);
        trace(VUR_TRACE_CONFIG, "GameCode:%s\n", g->GetCode());
        g->SetDemoCode(r.demoCode);
        for (int p = 0; p < 4; ++p)
            g->SetPriority(r.priorities[p], p);
        // Lists 1 to 4: full-game rating count and rating, free-version rating count and rating.
        const int numberOf[4] = {VurGame::FULL_RATING_COUNT, VurGame::FULL_RATING, VurGame::DEMO_RATING_COUNT,
                                 VurGame::DEMO_RATING};
        for (int l = 0; l < 4; ++l)
        {
            std::string value;
            // A country that is missing from a list gives 0.
            g->SetCountryNumber(numberOf[l], FindCountryValue(r.lists[l], device, value) ? scanInteger(value) : 0);
        }
        // A game is marked as having no country data when the bundle file was read or when all
        // four rating lists are empty.
        const bool noLists = r.lengths[0] == 0 && r.lengths[1] == 0 && r.lengths[2] == 0 && r.lengths[3] == 0;
        g->SetNoCountryData(bundleConfig || noLists);
        // The bundle's configuration never shows the full games' ratings.
        if (bundleConfig)
        {
            g->SetCountryNumber(VurGame::FULL_RATING_COUNT, 0);
            g->SetCountryNumber(VurGame::FULL_RATING, 0);
        }
        std::string text;
        g->SetDemoPriceLine(FindCountryValue(r.lists[4], device, text) ? text : std::string());
        text.clear();
        g->SetPrice(FindCountryValue(r.lists[5], device, text) ? text : std::string());
        // Every freshly read game starts with no changed price.
        g->SetChangedPrice(false);
        g->SetMD5(r.md5);
        trace(VUR_TRACE_CONFIG, "MD5:%s\n", r.md5);
        g->SetURL(r.address.c_str());
        trace(VUR_TRACE_CONFIG, "URL:%s\n", g->GetURL());
        g->SetFileName(r.fileName.c_str());
        trace(VUR_TRACE_CONFIG, "fileName:%s\n", g->GetFileName());
    }
    // The count is set only after every record has been applied.
    gameCount = int(records.size());
}

void setPriceUpdatedValues(VurGame** games, int gameCount, const char* language, const char* country)
{
    // Falls back to the bundle file when no previous per-country file exists.
    std::string name = codeOf(language, country, "VurCFG_%s_%s_old");
    if (!fileExists(name.c_str()))
        name = "VurConfig";
    FILE* file = openFile(name.c_str());
    if (!file)
        return;
    std::vector<ConfigRecord> records;
    const bool ok = readConfigFile(file, name.c_str(), records, false);
    std::fclose(file);
    if (!ok)
        return;
    // Codes are matched on their first four bytes. Every configured game whose code appears in the
    // old file has its flag cleared.
    for (const ConfigRecord& r : records)
        for (int i = 0; i < gameCount; ++i)
            if (std::strncmp(games[i]->GetCode(), r.code, 4) == 0)
                games[i]->SetChangedPrice(false);
}

std::string savePricesStates(VurGame** games, int gameCount, const char* language, const char* country)
{
    int count = 0;
    std::string text;
    for (int i = 0; i < gameCount; ++i)
    {
        VurGame* g = games[i];
        const std::string item = std::string(g->GetCode()) + (g->HasChangedPrice() ? "1" : "0");
        // Each item is the code plus one digit; a game ABCD with a changed price adds "ABCD1". The
        // text stays within 1023 bytes, and items past that are left out of the file but still
        // counted.
        if (text.size() + item.size() <= size_t(kMaxListBytes))
            text += item;
        // A game with both a changed price and a package marker adds 2 to the count.
        if (g->HasChangedPrice())
            ++count;
        g->SetNewPackage(false);
        const std::string marker = std::string(g->GetCode()) + "_" + (language ? language : "") + "_save";
        // The marker name is checked before any path is built from it; an unsafe name skips the
        // marker test.
        if (isSafeFileName(marker.c_str()))
            if (FILE* f = std::fopen(documentsPath(marker.c_str()).c_str(), "rb"))
            {
                std::fclose(f);
                ++count;
                g->SetNewPackage(true);
            }
    }
    const std::string name = codeOf(language, country, "priceUpdate_%s_%s");
    if (!isSafeFileName(name.c_str()) || !writeDocumentFile(name.c_str(), text.data(), int(text.size())))
        std::printf("Could not write %s\n", name.c_str());
    // A count of 0 gives an empty badge, and a count of 3 gives "3".
    return count < 1 ? std::string() : std::to_string(count);
}

#include "VurSendInfo.h"

#include "RedirectLinks.h"

#include "host/DeviceFacts.h"
#include "host/Folders.h"
#include "host/LocalTime.h"
#include "host/NetSettings.h"

#include <cstdio>
#include <ctime>
#include <utility>

int VurSendInfo::s_sendCount = 0;
std::string VurSendInfo::s_lastApplicationVersion;

namespace
{

const char* const kTemplate = "/redir/iphoneloading.php?game=GAMECODE&country=CTRY&lg=LANGUAGE&ver=VurVERSION&d=IPHONE"
                              "&f=FIRMWARE&udid=UDIDPHONE&date_r=INSTALLDATE&g_ver=GAMEVERSION";

// Longest install date read back from "dateI".
const size_t kMaxDateBytes = 64;
// The redirector's answer is not read; only this much of it is kept.
const size_t kMaxAnswerBytes = 4096;

std::string withoutSpaces(std::string text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

// A text field of "vurdata" at the offset: up to length bytes, ending at the first zero.
std::string field(const std::string& data, size_t offset, size_t length)
{
    if (offset >= data.size())
        return std::string();
    std::string text = data.substr(offset, length);
    return text.substr(0, text.find('\0'));
}

// The first bytes of a data file: the bundle's, else the Documents folder's.
std::string readHead(const char* name, size_t limit)
{
    FILE* file = std::fopen((host::Folders::bundle() + "/" + name).c_str(), "rb");
    if (!file)
        file = std::fopen((host::Folders::documents() + "/" + name).c_str(), "rb");
    if (!file)
        return std::string();
    std::string bytes(limit, '\0');
    bytes.resize(std::fread(&bytes[0], 1, limit, file));
    std::fclose(file);
    return bytes;
}

// The install date: "dateI" when it exists, else now (local time), written there first through a
// temporary file.
std::string installDate()
{
    const std::string path = host::Folders::documents() + "/dateI";
    if (FILE* file = std::fopen(path.c_str(), "rb"))
    {
        std::string text(kMaxDateBytes, '\0');
        text.resize(std::fread(&text[0], 1, kMaxDateBytes, file));
        std::fclose(file);
        return text;
    }
    std::tm local = {};
    char text[32] = {};
    if (host::LocalTime::toLocal(host::LocalTime::now(), local))
        std::strftime(text, sizeof(text), "%Y-%m-%d_%H:%M:%S", &local);
    const std::string date = text;
    const std::string temporary = path + ".part";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    bool written = out && std::fwrite(date.data(), 1, date.size(), out) == date.size();
    if (out)
        written = std::fclose(out) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        std::printf("Could not write the install date\n");
    }
    return date;
}

} // namespace

VurSendInfo::VurSendInfo() {}

VurSendInfo::~VurSendInfo() {}

std::string VurSendInfo::MakeLink(const LinkValues& values)
{
    const std::pair<const char*, const std::string*> fills[] = {
        {"GAMECODE", &values.game},          {"CTRY", &values.country},
        {"LANGUAGE", &values.language},      {"VurVERSION", &values.version},
        {"IPHONE", &values.device},          {"FIRMWARE", &values.firmware},
        {"UDIDPHONE", &values.deviceId},     {"INSTALLDATE", &values.installDate},
        {"GAMEVERSION", &values.gameVersion}};
    // One pass over the template, so that a value is never searched for placeholders itself.
    const std::string pattern = kTemplate;
    std::string link;
    size_t i = 0;
    while (i < pattern.size())
    {
        bool filled = false;
        for (const auto& fill : fills)
        {
            const std::string name = fill.first;
            if (pattern.compare(i, name.size(), name) == 0)
            {
                link += PercentEncode(withoutSpaces(*fill.second));
                i += name.size();
                filled = true;
                break;
            }
        }
        if (!filled)
            link += pattern[i++];
    }
    return withoutSpaces(link);
}

void VurSendInfo::VurSendGameInfo(int languageIndex, char* applicationVersion)
{
    ++s_sendCount;
    s_lastApplicationVersion = applicationVersion ? applicationVersion : "";

    // "vurdata": game code (5 bytes), catalogue version (6 bytes), language count, then the
    // two-letter code of language i at offset 12 + 2i.
    const std::string vurdata = readHead("vurdata", 12 + 2 * 128);
    LinkValues values;
    values.game = field(vurdata, 0, 5);
    values.version = field(vurdata, 5, 6);
    const int languageCount = vurdata.size() > 11 ? static_cast<signed char>(vurdata[11]) : 0;
    if (languageIndex >= 0 && languageIndex < languageCount)
        values.language = field(vurdata, 12 + 2 * size_t(languageIndex), 2);
    values.country = host::DeviceFacts::country();
    if (values.country.empty())
        values.country = "XX";
    values.device = host::DeviceFacts::hardwareModel();
    values.firmware = host::DeviceFacts::osVersion();
    values.deviceId = host::DeviceFacts::uniqueIdentifier();
    values.installDate = installDate();
    values.gameVersion = s_lastApplicationVersion;
    m_link = MakeLink(values);

    // The per-install identifier goes only to a redirector the user's settings name.
    const std::string redirector = host::NetSettings::baseUrl(kHostKey);
    if (redirector.empty() || host::NetSettings::reachability() == host::NetSettings::Reachability::None)
    {
        std::printf("Install notification not sent: no redirect service or no network\n");
        return;
    }
    std::string error;
    m_loader = host::UrlLoader::start(redirector + m_link, 60.0, kMaxAnswerBytes, &error);
    if (!m_loader)
        std::printf("Install notification not sent: %s\n", error.c_str());
}

/*
 * Supports links through a redirect service. GetRedirectLinkValues gathers game and device values,
 * and FillRedirectTemplate puts them, percent-encoded, into the angle-bracket tokens of a link
 * template. OpenableRedirectReply accepts a reply only if it is a single http or https link with a
 * host. The redirect host is checked before it is stored in the network settings. WideToUtf8
 * encodes wide text, one unit at a time.
 */
#include "RedirectLinks.h"

#include "GlobalServices.h"
#include "IGame.h"
#include "Utf8.h"

#include "host/DeviceFacts.h"
#include "host/NetSettings.h"
#include "host/UrlLoader.h"

#include <algorithm>
#include <strings.h>

namespace
{
// A trimmed reply longer than this is rejected.
const size_t kMaxLinkBytes = 2048;
} // namespace

RedirectLinkValues GetRedirectLinkValues(IGame* game)
{
    RedirectLinkValues values;
    // Without a game, the game fields stay as constructed, and only the device values are filled.
    if (game)
    {
        values.code = game->GetCode();
        values.target = game->GetTarget();
        values.version = game->GetVersion();
        const char* language = game->GetLanguage();
        values.language = language ? language : "";
    }
    values.country = host::DeviceFacts::country();
    // An empty country code becomes "XX".
    if (values.country.empty())
        values.country = "XX";
    values.device = host::DeviceFacts::modelName();
    // Spaces in the model name become underscores, so "Model X" turns into "Model_X".
    std::replace(values.device.begin(), values.device.end(), ' ', '_');
    values.firmware = host::DeviceFacts::osVersion();
    values.deviceId = host::DeviceFacts::uniqueIdentifier();
    return values;
}

std::string FillRedirectTemplate(const std::string& linkTemplate, const RedirectLinkValues& values)
{
    const std::pair<const char*, const std::string*> placeholders[] = {
        {"<CODE>", &values.code},         {"<TARGET>", &values.target},
        {"<VERSION>", &values.version},   {"<LANGUAGESHORT>", &values.language},
        {"<COUNTRY>", &values.country},   {"<DEVICE>", &values.device},
        {"<FIRMWARE>", &values.firmware}, {"<DEVICEID>", &values.deviceId}};
    std::string url = linkTemplate;
    for (const auto& placeholder : placeholders)
        find_and_replace(url, placeholder.first, PercentEncode(*placeholder.second));
    return url;
}

std::string OpenableRedirectReply(const std::string& reply)
{
    const char* const blanks = " \t\r\n";
    const size_t first = reply.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const std::string link = reply.substr(first, reply.find_last_not_of(blanks) - first + 1);
    if (link.size() > kMaxLinkBytes)
        return std::string();
    // Any space, control byte or non-ASCII byte left inside the link rejects it.
    if (!std::all_of(link.begin(), link.end(), [](char c) { return c > 0x20 && c < 0x7F; }))
        return std::string();
    size_t schemeEnd = 0;
    if (strncasecmp(link.c_str(), "http://", 7) == 0)
        schemeEnd = 7;
    else if (strncasecmp(link.c_str(), "https://", 8) == 0)
        schemeEnd = 8;
    if (schemeEnd == 0 || schemeEnd >= link.size() || link.find_first_of("/?#", schemeEnd) == schemeEnd)
        return std::string();
    return link;
}

bool SetRedirectServiceHost(const std::string& host)
{
    // A URL made of the host alone must read back as that host and port, with nothing else.
    host::UrlLoader::Target target;
    if (host.find_first_of("/?#") != std::string::npos || !host::UrlLoader::parseUrl("http://" + host, target))
        return false;
    host::NetSettings::setHost(host::NetSettings::kRedirectHost, host);
    return true;
}

std::string GetRedirectServiceHost()
{
    return host::NetSettings::host(host::NetSettings::kRedirectHost);
}

std::string GetTwitterRedirectTemplate()
{
    // The link carries the per-install identifier: it goes only to the configured redirector.
    const std::string base = host::NetSettings::baseUrl(host::NetSettings::kRedirectHost);
    // With no redirect host configured there is no template, and the result is empty.
    if (base.empty())
        return std::string();
    return base + "/redir/?from=<CODE>&op=IPHO&pp=1&t=twitter&game=<TARGET>&ver=<VERSION>&lg=<LANGUAGESHORT>"
                  "&country=<COUNTRY>&d=<DEVICE>&f=<FIRMWARE>&udid=<DEVICEID>";
}

std::string WideToUtf8(const irr::core::string<wchar_t>& text)
{
    std::string out;
    for (irr::u32 i = 0; i < text.size(); ++i)
    {
        const unsigned long c = static_cast<unsigned long>(static_cast<wchar_t>(text[i]));
        // Surrogate values and values above 0x10FFFF become U+FFFD; since each unit is encoded
        // alone, a surrogate pair gives two of them.
        const bool character = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        irr::u8 bytes[4];
        const irr::u32 length = irr::core::encodeUTF8(character ? static_cast<irr::u32>(c) : 0xFFFDu, bytes);
        out.append(reinterpret_cast<const char*>(bytes), length);
    }
    return out;
}

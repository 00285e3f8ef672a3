// Redirect links without a device: the template filled with encoded values, the check of the
// service's reply, the service host setting and the alert texts.
#include "RedirectLinks.h"

#include "host/DeviceFacts.h"
#include "host/Folders.h"
#include "host/NetSettings.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// The code contains '&' and the target contains a space, so their encoding shows up in the filled
// link; the other values use only characters that pass through unchanged.
RedirectLinkValues sampleValues()
{
    RedirectLinkValues values;
    values.code = "AC&1";
    values.target = "T 2";
    values.version = "1.0.3";
    values.language = "fr";
    values.country = "XX";
    values.device = "iPod_touch";
    values.firmware = "3.1.3";
    values.deviceId = "0a1b";
    return values;
}

TEST(RedirectLinks, FillsEveryPlaceholderWithItsEncodedValue)
{
    // The template is built from the service host, so a host is set first; the settings are reset
    // right after so that later tests start with no host.
    ASSERT_TRUE(SetRedirectServiceHost("localhost"));
    const std::string filled = FillRedirectTemplate(GetTwitterRedirectTemplate(), sampleValues());
    host::NetSettings::reset();
    // "AC&1" becomes "AC%261" and "T 2" becomes "T%202"; op, pp and t are fixed parts of the
    // template.
    EXPECT_EQ("http://localhost/redir/?from=AC%261&op=IPHO&pp=1&t=twitter&game=T%202&ver=1.0.3&lg=fr&country=XX"
              "&d=iPod_touch&f=3.1.3&udid=0a1b",
              filled);

    EXPECT_EQ("http://h/plain?x=1", FillRedirectTemplate("http://h/plain?x=1", sampleValues()))
        << "a template without placeholders is unchanged";

    // A value cannot add parameters, a fragment or another placeholder to the link.
    RedirectLinkValues hostile = sampleValues();
    // Every reserved character in the value is encoded, as is each non-ASCII byte, and the
    // "<TARGET>" inside the value is not filled again; only the template's own <TARGET> receives
    // "T%202".
    hostile.code = "x&udid=forged#<TARGET>/../?\xC3\xA9";
    EXPECT_EQ("from=x%26udid%3Dforged%23%3CTARGET%3E%2F..%2F%3F%C3%A9&game=T%202",
              FillRedirectTemplate("from=<CODE>&game=<TARGET>", hostile));
    // Letters, digits and - . _ ~ pass unchanged; a space becomes %20 rather than '+', and '%' and
    // '+' are themselves encoded.
    EXPECT_EQ("AZaz09-._~%20%25%2B", PercentEncode("AZaz09-._~ %+"));
}

TEST(RedirectLinks, TheDeviceValuesComeFromTheDeviceFacts)
{
    test_support::TempFolder folder;
    host::Folders::setDocuments(folder.path("Documents"));
    host::DeviceFacts::setModelName("iPod touch 2G");
    host::DeviceFacts::setOSVersion("3.1.3");

    // The model name's spaces become underscores, so "iPod touch 2G" yields "iPod_touch_2G"; the
    // device id is the 40-character identifier that DeviceFacts reports.
    const RedirectLinkValues values = GetRedirectLinkValues(nullptr);
    EXPECT_EQ("iPod_touch_2G", values.device);
    EXPECT_EQ("3.1.3", values.firmware);
    EXPECT_EQ(host::DeviceFacts::uniqueIdentifier(), values.deviceId) << "the per-install identifier";
    EXPECT_EQ(40u, values.deviceId.size());

    // The facts and the documents folder are reset so the next tests see neither.
    host::DeviceFacts::reset();
    host::Folders::setDocuments("");
}

TEST(RedirectLinks, TheCountryIsTheLocalesOrXX)
{
    const struct
    {
        const char* lang;
        const char* country;
    } cases[] = {{"C", "XX"}, {"de", "XX"}, {"C.UTF-8", "XX"}, {"de_AT.UTF-8", "AT"}};
    for (const auto& c : cases)
    {
        test_support::ScopedEnv lang("LANG", c.lang);
        // The facts are reset inside the loop so that each case starts from fresh facts under its
        // own LANG.
        host::DeviceFacts::reset();
        EXPECT_EQ(c.country, GetRedirectLinkValues(nullptr).country) << c.lang;
    }
    host::DeviceFacts::reset();
}

TEST(RedirectLinks, OnlyAWebLinkOfAtMostTwoKilobytesIsOpened)
{
    struct Case
    {
        std::string reply;
        std::string opened;
    };
    const std::string longest = "https://example.com/" + std::string(2048 - 20, 'a');
    // Surrounding spaces and CR LF are trimmed and the scheme is matched without regard to case;
    // an empty result means nothing is opened, which happens for other schemes, a missing host,
    // spaces, control characters, non-ASCII bytes and an embedded second line.
    const Case cases[] = {
        {"https://example.com/page?id=7", "https://example.com/page?id=7"},
        {"  http://example.com\r\n", "http://example.com"},
        {"HTTPS://Example.com/x", "HTTPS://Example.com/x"},
        {longest, longest},
        {longest + "a", ""},
        {"", ""},
        {"\r\n", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"https://", ""},
        {"https:///path", ""},
        {"https://example.com/a b", ""},
        {"https://example.com/\x01", ""},
        {"https://example.com/\xC3\xA9", ""},
        {"https://example.com/\nhttp://other.example/", ""},
        {"ftp://example.com/", ""},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(entry.opened, OpenableRedirectReply(entry.reply)) << entry.reply.substr(0, 50);
}

TEST(RedirectLinks, TheServiceHostIsASettingOfAHostAndAPort)
{
    // Without the setting there is no redirector: the link, which carries the per-install
    // identifier, goes nowhere.
    host::NetSettings::reset();
    EXPECT_EQ("", GetRedirectServiceHost());
    EXPECT_EQ("", GetTwitterRedirectTemplate());

    const char* const good[] = {"127.0.0.1:8080", "redirect.example.org", "a-b.example:1"};
    for (const char* host : good)
    {
        EXPECT_TRUE(SetRedirectServiceHost(host)) << host;
        EXPECT_EQ(host, GetRedirectServiceHost());
    }
    // Refused: an empty host, user info, a path, an empty port, a port above 65535, a port that is
    // not all digits, a space and a query.
    const char* const bad[] = {"", "user@host", "host/path", "host:", "host:123456", "host:8o", "ho st", "host?x"};
    for (const char* host : bad)
    {
        EXPECT_FALSE(SetRedirectServiceHost(host)) << host;
        // A refused value leaves the last accepted one, the third good host, in place.
        EXPECT_EQ("a-b.example:1", GetRedirectServiceHost()) << "unchanged";
    }
    EXPECT_EQ(0u, GetTwitterRedirectTemplate().find("http://a-b.example:1/redir/?from=<CODE>&op=IPHO"));
    // The "links" setting of online.conf keeps its scheme.
    host::NetSettings::setHost(host::NetSettings::kRedirectHost, "https://go.example");
    EXPECT_EQ(0u, GetTwitterRedirectTemplate().find("https://go.example/redir/?from=<CODE>&op=IPHO"));
    host::NetSettings::reset();
}

TEST(RedirectLinks, AlertTextsAreConvertedOneCharacterAtATime)
{
    // Each character becomes its own UTF-8 sequence of one to four bytes; the lone surrogate
    // 0xD800 and 0x110000, which lies above the Unicode range, each become the replacement
    // character U+FFFD.
    const wchar_t text[] = {L'O', L'K', 0xE9, 0x20AC, 0x1F41F, 0xD800, 0x110000, 0};
    EXPECT_EQ("OK\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9F\xEF\xBF\xBD\xEF\xBF\xBD",
              WideToUtf8(irr::core::string<wchar_t>(text)));
}
} // namespace

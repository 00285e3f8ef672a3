/*
 * Turns an HTML page into a flat list of text blocks and resolves link targets against the page
 * address. Read scans the page once. Block-level tags end the current block and set its heading
 * level, anchors give it a link, and script-like elements are skipped with their content. Text is
 * decoded entities and checked UTF-8, and its white space collapses to single blanks. The Reader
 * struct holds the block being built and applies the caps on block size and count. Resolve turns
 * an href into an absolute http or https address, or into empty text when it is none.
 */
#include "VurHtmlPage.h"

#include "host/Utf8.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace
{

bool startsWithNoCase(const std::string& s, size_t at, const char* word)
{
    const size_t n = std::strlen(word);
    // Case-insensitive prefix test that is false when the word would run past the end.
    return at + n <= s.size() && strncasecmp(s.c_str() + at, word, n) == 0;
}

// Where the closing tag "</name" starts from at, or npos.
size_t findClosing(const std::string& s, size_t at, const std::string& name)
{
    const std::string closing = "</" + name;
    // Only "</" positions are compared, case-insensitively, so "</SCRIPT" closes "script".
    for (size_t i = s.find("</", at); i != std::string::npos; i = s.find("</", i + 2))
        if (startsWithNoCase(s, i, closing.c_str()))
            return i;
    return std::string::npos;
}

bool isBlockTag(const std::string& name)
{
    // Names whose opening or closing tag ends the current block.
    static const char* const kBlocks[] = {
        "p",      "div",    "li", "ul", "ol", "br", "tr",         "td",  "th",   "table",  "section", "article",
        "header", "footer", "hr", "dt", "dd", "dl", "blockquote", "pre", "body", "html",   "main",    "nav",
        "aside",  "figure", "h1", "h2", "h3", "h4", "h5",         "h6",  "form", "center", "caption"};
    for (const char* block : kBlocks)
        if (strcasecmp(name.c_str(), block) == 0)
            return true;
    return false;
}

// Decodes the character reference at s[at] ('&'); appends it and returns the bytes taken, or 0
// when it is none (the '&' then stands for itself).
size_t decodeReference(const std::string& s, size_t at, std::string& out)
{
    const size_t end = s.find(';', at);
    // The ';' must lie within 10 bytes of the '&'; without one, as in "a & b", the '&' stays plain
    // text.
    if (end == std::string::npos || end - at > 10)
        return 0;
    const std::string name = s.substr(at + 1, end - at - 1);
    static const struct
    {
        const char* name;
        char32_t c;
    } kNamed[] = {{"amp", '&'},     {"lt", '<'},        {"gt", '>'},        {"quot", '"'},     {"apos", '\''},
                  {"nbsp", ' '},    {"euro", 0x20AC},   {"pound", 0xA3},    {"yen", 0xA5},     {"copy", 0xA9},
                  {"reg", 0xAE},    {"trade", 0x2122},  {"mdash", 0x2014},  {"ndash", 0x2013}, {"hellip", 0x2026},
                  {"bull", 0x2022}, {"rsquo", 0x2019},  {"lsquo", 0x2018},  {"ldquo", 0x201C}, {"rdquo", 0x201D},
                  {"middot", 0xB7}, {"rsaquo", 0x203A}, {"lsaquo", 0x2039}, {"raquo", 0xBB},   {"laquo", 0xAB}};
    for (const auto& n : kNamed)
        if (name == n.name)
            return host::appendUtf8(out, n.c), end - at + 1;
    // Numeric forms are "&#65;" in decimal or "&#x41;" in hex, and both append 'A'.
    if (name.size() < 2 || name[0] != '#')
        return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits = name.substr(hex ? 2 : 1);
    // At most 7 digits are taken, so the value cannot overflow before the range check below.
    if (digits.empty() || digits.size() > 7)
        return 0;
    unsigned long value = 0;
    for (char d : digits)
    {
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(d)) : std::isdigit(static_cast<unsigned char>(d))))
            return 0;
        value = value * (hex ? 16 : 10) +
                unsigned(std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : (std::tolower(d) - 'a' + 10));
    }
    // No control characters, no surrogates, nothing past the last code point.
    if (value < 0x20 || (value >= 0x7F && value < 0xA0) || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        value = 0xFFFD;
    host::appendUtf8(out, char32_t(value));
    return end - at + 1;
}

// The length of the valid UTF-8 sequence at s[at], 0 when it is none.
size_t utf8Length(const std::string& s, size_t at)
{
    const unsigned char c = static_cast<unsigned char>(s[at]);
    // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is
    // 4; continuation and other bytes give 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Lead bytes 0xC0, 0xC1 and those above 0xF4 are refused, as are sequences cut off by the end.
    if (n == 0 || at + n > s.size() || (n == 2 && c < 0xC2) || (n == 4 && c > 0xF4))
        return 0;
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80)
            return 0;
    return n;
}

// The value of the tag's href attribute, or empty.
std::string hrefOf(const std::string& tag)
{
    // Leaves room after "href" for at least the '='.
    for (size_t i = 0; i + 4 < tag.size(); ++i)
    {
        // The name must start the tag text or follow white space, so "data-href" is passed over.
        if (!startsWithNoCase(tag, i, "href") || (i > 0 && !std::isspace(static_cast<unsigned char>(tag[i - 1]))))
            continue;
        size_t j = i + 4;
        while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j])))
            ++j;
        if (j >= tag.size() || tag[j] != '=')
            continue;
        ++j;
        while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j])))
            ++j;
        if (j >= tag.size())
            return "";
        // A quoted value runs to its matching quote, and an unquoted one to the next white space;
        // a missing closing quote takes the rest of the tag.
        const char quote = tag[j] == '"' || tag[j] == '\'' ? tag[j] : 0;
        const size_t start = quote ? j + 1 : j;
        size_t end = start;
        while (end < tag.size() && (quote ? tag[end] != quote : !std::isspace(static_cast<unsigned char>(tag[end]))))
            ++end;
        std::string raw = tag.substr(start, end - start), href;
        // Character references in the value are decoded, so "?a=1&amp;b=2" becomes "?a=1&b=2".
        for (size_t k = 0; k < raw.size(); ++k)
        {
            const size_t taken = raw[k] == '&' ? decodeReference(raw, k, href) : 0;
            if (taken)
                k += taken - 1;
            else
                href += raw[k];
        }
        // An over-long link comes back empty, so the anchor is ignored.
        return href.size() <= VurHtmlPage::kMaxHrefBytes ? href : std::string();
    }
    return "";
}

struct Reader
{
    std::vector<VurHtmlPage::Block> blocks;
    VurHtmlPage::Block current;
    bool space = false; // a blank is owed before the next word

    void flush()
    {
        // Trailing blanks are trimmed, and a block left empty or beyond kMaxBlocks is dropped; the
        // fresh block has no heading and no link.
        while (!current.text.empty() && current.text.back() == ' ')
            current.text.pop_back();
        if (!current.text.empty() && blocks.size() < VurHtmlPage::kMaxBlocks)
            blocks.push_back(current);
        current = VurHtmlPage::Block();
        space = false;
    }
    // A blank is owed only after some text, so blocks never start with one.
    void blank() { space = !current.text.empty(); }
    void text(const std::string& bytes)
    {
        // Text that would not fit together with its blank is dropped whole, never cut
        // mid-character.
        if (current.text.size() + bytes.size() + 1 > VurHtmlPage::kMaxBlockBytes)
            return;
        if (space)
            current.text += ' ';
        space = false;
        current.text += bytes;
    }
};

} // namespace

std::vector<VurHtmlPage::Block> VurHtmlPage::Read(const std::string& page)
{
    // The input is cut to kMaxInputBytes first; a tag cut off by that ends the scan.
    const std::string html = page.substr(0, kMaxInputBytes);
    Reader r;
    int heading = 0;
    size_t i = 0;
    // Scanning stops once kMaxBlocks blocks are full.
    while (i < html.size() && r.blocks.size() < kMaxBlocks)
    {
        const char c = html[i];
        if (c == '<')
        {
            if (startsWithNoCase(html, i, "<!--"))
            {
                const size_t end = html.find("-->", i + 4);
                // An unclosed comment swallows the rest of the page.
                i = end == std::string::npos ? html.size() : end + 3;
                continue;
            }
            const size_t end = html.find('>', i + 1);
            if (end == std::string::npos)
                break; // a tag cut off at the end
            const std::string tag = html.substr(i + 1, end - i - 1);
            i = end + 1;
            const bool closing = !tag.empty() && tag[0] == '/';
            size_t n = closing ? 1 : 0;
            std::string name;
            // The name is the leading letters and digits, lowercased and capped at 16: "<H2
            // class=x>" gives "h2" and "</Div>" gives "div".
            while (n < tag.size() && std::isalnum(static_cast<unsigned char>(tag[n])) && name.size() < 16)
                name += char(std::tolower(static_cast<unsigned char>(tag[n++])));
            if (name.empty())
                continue; // <!doctype>, <?xml?> and junk
            if (!closing && (name == "script" || name == "style" || name == "head" || name == "title" ||
                             name == "noscript" || name == "template"))
            {
                // Never shown: skipped to its end, or only the tag when it has none.
                const size_t close = findClosing(html, i, name);
                if (close != std::string::npos)
                {
                    const size_t after = html.find('>', close);
                    i = after == std::string::npos ? html.size() : after + 1;
                }
                continue;
            }
            if (isBlockTag(name))
            {
                r.flush();
                // Every block tag, opening or closing, resets the heading, so a level holds only
                // up to the next block tag.
                heading = 0;
                if (!closing && name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
                    heading = std::min(name[1] - '0', 3);
                if (!closing && name == "li")
                {
                    r.text("\xE2\x80\xA2"); // a bullet before the item
                    r.blank();
                }
                // Set after flush, because flush resets the block.
                r.current.heading = heading;
                continue;
            }
            if (name == "a" && !closing)
            {
                // An anchor without a usable href changes nothing, and a closing </a> leaves the
                // link on the block until the block ends.
                const std::string href = hrefOf(tag);
                if (!href.empty())
                {
                    // One link per block: a second link starts a block of its own.
                    if (!r.current.href.empty())
                    {
                        r.flush();
                        r.current.heading = heading;
                    }
                    r.current.href = href;
                }
            }
            else if (name == "img" || name == "td" || name == "span")
                r.blank();
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            r.blank();
            ++i;
            continue;
        }
        std::string bytes;
        if (c == '&')
        {
            const size_t taken = decodeReference(html, i, bytes);
            if (taken)
            {
                i += taken;
                // A no-break space decodes to a plain blank and collapses like white space.
                if (bytes == " ")
                    r.blank();
                else
                    r.text(bytes);
                continue;
            }
        }
        const size_t length = utf8Length(html, i);
        // A byte that starts no valid UTF-8 sequence, or a control character, becomes one
        // replacement character and advances a single byte.
        if (length == 0 || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        {
            bytes = "\xEF\xBF\xBD"; // not text: the replacement character
            ++i;
        }
        else
        {
            bytes = html.substr(i, length);
            i += length;
        }
        r.text(bytes);
    }
    // The last block is kept even without a closing tag.
    r.flush();
    return r.blocks;
}

std::string VurHtmlPage::Resolve(const std::string& base, const std::string& href)
{
    const auto hasScheme = [](const std::string& s, const char* scheme) { return startsWithNoCase(s, 0, scheme); };
    // Absolute http and https links are returned as they are.
    if (hasScheme(href, "http://") || hasScheme(href, "https://"))
        return href;
    const size_t schemeEnd = base.find("://");
    // A base without "://", an empty href or a fragment-only href gives empty text.
    if (schemeEnd == std::string::npos || href.empty() || href[0] == '#')
        return "";
    // Another scheme (javascript:, mailto:, data:...) is no page to load.
    const size_t colon = href.find(':');
    const size_t slash = href.find('/');
    // A colon before the first slash marks a scheme; in "a/b:c" the colon comes later, so the href
    // stays a path.
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash))
        return "";
    if (href.compare(0, 2, "//") == 0)
        return base.substr(0, schemeEnd + 1) + href;
    const size_t pathStart = base.find('/', schemeEnd + 3);
    // The origin is the base up to the first slash after "://", or the whole base when it has no
    // path.
    const std::string origin = pathStart == std::string::npos ? base : base.substr(0, pathStart);
    if (href[0] == '/')
        return origin + href;
    std::string path = pathStart == std::string::npos ? "/" : base.substr(pathStart);
    // Query and fragment are cut, then the path is kept up to its last slash: base path
    // "/a/b.html?q=1" with href "c.html" gives origin + "/a/c.html".
    path = path.substr(0, path.find_first_of("?#"));
    path = path.substr(0, path.rfind('/') + 1);
    return origin + path + href;
}

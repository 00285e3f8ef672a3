// Reading a top-deals page for the web view: blocks, headings, links and character references
// from well-formed pages; bounded, crash-free reading of junk; links resolved against the page.
#include "VurHtmlPage.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

// Flattens blocks one per line as heading level, colon, text, then " ->" and the link when there
// is one, so a whole page compares as one string; level 0 is plain text.
std::string texts(const std::vector<VurHtmlPage::Block>& blocks)
{
    std::string out;
    for (const auto& b : blocks)
        out += std::to_string(b.heading) + ":" + b.text + (b.href.empty() ? "" : " ->" + b.href) + "\n";
    return out;
}

} // namespace

TEST(VurHtmlPage, ReadsBlocksHeadingsAndLinks)
{
    // Each case shows one reading rule: runs of spaces and line breaks collapse to one space,
    // head, style, script and comment content is dropped, inline tags such as b stay in the block
    // while br ends it, h5 comes out as level 3, and a link closes the block it ends, so "A and"
    // carries a.html.
    const struct
    {
        const char* html;
        // Named, decimal and hex references are replaced, while unknown names and a bare & stay as
        // written; &#0;, a surrogate and an out-of-range number follow the second to last case;
        // empty or blank paragraphs give no block.
        const char* blocks;
    } cases[] = {
        {"<h1>Top  deals</h1>\n<p>This week\n only</p>", "1:Top deals\n0:This week only\n"},
        {"<head><title>T</title><style>p{}</style></head><body><p>Shown</p></body>", "0:Shown\n"},
        {"<script>document.write('<p>x</p>')</script><p>After</p><!-- <p>hidden</p> -->", "0:After\n"},
        {"<h2>Tide</h2><p>Now <b>$1.99</b> (was $2.99)</p>", "2:Tide\n0:Now $1.99 (was $2.99)\n"},
        {"<h5>Small</h5>Text<br>More", "3:Small\n0:Text\n0:More\n"},
        {"<p><a href='a.html'>A</a> and <a href=b.html>B</a></p>", "0:A and ->a.html\n0:B ->b.html\n"},
        {"<a href=\"x?a=1&amp;b=2\">Go</a>", "0:Go ->x?a=1&b=2\n"},
        {"<p>&lt;&gt;&amp;&quot;&#65;&#x42;&euro;&nbsp;&unknown; &</p>", "0:<>&\"AB\xE2\x82\xAC &unknown; &\n"},
        {"<ul><li>One</li><li>Two</li></ul>", "0:\xE2\x80\xA2 One\n0:\xE2\x80\xA2 Two\n"},
        {"<p>caf\xC3\xA9 \xFF\xFE</p>", "0:caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD\n"},
        {"<p>&#0;&#xD800;&#99999999;</p>", "0:\xEF\xBF\xBD\xEF\xBF\xBD&#99999999;\n"},
        {"<!doctype html><p>a</p><p></p><p>  </p>", "0:a\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.blocks, texts(VurHtmlPage::Read(c.html))) << c.html;
}

// None of these may fail or read past the input; "\x00\x01\x02" is passed as a const char*, so it
// ends at its first byte and reads as empty.
TEST(VurHtmlPage, JunkIsReadWithinBoundsWithoutFailing)
{
    // Cut-off tags, a head or a script without an end, angle brackets and nothing else.
    for (const char* junk : {"<", "<<<<>>>>", "<p", "<a href=", "<a href='unterminated>x", "<head><p>x",
                             "<script>never ends", "<!-- never ends", "&#x;&#;&", "\x00\x01\x02", ""})
        EXPECT_LE(VurHtmlPage::Read(junk).size(), 1u) << junk;

    // Many blocks, a very long text, a very long link: kept within their bounds.
    std::string many;
    // 5000 paragraphs exceed kMaxBlocks, so exactly kMaxBlocks blocks are kept and the rest are
    // dropped without an error.
    for (int i = 0; i < 5000; ++i)
        many += "<p>deal " + std::to_string(i) + "</p>";
    EXPECT_EQ(VurHtmlPage::kMaxBlocks, VurHtmlPage::Read(many).size());
    const auto longText = VurHtmlPage::Read("<p>" + std::string(100000, 'x') + " " + std::string(10, 'y') + "</p>");
    ASSERT_EQ(1u, longText.size());
    EXPECT_LE(longText[0].text.size(), VurHtmlPage::kMaxBlockBytes);
    // A 5000-byte link is dropped whole instead of cut, yet its text still makes a block.
    const auto longLink = VurHtmlPage::Read("<a href=\"" + std::string(5000, 'a') + "\">x</a>");
    ASSERT_EQ(1u, longLink.size());
    EXPECT_TRUE(longLink[0].href.empty());

    // Random bytes and random tag soup never overrun or hang.
    std::mt19937 random(7);
    const std::string pieces[] = {"<p>", "</p>",     "<a href=\"", "\">",  "<h1>", "&amp;", "&#",   ";", "<",
                                  ">",   "<script>", "</script>",  "<!--", "-->",  "\xC3",  "\xA9", "x", " "};
    for (int round = 0; round < 300; ++round)
    {
        std::string soup;
        for (int i = 0; i < 200; ++i)
            soup += round % 2 ? pieces[random() % 18] : std::string(1, char(random()));
        for (const auto& block : VurHtmlPage::Read(soup))
            EXPECT_LE(block.text.size(), VurHtmlPage::kMaxBlockBytes);
    }
}

// Against this page, a plain name replaces the last path part and drops the query and fragment, a
// leading / keeps scheme, host and port, a leading // keeps only the scheme, and absolute links
// pass as they are; script, mail, fragment-only and empty links give an empty string.
TEST(VurHtmlPage, LinksResolveAgainstThePage)
{
    const std::string page = "http://deals.example:8080/redir/topdeals/index.php?from=ANGC#top";
    const struct
    {
        const char* href;
        const char* url;
    } cases[] = {{"tide.html", "http://deals.example:8080/redir/topdeals/tide.html"},
                 {"/other", "http://deals.example:8080/other"},
                 {"//cdn.example/x", "http://cdn.example/x"},
                 {"https://store.example/app/1", "https://store.example/app/1"},
                 {"javascript:alert(1)", ""},
                 {"mailto:a@b.c", ""},
                 {"#top", ""},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.url, VurHtmlPage::Resolve(page, c.href)) << c.href;
    // A base with no path resolves a plain name against the root.
    EXPECT_EQ("http://deals.example/x", VurHtmlPage::Resolve("http://deals.example", "x"));
}

// What the top-deals web view shows of a page: its readable blocks in order (headings, paragraphs,
// list items, table cells), each with its text and the first link inside it. No tree is built:
// the reader walks the tags once, starts a block at every block-level tag, skips what is never
// shown (scripts, styles, the head, comments) and decodes the common character references.
//
// A page comes from the network: the reader looks at a bounded prefix, keeps a bounded number of
// blocks of bounded length, replaces bytes that are not UTF-8 and never fails; junk gives few
// or no blocks.
#pragma once

#include <string>
#include <vector>

class VurHtmlPage
{
public:
    struct Block
    {
        //! 1 to 3 for headings (h4 to h6 read as 3), 0 for plain text.
        int heading = 0;
        std::string text;
        //! The address of the first link in the block (as written in the page), empty for none.
        std::string href;
    };

    //! The page's bytes read into blocks.
    static std::vector<Block> Read(const std::string& html);

    //! href resolved against the page's address: an absolute http(s) address as it is, "/path" on
    //! the page's server, "//host/path" with the page's scheme, anything else beside the page's
    //! path. Empty for what is no http(s) link (javascript:, mailto:, "#fragment" alone...).
    static std::string Resolve(const std::string& base, const std::string& href);

    // Bounds of what is read.
    static constexpr size_t kMaxInputBytes = 256 * 1024;
    static constexpr size_t kMaxBlocks = 200;
    static constexpr size_t kMaxBlockBytes = 2000;
    static constexpr size_t kMaxHrefBytes = 1024;
};

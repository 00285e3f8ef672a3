// The content of the top-deals web view: a page's blocks (VurHtmlPage) laid out top to bottom as
// a simple readable page on white (headings large and bold, texts plain, blocks with a link in the
// link colour on a light band) in a view that scrolls. A tap on a block with a link follows it.
#pragma once

#include "VurHtmlPage.h"

#include "host/ScrollView.h"

#include <functional>
#include <string>
#include <vector>

class VurWebPageView : public host::ScrollView
{
public:
    //! bottomInset: room kept under the last block (the tab bar lies over the view's foot).
    VurWebPageView(const host::Rect& frame, float bottomInset);

    const char* kind() const override { return "webpage"; }
    //! Shows the blocks (from the top).
    void setBlocks(const std::vector<VurHtmlPage::Block>& blocks);
    //! Called with the block's href when a block with a link is tapped.
    void setOnLink(std::function<void(const std::string&)> onLink) { m_onLink = std::move(onLink); }
    //! The frame (content coordinates) of block i, empty when there is none.
    host::Rect blockFrame(size_t i) const;

    void drawContent(host::ViewRenderer& renderer) override;

protected:
    void tapped(float x, float y) override;

private:
    std::vector<VurHtmlPage::Block> m_blocks;
    std::vector<host::Rect> m_frames;
    float m_bottomInset;
    std::function<void(const std::string&)> m_onLink;
};

// What the catalogue's pages share: the pictures of "window" as the view tree shows them, the
// texts by id, the colours, and the page furniture (background, header, back button and title
// line) that each page adds in its own order.
#pragma once

#include "host/Button.h"
#include "host/ImageView.h"
#include "host/Label.h"

#include <memory>
#include <string>

namespace irr
{
namespace video
{
class IImage;
}
} // namespace irr

namespace vurpage
{

//! The catalogue's text colour for names, prices and counts.
extern const host::Color kDarkRed;
//! List texts while their row is selected.
extern const host::Color kHighlighted;
extern const host::Color kWhite;
//! The title line's text.
extern const host::Color kTitleColor;
//! The back button and the title line of every page's header.
extern const host::Rect kBackButtonFrame;
extern const host::Rect kTitleFrame;

//! The catalogue text of the id, as UTF-8.
std::string Text(int id);

//! Star k (1 ... 5) of a rating in half stars (0 ... 10): 0 the full star when the rating reaches
//! 2k, 1 the half star when it is 2k - 1, 2 the empty star otherwise.
int StarPicture(int rating, int k);
//! "<count> <text 48>" for a count of 1, "<count> <text 47>" otherwise.
std::string RatingCountText(int count);
//! The price, or text 14 when there is none.
std::string PriceText(const std::string& price);

//! The picture's pixels for the view tree, named for dumps; null for no picture.
host::PicturePtr ToPicture(const irr::video::IImage* image, const std::string& name);

struct Furniture
{
    std::shared_ptr<host::ImageView> background;
    std::shared_ptr<host::ImageView> header;
    std::shared_ptr<host::Button> backButton;
    std::shared_ptr<host::Label> titleLabel;
};

//! The four furniture views: the background at its picture's size, the header at (0, 6, 320, 43),
//! the back button at (10, 5, 62, 61) sending the action, and the title line at (85, 9, 230, 25)
//! in bold 22, centred, with the title text.
Furniture MakeFurniture(const host::PicturePtr& background, host::Button::Action back, const std::string& title);

//! A clear label of the catalogue's style.
std::shared_ptr<host::Label> MakeLabel(const host::Rect& frame, const host::FontSpec& font, const host::Color& color);

} // namespace vurpage

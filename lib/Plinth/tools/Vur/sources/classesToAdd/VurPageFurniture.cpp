/*
 * Shared helpers for the catalogue pages: texts fetched by id as UTF-8, the rating and price
 * strings built on them, Irrlicht images copied pixel by pixel into view-tree pictures, and the
 * four furniture views made from the shared pictures in Vur::s_pictures. ToPicture and
 * MakeFurniture build new objects on each call.
 */
#include "VurPageFurniture.h"

#include "Vur.h"
#include "VurUtils.h"
#include "VurWindow.h"
#include "VurcStr.h"

#include "IImage.h"

namespace vurpage
{

const host::Color kDarkRed{135.0f / 255.0f, 0.0f, 0.0f, 1.0f};
const host::Color kHighlighted{1.0f, 1.0f, 0.9f, 1.0f};
const host::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const host::Color kTitleColor{240.0f / 255.0f, 240.0f / 255.0f, 240.0f / 255.0f, 1.0f};
// The back button at its picture's size inside the header (6 to 49), the title line beside it.
const host::Rect kBackButtonFrame{8.0f, 12.0f, 60.0f, 30.0f};
const host::Rect kTitleFrame{76.0f, 13.0f, 236.0f, 28.0f};

namespace
{
// Ids of catalogue texts passed to Text.
const int kNoPriceText = 14;
const int kCountsText = 47;
const int kCountOneText = 48;
} // namespace

std::string Text(int id)
{
    return toUtf8(VurcStr::GetNSString(id));
}

int StarPicture(int rating, int k)
{
    // With a rating of 7, star 3 is full (7 ≥ 6), star 4 is half (7 = 7) and star 5 is empty.
    return rating >= 2 * k ? 0 : rating == 2 * k - 1 ? 1 : 2;
}

std::string RatingCountText(int count)
{
    // Japanese writes its counter straight after the number ("12件の評価"); the others leave a space.
    const std::string unit = Text(count == 1 ? kCountOneText : kCountsText);
    // A UTF-8 lead byte of 0xE3 or more starts a character at U+3000 or above, where kana and CJK
    // ideographs sit, so no space is put in; a Latin unit such as "ratings" gets one.
    const bool ideographic = !unit.empty() && static_cast<unsigned char>(unit[0]) >= 0xE3;
    return std::to_string(count) + (ideographic ? "" : " ") + unit;
}

std::string PriceText(const std::string& price)
{
    return price.empty() ? Text(kNoPriceText) : price;
}

host::PicturePtr ToPicture(const irr::video::IImage* image, const std::string& name)
{
    if (!image)
        return nullptr;
    const auto size = image->getDimension();
    if (size.Width <= 0 || size.Height <= 0)
        return nullptr;
    auto picture = std::make_shared<host::Picture>(size.Width, size.Height);
    picture->name = name;
    for (int y = 0; y < size.Height; ++y)
        for (int x = 0; x < size.Width; ++x)
        {
            const irr::video::SColor c = image->getPixel(irr::u32(x), irr::u32(y));
            // Row-major, four bytes per pixel: pixel (2, 1) of a 10-wide image starts at (1 × 10 +
            // 2) × 4 = 48.
            uint8_t* px = &picture->rgba[(size_t(y) * size_t(size.Width) + size_t(x)) * 4];
            px[0] = uint8_t(c.getRed());
            px[1] = uint8_t(c.getGreen());
            px[2] = uint8_t(c.getBlue());
            px[3] = uint8_t(c.getAlpha());
        }
    return picture;
}

std::shared_ptr<host::Label> MakeLabel(const host::Rect& frame, const host::FontSpec& font, const host::Color& color)
{
    auto label = std::make_shared<host::Label>(frame);
    label->setBackgroundColor(host::Color::clear());
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

Furniture MakeFurniture(const host::PicturePtr& background, host::Button::Action back, const std::string& title)
{
    const VurPagePictures& p = Vur::s_pictures;
    Furniture f;
    f.background = std::make_shared<host::ImageView>(background);
    f.header = std::make_shared<host::ImageView>(host::Rect{0.0f, 6.0f, 320.0f, 43.0f});
    // ToPicture gives null when the shared picture is missing.
    f.header->setImage(ToPicture(p.m_header, "header"));
    f.backButton = std::make_shared<host::Button>(kBackButtonFrame);
    f.backButton->setImage(ToPicture(p.m_backButtonImage, "back"));
    // The action is moved into the button, and the caller's copy is not used afterwards.
    f.backButton->addTarget(std::move(back));
    f.titleLabel = MakeLabel(kTitleFrame, host::Font::boldSystem(22.0f), kTitleColor);
    f.titleLabel->setTextAlignment(host::TextAlignment::Center);
    f.titleLabel->setText(title);
    return f;
}

} // namespace vurpage

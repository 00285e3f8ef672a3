/*
 * A view that shows one picture. At construction it is sized to the picture, it draws the picture
 * into a rectangle the size of its current frame, and in JSON dumps it names the picture or, if
 * the picture has no name, gives its dimensions. It does not take interaction.
 */
#include "host/ImageView.h"

#include "host/JsonWriter.h"
#include "host/ViewRenderer.h"

namespace host
{

// A null picture gives a zero-sized frame; `setImage` later replaces the picture but does not
// resize the view.
ImageView::ImageView(PicturePtr picture)
    : View(Rect{0.0f, 0.0f, picture ? float(picture->width) : 0.0f, picture ? float(picture->height) : 0.0f}),
      m_image(std::move(picture))
{
    m_interaction = false;
}

void ImageView::setImage(PicturePtr picture)
{
    m_image = std::move(picture);
    setNeedsDisplay();
}

void ImageView::drawContent(ViewRenderer& renderer)
{
    View::drawContent(renderer);
    if (m_image)
        renderer.drawPicture(*m_image, {0.0f, 0.0f, frame().width, frame().height});
}

std::string ImageView::pictureName(const Picture* picture)
{
    if (!picture)
        return std::string();
    if (!picture->name.empty())
        return picture->name;
    // An unnamed picture 64 wide and 32 high is reported as "64x32".
    return std::to_string(picture->width) + "x" + std::to_string(picture->height);
}

void ImageView::dumpFields(JsonWriter& json) const
{
    if (m_image)
        json.field("image", pictureName(m_image.get()));
    else
        json.null("image");
}

} // namespace host

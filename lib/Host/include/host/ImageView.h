// A view showing a picture stretched over its bounds. Made from a picture it takes the picture's
// size. Takes no touches unless asked.
#pragma once

#include "host/View.h"

namespace host
{

class ImageView : public View
{
public:
    explicit ImageView(const Rect& frame = {}) : View(frame) { m_interaction = false; }
    //! At (0, 0) with the picture's size.
    explicit ImageView(PicturePtr picture);

    const char* kind() const override { return "image"; }
    const PicturePtr& image() const { return m_image; }
    void setImage(PicturePtr picture);

    void drawContent(ViewRenderer& renderer) override;
    void dumpFields(JsonWriter& json) const override;

    //! A picture in dumps: its name, else its size ("64x64").
    static std::string pictureName(const Picture* picture);

private:
    PicturePtr m_image;
};

} // namespace host

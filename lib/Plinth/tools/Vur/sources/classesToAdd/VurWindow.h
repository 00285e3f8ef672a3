// The pictures of the catalogue's pages, read from the bundle's "window": length-prefixed blobs
// in a fixed order, then two blobs per language that are read past. The catalogue root keeps one
// set; the pages draw from it.
#pragma once

class VurTexture;

namespace irr
{
namespace video
{
class IImage;
}
} // namespace irr

struct VurPagePictures
{
    irr::video::IImage* m_arrowUpImage = nullptr;
    irr::video::IImage* m_buyButtonImage = nullptr;
    irr::video::IImage* m_backButtonImage = nullptr;
    irr::video::IImage* m_videoButtonImage = nullptr;
    irr::video::IImage* m_bgImage = nullptr;
    irr::video::IImage* m_bsTabIcon = nullptr;
    irr::video::IImage* m_wnTabIcon = nullptr;
    irr::video::IImage* m_catalogTabIcon = nullptr;
    irr::video::IImage* m_feedbackTabIcon = nullptr;
    irr::video::IImage* m_screenshotBackgroundImage = nullptr;
    //! The cover flow's background (shape flag false, format 0).
    VurTexture* m_coverFlowBackground = nullptr;
    irr::video::IImage* m_line = nullptr;
    irr::video::IImage* m_star = nullptr;
    irr::video::IImage* m_header = nullptr;
    irr::video::IImage* m_OkButtonImage = nullptr;
    irr::video::IImage* m_fyTabIcon = nullptr;
    irr::video::IImage* m_ratingStar[3] = {}; //!< full, half, empty
    irr::video::IImage* m_iconHolderImage = nullptr;
    irr::video::IImage* m_selectionImage = nullptr;
    irr::video::IImage* m_screenshotBackgroundImageP = nullptr;
    irr::video::IImage* m_newIcon = nullptr;

    VurPagePictures() = default;
    ~VurPagePictures() { Release(); }
    VurPagePictures(const VurPagePictures&) = delete;
    VurPagePictures& operator=(const VurPagePictures&) = delete;

    //! Drops every picture.
    void Release();
};

//! Reads "window" into the pictures (earlier ones are dropped first); languageCount is the number
//! of languages of "vurdata". A picture that does not decode stays empty; false when the file is
//! missing or a blob is cut short or over the scratch size (the pictures read so far are kept).
bool loadWindow(VurPagePictures& pictures, int languageCount);

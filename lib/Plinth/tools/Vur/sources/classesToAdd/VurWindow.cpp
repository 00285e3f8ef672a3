/*
 * Fills a VurPagePictures from the blobs of "window" in the fixed order of its slots. A single
 * scratch buffer receives each blob in turn. Release drops the images and deletes the texture;
 * loadWindow calls it first, so reloading replaces the earlier pictures.
 */
#include "VurWindow.h"

#include "VurDataFiles.h"
#include "VurTexture.h"
#include "VurUtils.h"

#include "IImage.h"

#include <vector>

namespace
{

// The picture slots in file order; null marks the cover flow's background texture.
std::vector<irr::video::IImage**> slots(VurPagePictures& p)
{
    // The order must match the file's blob order. The null entry in the eleventh place stands for
    // the cover flow texture's blob.
    return {&p.m_arrowUpImage,
            &p.m_buyButtonImage,
            &p.m_backButtonImage,
            &p.m_videoButtonImage,
            &p.m_bgImage,
            &p.m_bsTabIcon,
            &p.m_wnTabIcon,
            &p.m_catalogTabIcon,
            &p.m_feedbackTabIcon,
            &p.m_screenshotBackgroundImage,
            nullptr,
            &p.m_line,
            &p.m_star,
            &p.m_header,
            &p.m_OkButtonImage,
            &p.m_fyTabIcon,
            &p.m_ratingStar[0],
            &p.m_ratingStar[1],
            &p.m_ratingStar[2],
            &p.m_iconHolderImage,
            &p.m_selectionImage,
            &p.m_screenshotBackgroundImageP,
            &p.m_newIcon};
}

} // namespace

void VurPagePictures::Release()
{
    // The null slot is skipped here; the texture it stands for is deleted separately below.
    for (irr::video::IImage** slot : slots(*this))
        if (slot && *slot)
        {
            (*slot)->drop();
            *slot = nullptr;
        }
    delete m_coverFlowBackground;
    m_coverFlowBackground = nullptr;
}

bool loadWindow(VurPagePictures& pictures, int languageCount)
{
    pictures.Release();
    FILE* file = openFile("window");
    if (!file)
        return false;
    std::vector<char> buffer(VUR_SCRATCH_SIZE);
    bool ok = true;
    for (irr::video::IImage** slot : slots(pictures))
    {
        int length = 0;
        // Reading stops at the first bad blob, and the pictures decoded before it stay set.
        if (!(ok = bufferFromFile(file, buffer.data(), &length)))
            break;
        // A blob that does not decode leaves its slot null.
        if (slot)
            *slot = imageFromBuffer(buffer.data(), length);
        else if (length > 0)
        {
            pictures.m_coverFlowBackground = new VurTexture(buffer.data(), length, false, 0);
            if (!pictures.m_coverFlowBackground->exists())
            {
                delete pictures.m_coverFlowBackground;
                pictures.m_coverFlowBackground = nullptr;
            }
        }
    }
    // Two blobs per language follow; they are read past.
    for (int i = 0; ok && i < 2 * languageCount; ++i)
    {
        int length = 0;
        ok = bufferFromFile(file, buffer.data(), &length);
    }
    std::fclose(file);
    if (!ok)
        std::printf("Bad page pictures file window\n");
    return ok;
}

// The profile screen's avatar page: the server's avatar list with its pictures downloaded one at a
// time and kept on the device, the delete mode for own avatars, the own photo from the photo
// library and its upload, and the replace page when the player already has ten own avatars.
#include "NEW_STYLE_Game/KivraStateProfile.h"

#include "CGLImage.h"
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "CKivraMessageBox.h"
#include "KivraBase64.h"
#include "KivraMenu.h"
#include "KivraStateHandler.h"
#include "KivraUtil.h"
#include "KvrFormatText.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "QVApi.h"
#include "StringManager.h"
#include "VantorUser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

unsigned char* pPicBuf = nullptr;
int iPicLength = 0;
bool isAvatarChanged = false;

void CallBackEndPhotoLibrary()
{
    // A photo counts as picked only with a buffer and a non-zero length. UpdateAnimation then
    // reacts to the flag on the avatar page.
    if (pPicBuf && iPicLength != 0)
        isAvatarChanged = true;
}

namespace
{
//! Replace page: slots of 57 x 57 at (60, 100), 78 apart across and 66 down.
const kivra::_TouchRect kReplaceArea = {37, 48, 408, 200};
} // namespace

bool KivraStateProfile::isOwnAvatar(int i) const
{
    const char* id = m_gl_user->getUserAvatarId(i);
    // An id that is null, empty, or starts with 's' is not counted as an own avatar.
    return id && *id && id[0] != 's';
}

std::vector<int> KivraStateProfile::replaceSlots() const
{
    std::vector<int> slots;
    for (int i = 0; i < m_gl_user->getNumberAvatarList(); ++i)
        if (isOwnAvatar(i) && i != m_selected - 1)
            slots.push_back(i);
    return slots;
}

void KivraStateProfile::clearAvatarPictures()
{
    for (kivra::CGLImage* picture : m_avatarPictures)
        delete picture;
    m_avatarPictures.clear();
    // Forgetting the download index makes onAvatarPicture drop a reply that arrives for the old
    // list.
    m_downloadIndex = -1;
}

void KivraStateProfile::onAvatarList()
{
    kivra::QV_DEBUG_OUT("[KivraStateProfile] Load avatar info list OK!\n");
    const int count = m_gl_user->getNumberAvatarList();
    bool selectedFound = false;
    bool currentFound = false;
    for (int i = 0; i < count; ++i)
    {
        const char* id = m_gl_user->getUserAvatarId(i);
        // Both the picker selection and the current avatar are found by id without regard to case,
        // so their positions survive a list that has changed.
        if (strcasecmp(id, m_selectedAvatarId) == 0)
        {
            m_selected = i + 1;
            selectedFound = true;
        }
        if (strcasecmp(id, m_avatarId) == 0)
        {
            m_avatarIndex = i;
            currentFound = true;
        }
    }
    if (!currentFound)
    {
        // If the current avatar is gone from the list, the screen falls back to the user's stored
        // avatar; it keeps index -1 if that avatar is absent too.
        std::snprintf(m_avatarId, sizeof m_avatarId, "%s", m_gl_user->getAvatarId());
        m_avatarIndex = -1;
        for (int i = 0; i < count; ++i)
            if (strcasecmp(m_gl_user->getUserAvatarId(i), m_avatarId) == 0)
                m_avatarIndex = i;
    }
    const bool fromAvatarPage = m_prevSubState == SUB_AVATAR;
    // The selection is kept only when coming back to the avatar page, for example after a delete
    // or an upload, and only if it is still listed. Otherwise it returns to the current avatar;
    // index -1 gives cell 0.
    if (!selectedFound || !fromAvatarPage)
    {
        m_selected = m_avatarIndex + 1;
        std::snprintf(m_selectedAvatarId, sizeof m_selectedAvatarId, "%s", m_avatarId);
    }
    clearAvatarPictures();
    for (int i = 0; i < count; ++i)
        m_avatarPictures.push_back(LoadPicFromLocal(m_gl_user->getUserAvatarId(i)));
    const int page = fromAvatarPage ? m_page : 0;
    setPickerLayout(true);
    // The old page is clamped to the new page count. If page 2 was showing and the list now has 2
    // pages, page 1 shows at offset -pageWidth.
    m_page = std::min(page, m_pageCount - 1);
    m_scrollOffset = m_prevOffset = -m_page * m_pageWidth;
    m_deleteMode = false;
    m_subState = SUB_AVATAR;
    CheckAvatarList();
}

void KivraStateProfile::CheckAvatarList()
{
    if (m_gl_user->IsEnabled())
        return; // one request at a time: the next download follows this one's reply
    if (m_retryAt != 0)
    {
        // The signed difference keeps working across clock wrap-around. With m_retryAt 100 and a
        // time of 90, the result is -10, so the request still waits.
        if (static_cast<int32_t>(kivra::QV_API_GET_TIME() - m_retryAt) < 0)
            return;
        m_retryAt = 0;
    }
    // Pictures are fetched one at a time, in list order, starting with the first that is missing.
    for (size_t i = 0; i < m_avatarPictures.size(); ++i)
        if (!m_avatarPictures[i])
        {
            m_downloadIndex = static_cast<int>(i);
            m_gl_user->sendDownloadAvatar(m_gl_user->getUserAvatarId(static_cast<int>(i)));
            return;
        }
    m_downloadIndex = -1;
}

void KivraStateProfile::onAvatarPicture(char* data, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateProfile] Download avatar data OK!\n");
    const int index = m_downloadIndex;
    m_downloadIndex = -1;
    // A reply is dropped when the list was reloaded in the meantime (index -1) or when the picture
    // is already there.
    if (index >= 0 && index < static_cast<int>(m_avatarPictures.size()) &&
        !m_avatarPictures[static_cast<size_t>(index)])
    {
        m_avatarPictures[static_cast<size_t>(index)] =
            PictureFromReply(data, length, m_gl_user->getUserAvatarId(index));
    }
    CheckAvatarList();
}

void KivraStateProfile::onCellReleased(int x, int y)
{
    if (x < m_gridX || y < m_gridY)
        return;
    // Cells fill two rows per column. The index is row + page * cellsPerPage + 2 * column; with 10
    // cells per page, page 1, column 2 and row 1 give 1 + 10 + 4 = 15.
    const int column = (x - m_gridX) / (m_cellSize + m_cellGap);
    const int row = (y - m_gridY) / (m_cellSize + 5);
    if (row > 1 || column >= m_cellsPerPage / 2)
        return;
    const int index = row + m_page * m_cellsPerPage + 2 * column;
    // Releasing over the cell that is already flying or pulsing does nothing.
    if (index >= m_cellCount || index == m_target)
        return;
    if (m_deleteMode)
    {
        // Own avatars other than the player's current one can go, once their picture is here.
        const int avatar = index - 1;
        if (avatar < 0 || !isOwnAvatar(avatar) || !m_avatarPictures[static_cast<size_t>(avatar)] ||
            strcasecmp(m_gl_user->getUserAvatarId(avatar), m_gl_user->getAvatarId()) == 0)
            return;
        m_messageBox->SetTitle(kivra::GetString(38, -1));
        m_messageBox->SetText(kivra::GetString(214, -1));
        m_messageBox->SetButtonType(1);
        // The Yes reply in OnMenuItemClicked sends the delete for m_target - 1.
        m_target = index;
        m_subState = SUB_CONFIRM;
        return;
    }
    if (index == 0)
        return ShowPhotoLibrary(&pPicBuf, &iPicLength, CallBackEndPhotoLibrary);
    const int avatar = index - 1;
    // An avatar whose picture has not arrived yet cannot be chosen.
    if (!m_avatarPictures[static_cast<size_t>(avatar)])
        return;
    const int state = m_gl_user->getUserAvatarState(avatar);
    // Avatars in states 1 and 2 cannot be chosen and show their own message instead.
    if (state == 1 || state == 2)
        return showMessage(22, kivra::GetString(state == 1 ? 212 : 213, -1), SUB_AVATAR);
    chooseCell(x, y);
}

void KivraStateProfile::onPhotoPicked()
{
    int own = 0;
    for (int i = 0; i < m_gl_user->getNumberAvatarList(); ++i)
        own += isOwnAvatar(i) ? 1 : 0;
    // At ten own avatars, the player is asked to replace one; Yes leads to the replace page.
    // Otherwise, releasing the message uploads the photo, because isAvatarChanged is still set.
    if (own >= kMaxOwnAvatars)
    {
        m_messageBox->SetTitle(kivra::GetString(38, -1));
        m_messageBox->SetText(kivra::GetString(215, -1));
        m_messageBox->SetButtonType(1);
        m_prevSubState = SUB_AVATAR;
        m_subState = SUB_CONFIRM;
        return;
    }
    char text[512];
    kivra::KvrFormatText(text, sizeof text, "\n%s", "%s", kivra::GetString(211, -1));
    showMessage(38, text, SUB_AVATAR);
}

void KivraStateProfile::uploadPhoto()
{
    // Cleared first, so that neither HandleEvent nor UpdateAnimation starts the upload a second
    // time.
    isAvatarChanged = false;
    char* encoded = nullptr;
    int length = 0;
    base64_encode(pPicBuf, iPicLength, encoded, length);
    // The photo goes as a double quote followed by its Base64 text.
    const std::string data = "\"" + std::string(encoded ? encoded : "", length > 0 ? static_cast<size_t>(length) : 0);
    delete[] encoded;
    m_gl_user->sendUploadUserPhoto(data.c_str());
    // The upload's reply (71), with this flag set, fetches the avatar list again.
    m_uploadPending = true;
    m_prevSubState = SUB_AVATAR;
    m_subState = SUB_WAIT;
}

bool KivraStateProfile::handleReplaceEvent(const kivra::_event& event)
{
    const kivra::_TouchPoint point = {event.x, event.y};
    switch (event.type)
    {
    case kivra::EVENT_PRESS:
        if (kReplaceArea.Contain(point))
        {
            m_replaceTouchX = event.x;
            m_replaceTouchY = event.y;
        }
        break;
    case kivra::EVENT_HELD:
        // A touch that moves more than 2 pixels while held no longer counts as a tap.
        if (std::abs(event.x - m_replaceTouchX) > 2 || std::abs(event.y - m_replaceTouchY) > 2)
            m_replaceTouchX = m_replaceTouchY = -1;
        break;
    case kivra::EVENT_RELEASE:
    {
        const bool remembered = m_replaceTouchX >= 0;
        m_replaceTouchX = m_replaceTouchY = -1;
        // Each slot is 57 pixels wide on a 78-pixel step across and a 66-pixel step down. At x 150
        // and y 170, (150-60)%78 is 12 and (170-100)%66 is 4, giving column 1, row 1 and slot 1 +
        // 2 * 1 = 3. At x 120 the remainder is 60, which falls in the gap.
        if (!remembered || event.x < 60 || event.y < 100 || (event.x - 60) % 78 >= 57 || (event.y - 100) % 66 >= 57)
            break;
        const int slot = (event.y - 100) / 66 + 2 * ((event.x - 60) / 78);
        const std::vector<int> slots = replaceSlots();
        if (slot >= static_cast<int>(slots.size()))
            break;
        // The own avatar shown in the slot goes; the photo is uploaded after it.
        m_gl_user->sendDelCustomAvatar(m_gl_user->getUserAvatarId(slots[static_cast<size_t>(slot)]));
        // With this flag set, the delete reply (102) uploads the photo.
        m_uploadPending = true;
        m_prevSubState = SUB_AVATAR;
        m_subState = SUB_WAIT;
        break;
    }
    default:
        break;
    }
    return true; // the page is left only by choosing an avatar to replace
}

void KivraStateProfile::PaintListAvatar(int i, int x, int y, int w, int h)
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    // Pictures are scaled from 64 pixels; a width of 56 gives 0.875. Any size below 1 draws the
    // picture unscaled.
    const bool scaled = w >= 1 && h >= 1;
    if (scaled)
        g->BeginScale(w / 64.0f, h / 64.0f, x, y);
    // Cell 0 draws the photo-library frame; every other cell i draws avatar i - 1 and, for states
    // 1 and 2, a marker on top.
    if (i == 0)
        sprite->PaintFrame(g, 3, x, y, 0, 0, 0);
    else
    {
        KivraState::PaintAvatar(m_avatarPictures[static_cast<size_t>(i - 1)], x, y, 0, 0);
        const int state = m_gl_user->getUserAvatarState(i - 1);
        if (state == 1 || state == 2)
            sprite->PaintFrame(g, state == 1 ? 278 : 277, x, y, 0, 0, 0);
    }
    if (scaled)
        g->EndScale();
}

void KivraStateProfile::PaintAvatarCells()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    kivra::CGLImage* preview = m_selected > 0 && m_selected <= static_cast<int>(m_avatarPictures.size())
                                   ? m_avatarPictures[static_cast<size_t>(m_selected - 1)]
                                   : g_pAvatarImage;
    KivraState::PaintAvatar(preview, 28, 18, 53, 53);
    if (CKivraFont* font = m_handler->GetFont(6))
        font->DrawString(g, m_gl_user->getUserName(), 88, 60, 20);

    // The clip keeps cells that are scrolled partly out of view inside the grid.
    g->SetClip(52, 91, 370, 170);
    for (int i = 0; i < m_cellCount; ++i)
    {
        int x = 0, y = 0;
        CellPlace(i, x, y);
        if (x < m_gridX - m_cellSize || x > m_gridX + m_visibleWidth)
            continue;
        if (m_deleteMode)
        {
            const int f = KivraState::m_frameCount;
            // Delete mode jiggles each cell by up to one pixel as the frame count changes. When i
            // + f is 3, dx and dy are both 1.
            const int dx = ((i + f) % 4) / 2;
            const int dy = (i + f) % 2;
            const int size = static_cast<int>(64 * m_baseScale);
            PaintListAvatar(i, x + dx, y + dy, size, size);
            const int avatar = i - 1;
            // The delete badge marks the same avatars that onCellReleased lets go: own avatars
            // other than the current one.
            if (avatar >= 0 && isOwnAvatar(avatar) &&
                strcasecmp(m_gl_user->getUserAvatarId(avatar), m_gl_user->getAvatarId()) != 0)
                sprite->PaintFrame(g, 240, x - 8 + dx, y - 8 + dy, 0, 0, 0);
        }
        else if (i != m_target)
            PaintListAvatar(i, x, y, m_cellSize, m_cellSize);
        else if (m_pulsing && m_flyScale > 0)
        {
            const int size = static_cast<int>(64 * m_flyScale);
            PaintListAvatar(i, x - 4, y - 4, size, size);
        }
    }
    g->SetClip(0, 0, 480, 320);
    if (m_flying && m_flyScale > 0)
    {
        const int size = static_cast<int>(64 * m_flyScale);
        PaintListAvatar(m_target, static_cast<int>(m_flyX), static_cast<int>(m_flyY), size, size);
    }
}

void KivraStateProfile::PaintReplace()
{
    PaintPicker();
    if (!PaintVeil())
        return;
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    m_handler->GetASprite(0)->PaintFrame(g, 279, 0, 0, 0, 0, 0);
    if (CKivraFont* font = m_handler->GetFont(6))
        font->DrawString(g, kivra::GetString(216, -1), 240, 70, 3);
    const std::vector<int> slots = replaceSlots();
    // Slots are laid out with k / 2 as the column and k % 2 as the row, the same order
    // handleReplaceEvent uses to turn a tap into a slot.
    for (size_t k = 0; k < slots.size(); ++k)
        PaintListAvatar(slots[k] + 1, 60 + static_cast<int>(k / 2) * 78, 100 + static_cast<int>(k % 2) * 66, 56, 56);
}

// The login screen's after-login chain: one request at a time, each started by the reply of the one
// before, from the login reply to the chat login whose connection opens the menu; and the general
// conditions page on which the player reads and accepts the service's conditions.
#include "NEW_STYLE_Game/KivraStateLogin.h"

#include "CGLImage.h"
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "Chat/VantorChat.h"
#include "KivraMenu.h"
#include "KivraMenuItem.h"
#include "KivraStateHandler.h"
#include "KvrPaths.h"
#include "NEW_STYLE_Game/CKivra.h"
#include "NEW_STYLE_Game/KivraRecords.h"
#include "NEW_STYLE_Game/KivraStateMenu.h"
#include "NEW_STYLE_Game/KivraStateProfile.h"
#include "NEW_STYLE_Game/KivraStateTrophy.h"
#include "NEW_STYLE_Game/KivraSession.h"
#include "QVApi.h"
#include "StringManager.h"
#include "VantorLogin.h"
#include "VantorMessage.h"
#include "VantorUser.h"
#include "VantorUserFriend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

const char* const kAdPack = "kvr_ad.pak";
//! The advertisement picture's data starts after the pack's header.
const long kAdPictureOffset = 17;
const int kConditionsWidth = 415;
const kivra::_TouchRect kTextRect = {30, 60, 415, 160};
//! The fling stops this far before the text's end; a drag at the visible height.
const int kFlingEnd = 188;
const int kMinThumb = 10;
// The login reply: its fields are read into buffers of this size, and no more of them than this
// are read (a reply holds a handful of pairs).
const size_t kLoginFieldSize = 128;
const size_t kMaxLoginFields = 4096;

//! "gcTime_<user>"; false when the name does not fit.
bool conditionsFile(const char* user, char (&name)[64])
{
    // snprintf returns the length the full name would need, so a result of 64 or more means it was
    // cut short and is refused; for example, "ann" gives "gcTime_ann", 10 bytes.
    return std::snprintf(name, sizeof name, "gcTime_%s", user) < static_cast<int>(sizeof name);
}

//! A text copy of a reply, so that field readers always find its end.
std::string replyText(const char* data, int length)
{
    // Null data or a length of zero or less gives an empty text; otherwise exactly length bytes
    // are copied, and c_str() adds the terminator the raw reply may lack.
    return data && length > 0 ? std::string(data, static_cast<size_t>(length)) : std::string();
}

} // namespace

void getXMLContent(char* dst, size_t dstSize, const char* text, const char* tag)
{
    // Nothing is written to dst on these early exits, nor when the element or its '>' is missing,
    // so callers clear dst themselves first.
    if (!dst || dstSize == 0 || !text || !tag || !*tag)
        return;
    const size_t tagLength = std::strlen(tag);
    const char* open = text;
    // Matching is by prefix: each '<' is tried in turn, and the first one followed by the tag's
    // letters wins.
    while ((open = std::strchr(open, '<')) && std::strncmp(open + 1, tag, tagLength) != 0)
        ++open;
    if (!open)
        return;
    const char* start = std::strchr(open, '>');
    if (!start)
        return;
    ++start;
    const char* end = start;
    // Closing tags of other names are stepped over two bytes at a time, so an inner "</title>"
    // does not end an "item" element.
    while ((end = std::strstr(end, "</")) && std::strncmp(end + 2, tag, tagLength) != 0)
        end += 2;
    if (!end)
        end = start + std::strlen(start);
    // The copy is cut to leave room for the terminator; for example, a 13-byte content with
    // dstSize 10 copies 9 bytes.
    const size_t n = std::min(static_cast<size_t>(end - start), dstSize - 1);
    std::memcpy(dst, start, n);
    dst[n] = 0;
}

void KivraStateLogin::onLoggedIn(char* data, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateLogin] Login OK!!!\n");
    // The accepted password and the server's UID go to the user, message and friend objects before
    // anything else in the chain sends a request.
    m_gl_user->setPassword(m_password);
    KivraSession::Begin(m_userName, m_password);
    const std::string uid = m_gl_login->GetUID();
    m_gl_user->SetUID(uid.c_str());
    m_gl_message->SetUID(uid.c_str());
    m_gl_userFriend->SetUID(uid.c_str());
    m_timeStamp = m_gl_login->GetTimeStamp();
    // This must be set before SaveProfile, which saves the password only for an accepted account.
    m_accountAccepted = true;
    SaveProfile();

    const std::string payload = replyText(data, length);
    // A reply whose first byte is zero counts as having no fields, and the chain goes straight to
    // the attention request.
    if (!payload.empty() && payload[0])
    {
        // Name and value pairs between "|", read once; the last field names nothing.
        const std::vector<std::string> fields =
            vantor::SplitFields(payload.c_str(), '|', kMaxLoginFields, kLoginFieldSize);
        // Each name consumes its value through ++j, so the next pass looks at the next name. For
        // "gct|T|un|77", "gct" takes "T" at j=0 and "un" takes "77" at j=2.
        for (size_t j = 0; j + 1 < fields.size(); ++j)
        {
            if (fields[j] == "gct")
            {
                // A fresh zero-filled buffer replaces any time kept from an earlier login.
                delete[] m_conditionTime;
                m_conditionTime = new char[kLoginFieldSize]();
                const std::string& time = fields[++j];
                std::memcpy(m_conditionTime, time.c_str(), time.size());
            }
            else if (fields[j] == "un")
                m_gl_user->setUserNumber(fields[++j].c_str());
        }
        // When the saved time differs, the chain branches to the conditions request and its page
        // instead of attention.
        m_conditionChanged = conditionsChanged();
        if (m_conditionChanged)
        {
            m_gl_user->sendGetGeneralCondition(languageCode());
            return;
        }
    }
    m_gl_user->sendGetAttention();
}

bool KivraStateLogin::conditionsChanged() const
{
    // Without a conditions time from the server there is nothing to accept.
    if (!m_conditionTime)
        return false;
    char name[64];
    char* saved = nullptr;
    int length = 0;
    // A name that does not fit, or a missing file, compares as an empty saved time. So a user with
    // no file and a server time "T" counts as changed.
    const bool read = conditionsFile(m_userName, name) && LoadFileFromLocal(name, saved, length);
    // The saved bytes are compared by their stored length, because saveConditionsTime writes them
    // without a terminator.
    const bool changed = std::string(read ? saved : "", read ? static_cast<size_t>(length) : 0) != m_conditionTime;
    delete[] saved;
    return changed;
}

void KivraStateLogin::saveConditionsTime() const
{
    char name[64];
    if (m_conditionTime && conditionsFile(m_userName, name))
        SaveFileToLocal(name, m_conditionTime, static_cast<int>(std::strlen(m_conditionTime)));
}

void KivraStateLogin::onConditions(char* data, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateLogin] Get general condition OK!\n");
    // The watch stops here, so the player can read the conditions page for as long as they like
    // without a time-out.
    m_requestTime = -1;
    const std::string payload = replyText(data, length);
    delete[] m_conditionText;
    // The buffer is as long as the whole reply, so any single field parsed from it fits.
    m_conditionText = new char[payload.size() + 1]();
    // The text and the time are the reply's fields 1 and 3, as QV_API_PARSE_DATA numbers them.
    kivra::QV_API_PARSE_DATA(payload.c_str(), m_conditionText, payload.size() + 1, 1, '|');
    delete[] m_conditionTime;
    m_conditionTime = new char[128]();
    kivra::QV_API_PARSE_DATA(payload.c_str(), m_conditionTime, 128, 3, '|');
    SetSubState(ONLINE_PROTOCOL);
}

void KivraStateLogin::onTrophyList(char* data, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateLogin] Get current game all trophy list OK!\n");
    delete[] m_trophyList;
    // UploadTrophyData frees the list and nulls m_trophyList through its reference, so the list
    // never outlives this reply.
    m_trophyList = KivraStateTrophy::processTrophyList(data, length, m_trophyCount);
    // Only when nothing was sent does this method request the user information; after a sent award
    // it sends nothing further.
    if (UploadTrophyData(m_trophyList, m_trophyCount) < 0)
        m_gl_user->sendGetUserInfo(nullptr);
}

int KivraStateLogin::UploadTrophyData(TrophyInfo*& list, int count)
{
    char* won = m_gl_user ? CKivra::LoadTrophyData(m_gl_user->getUserNumber()) : nullptr;
    std::vector<int> ids;
    int sum = 0;
    // The local table is read by list position; it has room for kTrophyCount of them.
    for (int k = 0; won && list && k < count && k < CKivra::kTrophyCount; ++k)
        if (won[k])
        {
            ids.push_back(list[k].id);
            sum += list[k].scoreValue;
        }
    delete[] won;
    delete[] list;
    list = nullptr;
    // With no user object, won stays null, no id is collected, and -1 comes back; the list has
    // still been freed.
    if (ids.empty())
        return -1;
    m_gl_user->sendAwardTrophy(ids.data(), static_cast<int>(ids.size()));
    return sum;
}

void KivraStateLogin::onUserInfo()
{
    kivra::QV_DEBUG_OUT("[KivraStateLogin] Get user info OK!\n");
    delete g_pAvatarImage;
    // A cached local picture skips the download and goes straight to the advertisement request.
    // Both branches reach sendGetAdvRSS, the second through onAvatar.
    g_pAvatarImage = LoadPicFromLocal(m_gl_user->getAvatarId());
    if (g_pAvatarImage)
        m_gl_user->sendGetAdvRSS(-1);
    else
        m_gl_user->sendDownloadAvatar(m_gl_user->getAvatarId());
}

void KivraStateLogin::onAvatar(char* data, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateLogin] Download user avatar OK!\n");
    delete g_pAvatarImage;
    g_pAvatarImage = PictureFromReply(data, length, m_gl_user->getAvatarId());
    m_gl_user->sendGetAdvRSS(-1);
}

void KivraStateLogin::onAdvertisement(char* data, int length)
{
    kivra::QV_DEBUG_OUT("[KivraStateLogin] Get adv OK!\n");
    const std::string payload = replyText(data, length);
    if (g_pKivraInstance && !payload.empty())
    {
        KivraAdvertisement& ad = g_pKivraInstance->GetAdvertisement();
        char item[1024] = {};
        getXMLContent(item, payload.c_str(), "item");
        // The fields are cleared first because getXMLContent leaves a field untouched when its tag
        // is missing; they are then read from the first item only, at most 1023 bytes of it.
        ad.title[0] = ad.description[0] = ad.link[0] = ad.fileType[0] = 0;
        getXMLContent(ad.title, item, "title");
        getXMLContent(ad.description, item, "description");
        getXMLContent(ad.link, item, "link");
        getXMLContent(ad.fileType, item, "fileType");
        const struct
        {
            const char* tag;
            int* value;
        } numbers[] = {{"attachment_id", &ad.attachmentId},
                       {"fileSize", &ad.fileSize},
                       {"width", &ad.width},
                       {"height", &ad.height},
                       {"times", &ad.times}};
        for (const auto& number : numbers)
        {
            char text[10] = {};
            getXMLContent(text, item, number.tag);
            *number.value = std::atoi(text);
        }
    }
    char path[512];
    KvrGetConfigFilePath(path, kAdPack);
    // The picture comes from the local pack whether or not the reply held anything; a handle of 0
    // means no file.
    if (const int file = g_pKivraInstance ? kivra::QV_API_FILE_OPEN(path, "rb") : 0)
    {
        const long size = kivra::QV_API_FILE_GET_LENGTH(file);
        // The file must be longer than the header, so the picture is not empty, and small enough
        // that its size fits the int the image takes.
        if (size > kAdPictureOffset && size < 0x7FFFFFFF)
        {
            std::vector<char> bytes(static_cast<size_t>(size));
            const size_t read = kivra::QV_API_FILE_READ(bytes.data(), 1, bytes.size(), file);
            // The old picture is replaced only after the whole file was read.
            if (read == bytes.size())
            {
                KivraAdvertisement& ad = g_pKivraInstance->GetAdvertisement();
                delete ad.picture;
                ad.picture =
                    new kivra::CGLImage(bytes.data() + kAdPictureOffset, static_cast<int>(size - kAdPictureOffset));
            }
        }
        kivra::QV_API_FILE_CLOSE(file);
    }
    // The chat login is sent whatever happened to the advertisement; its outcome arrives in
    // OnChatConnected or OnChatDisconnect.
    m_gl_chat->Login(m_gl_user->getUserName(), m_gl_user->getPassword());
}

void KivraStateLogin::OnChatConnected()
{
    kivra::QV_DEBUG_OUT("[KivraStateLogin] Login chat server OK!\n");
    // A watch that already ended means the chain was given up, so a late chat connection opens no
    // menu.
    if (m_requestTime < 0)
    {
        kivra::QV_DEBUG_OUT("[KivraStateLogin] But it have been timeout already!\n");
        return;
    }
    KivraState* menu = new KivraStateMenu(m_handler);
    if (!m_handler->PushKivraState(menu))
        delete menu;
    else if (m_prevSubState == ONLINE_REGISTER)
    {
        KivraState* profile = new KivraStateProfile(m_handler);
        if (!m_handler->PushKivraState(profile))
            delete profile;
    }
    SetSubState(ONLINE_LOGIN);
    m_requestTime = -1;
    // The typed credentials and the accepted flag are cleared, so this screen, left under the
    // menu, keeps no password and cannot save one without a new login.
    std::memset(m_userName, 0, sizeof m_userName);
    std::memset(m_password, 0, sizeof m_password);
    m_accountAccepted = false;
}

void KivraStateLogin::OnChatDisconnect(int code)
{
    kivra::QV_DEBUG_OUT("[KivraStateLogin] Login chat server failed, e_code = %d!\n", code);
    if (m_subState != ONLINE_PROCESS)
        return;
    // The chain ends here; the watch must not replace this message with a time-out later.
    m_requestTime = -1;
    // The message shows the chat's code, and m_prevSubState is set to the login page whatever page
    // started the chain.
    m_prevSubState = ONLINE_LOGIN;
    m_errorCode = code;
    SetSubState(ONLINE_MESSAGE);
}

void KivraStateLogin::makeProtocolMenu()
{
    const int g = KvrPictureGroup();
    m_protocolMenu = new KivraMenu(0, 0);
    m_protocolMenu->AddMenuItem(this, kAgreeId, kivra::GetString(203, -1), {90, 240, 370, 25});
    KivraMenuItem* agree = m_protocolMenu->GetItemById(kAgreeId);
    agree->SetFont(3, -1);
    agree->SetTitlePos(30, 12, 6, 0);
    agree->SetPic(0, 17, 90, 240);
    agree->SetSelPic(0, 18, 85, 235);
    m_protocolMenu->AddMenuItem(this, kAcceptId, nullptr, {355, 276, 113, 28});
    KivraMenuItem* accept = m_protocolMenu->GetItemById(kAcceptId);
    // The accept pictures sit in a block chosen by KvrPictureGroup: 209 and 210 offset by 3*g, the
    // greyed 211 being set by setAgreed.
    accept->SetPic(0, 3 * g + 209, 0, 0);
    accept->SetSelPic(0, 3 * g + 210, 0, 0);
}

void KivraStateLogin::setAgreed(bool agreed)
{
    m_agreed = agreed;
    const int g = KvrPictureGroup();
    // The items are dereferenced unchecked, so makeProtocolMenu must have run before this.
    KivraMenuItem* agree = m_protocolMenu->GetItemById(kAgreeId);
    agree->SetPic(0, agreed ? 16 : 17, agree->GetRect().x, agree->GetRect().y);
    KivraMenuItem* accept = m_protocolMenu->GetItemById(kAcceptId);
    accept->SetPic(0, 3 * g + (agreed ? 209 : 211), 0, 0);
    // Besides showing the greyed picture, disabling keeps the accept button from being clicked
    // while the box is unticked.
    accept->SetEnable(agreed);
}

void KivraStateLogin::enterProtocol()
{
    // The page always opens unticked, with the accept button disabled.
    setAgreed(false);
    m_textHeight = 0;
    CKivraFont* font = m_handler->GetFont(6);
    if (font && m_conditionText)
        m_textHeight = font->InitPage(m_conditionText, kConditionsWidth) * font->GetLineHeight();
    // Only a text taller than its view scrolls and has a thumb.
    m_thumbSize =
        m_textHeight > kConditionsView ? std::max(kMinThumb, kConditionsView * kConditionsView / m_textHeight) : 0;
    m_thumbPos = m_scrollOffset = m_prevOffset = m_lastTouchY = 0;
    m_dragText = m_dragThumb = false;
    m_scrollSpeed = 0;
}

void KivraStateLogin::clampOffset(int end)
{
    // For a text shorter than its view, end is negative, so the offset is pinned at 0.
    const int last = std::max(0, end);
    if (m_scrollOffset <= 0 || m_scrollOffset >= last)
    {
        m_scrollOffset = m_scrollOffset <= 0 ? 0 : last;
        // Hitting either end stops a fling at once.
        m_scrollSpeed = 0;
    }
}

bool KivraStateLogin::handleProtocolEvent(const kivra::_event& event)
{
    // The agree box and the accept button take the event first.
    if (m_protocolMenu->HandleEvent(event))
        return true;
    const kivra::_TouchPoint p = {event.x, event.y};
    const kivra::_TouchRect thumb = {436, static_cast<int16_t>(m_thumbPos + 49), 30, 30};
    switch (event.type)
    {
    case kivra::EVENT_PRESS:
        // The thumb can only be grabbed when there is one; a press elsewhere in the text starts a
        // text drag.
        if (m_thumbSize > 0 && thumb.Contain(p))
            m_dragThumb = true;
        else if (kTextRect.Contain(p))
        {
            m_dragText = true;
            m_lastTouchY = p.y;
        }
        break;
    case kivra::EVENT_HELD:
        if (m_dragThumb)
            m_scrollOffset = (m_textHeight - kConditionsView) * (p.y - 65) / (kConditionsView - m_thumbSize);
        else if (m_dragText && kTextRect.Contain(p))
        {
            m_prevOffset = m_scrollOffset;
            // The text moves against the finger: moving it up 10 pixels scrolls 10 down.
            // m_prevOffset keeps the speed for updateProtocol.
            m_scrollOffset += m_lastTouchY - p.y;
            m_lastTouchY = p.y;
        }
        else
            m_dragText = false;
        clampOffset(m_textHeight - kConditionsView);
        // Held events are consumed here and never reach the base state.
        return true;
    case kivra::EVENT_RELEASE:
        m_dragText = m_dragThumb = false;
        break;
    default:
        break;
    }
    return KivraState::HandleEvent(event);
}

void KivraStateLogin::updateProtocol()
{
    if (m_dragText)
    {
        // While dragging, the speed is the last frame's movement, ready for a fling on release.
        m_scrollSpeed = m_scrollOffset - m_prevOffset;
        m_prevOffset = m_scrollOffset;
    }
    else if (!m_dragThumb)
    {
        // After release the speed loses 5 each frame and stops once within ±5: 23 moves 18, 13, 8
        // and 3, for 42 pixels in all.
        if (m_scrollSpeed >= -5 && m_scrollSpeed <= 5)
            m_scrollSpeed = 0;
        else
            m_scrollSpeed += m_scrollSpeed > 0 ? -5 : 5;
        m_scrollOffset += m_scrollSpeed;
        clampOffset(m_textHeight - kFlingEnd);
    }
    // Thumb dragging moves the text only through the events, so it gets no fling here.
    m_protocolMenu->Update();
}

void KivraStateLogin::PaintProtocol()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    if (sprite && g)
    {
        sprite->PaintFrame(g, 0, 0, 0, 0, 0, 0);
        sprite->PaintFrame(g, 96, 0, 0, 0, 0, 0);
        g->BeginScale(0.55f, 0.55f, 295, 8);
        sprite->PaintFrame(g, 31, 211, -10, 0, 0, 0);
        g->EndScale();
    }
    CKivraFont* font = m_handler->GetFont(6);
    if (font && g && m_conditionText)
    {
        g->SaveClip();
        g->SetClip(kTextRect.x, kTextRect.y, kTextRect.width, kTextRect.height);
        font->InitPage(m_conditionText, kConditionsWidth);
        // The page is clipped to the text rectangle and drawn shifted up by the scroll offset.
        font->DrawPage(g, m_conditionText, kTextRect.x, kTextRect.y - m_scrollOffset, 20, 0);
        g->LoadClip();
    }
    if (m_thumbSize > 0)
    {
        // This is the inverse of the thumb drag: offset 240 on a 640-pixel text with a 40-pixel
        // thumb gives 240*120/480 = 60. A thumb exists only for a text taller than 160, so the
        // divisor is positive.
        m_thumbPos = static_cast<int>(m_scrollOffset * (kConditionsView - m_thumbSize) /
                                      static_cast<float>(m_textHeight - kConditionsView));
        if (sprite && g)
        {
            sprite->PaintFrame(g, 95, 448, 65, 0, 0, 0);
            sprite->PaintFrame(g, 98, 442, m_thumbPos + 55, 0, 0, 0);
        }
    }
    m_protocolMenu->Repaint(m_handler);
    // The caption is drawn after the menu so that it lies on top of the button's picture.
    paintAcceptCaption();
    KivraState::Paint();
}

void KivraStateLogin::paintAcceptCaption()
{
    // The button's pictures carry no words: its caption, dark on the greyed button while the box
    // is unticked.
    CKivraFont* font = m_handler->GetFont(kAcceptFont);
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    const KivraMenuItem* accept = m_protocolMenu->GetItemById(kAcceptId);
    if (!font || !g || !accept)
        return;
    const kivra::_TouchRect& r = accept->GetRect();
    font->SetFontColor(static_cast<int>(m_agreed ? kCaptionColour : kGreyedCaptionColour));
    // The caption is centred on the button's rectangle.
    font->DrawString(g, kivra::GetString(kAcceptText, -1), r.x + r.width / 2, r.y + r.height / 2, 3);
    // The shared font is set back to -1 so that the caption's colour does not carry over to other
    // text.
    font->SetFontColor(-1);
}

// The profile screen's picker pages: a grid of cells in two rows, split into pages that slide
// under the finger, snap to the nearest page and step with arrow buttons; a tapped cell flies to
// the preview spot and pulses there. The country page is built here; the avatar page's list,
// downloads and own photos are in KivraStateProfileAvatars.cpp.
#include "NEW_STYLE_Game/KivraStateProfile.h"

#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraGraphics.h"
#include "CKivraMessageBox.h"
#include "KivraMenu.h"
#include "KivraStateHandler.h"
#include "StringManager.h"
#include "VantorUser.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Top-left point of the preview, where a tapped cell's flight ends and where the chosen flag is
// painted.
const int kPreviewX = 28;
const int kPreviewY = 18;
// With 8 cells per page the countries fill 11 pages, and the last page holds only 3 cells (80 to
// 82).
const int kCountries = 83;
// Hit areas of the page arrows; a press on one counts only while the grid rests on a page.
const kivra::_TouchRect kLeftArrow = {25, 145, 20, 40};
const kivra::_TouchRect kRightArrow = {433, 145, 20, 40};
} // namespace

// Sets one picker page's geometry and resets scrolling, paging and any flight, so it must run
// before that page is updated or painted; m_selected is left untouched.
void KivraStateProfile::setPickerLayout(bool avatars)
{
    // Avatar page, then country page.
    static const struct
    {
        // Each page width equals the column pitch times the columns plus the page gap that
        // CellPlace adds: avatars 5 × (56 + 20) + 20 = 400, countries 4 × (78 + 18) + 3 × 18 =
        // 438.
        int gridX, cell, gap, perPage, pageWidth, visible;
        float baseScale;
    } layouts[] = {{60, 56, 20, 10, 400, 360, 0.875f}, {57, 78, 18, 8, 438, 366, 1.0f}};
    const auto& layout = layouts[avatars ? 0 : 1];
    m_gridX = layout.gridX;
    m_cellSize = layout.cell;
    m_cellGap = layout.gap;
    m_cellsPerPage = layout.perPage;
    m_pageWidth = layout.pageWidth;
    m_visibleWidth = layout.visible;
    m_baseScale = layout.baseScale;
    const int avatarCount = static_cast<int>(m_avatarPictures.size());
    m_cellCount = avatars ? avatarCount + 1 : kCountries; // avatar cell 0 opens the photo library
    // Rounds up the cells, counting the library cell: 9 avatars give 10 cells and (9 + 10) / 10 =
    // 1 page, while 10 avatars give 11 cells and 2 pages.
    m_pageCount = avatars ? (avatarCount + 10) / 10 : 11;
    // Centres the page dots, which are 15 pixels apart; for 2 pages x = (486 - 30) / 2 = 228.
    m_dotsX = avatars ? (486 - 15 * m_pageCount) / 2 : 160;
    m_gridY = 101;
    m_dotsY = 255;
    m_totalWidth = m_pageCount * m_pageWidth;
    // Offset 0 shows page 0; later pages lie at negative offsets, down to -(pages - 1) × page
    // width.
    m_scrollOffset = m_prevOffset = m_scrollSpeed = m_stillFrames = 0;
    m_page = 0;
    m_dragging = m_moved = m_leftPressed = m_rightPressed = false;
    m_flying = m_pulsing = false;
    m_target = -1;
}

void KivraStateProfile::openCountryPage()
{
    // Set before the layout call, which keeps it; it is the flag frame, one more than the cell
    // index.
    m_selected = m_countryIndex;
    setPickerLayout(false);
    m_subState = SUB_COUNTRY;
}

// Cells fill each column top then bottom, so cell i sits in column i / 2 and row i % 2, shifted by
// the scroll offset and by one page gap per full page before it; e.g. country cell 8 at offset
// -438 lands at x = 57 - 438 + 4 × 96 + 54 = 57.
void KivraStateProfile::CellPlace(int i, int& x, int& y) const
{
    // Only the avatar layout has 10 cells per page, which is how the two layouts are told apart.
    const bool avatars = m_cellsPerPage == 10;
    const int pageGap = avatars ? m_cellGap : 3 * m_cellGap;
    x = m_gridX + m_scrollOffset + (i / 2) * (m_cellSize + m_cellGap) + pageGap * (i / m_cellsPerPage);
    y = m_gridY + (i % 2) * (avatars ? m_cellSize + 10 : m_cellSize);
}

// Only the page index changes, clamped to the first and last page so a release past either end
// keeps the page; updatePicker then slides the grid there.
void KivraStateProfile::PageUp()
{
    m_page = std::max(0, m_page - 1);
}

void KivraStateProfile::PageDown()
{
    m_page = std::min(m_pageCount - 1, m_page + 1);
}

// Runs each frame: it follows or glides the scroll offset, advances a chosen cell's flight and
// pulse, and watches for a long press on an avatar cell.
void KivraStateProfile::updatePicker()
{
    // Offset of the last page; the glide stays within [lowest, 0].
    const int lowest = m_pageWidth - m_totalWidth;
    if (m_dragging)
    {
        // While dragging, the speed is the offset change since the last frame, and m_stillFrames
        // counts consecutive frames that moved at most 2 pixels; the release uses it to tell a
        // slow drag from a flick.
        m_scrollSpeed = m_scrollOffset - m_prevOffset;
        m_prevOffset = m_scrollOffset;
        m_stillFrames = std::abs(m_scrollSpeed) <= 2 ? m_stillFrames + 1 : 0;
    }
    else
    {
        // Towards the current page.
        const int rest = -m_page * m_pageWidth;
        // A flick keeps its speed after release, so the grid glides on; only a slow grid is given
        // 20 pixels a frame towards the page's rest offset.
        if (std::abs(m_scrollSpeed) <= 2)
            m_scrollSpeed = rest > m_scrollOffset ? 20 : -20;
        // Snaps when the next step would overshoot: at -430 with speed -20 and rest -438, 8 < 20,
        // so the offset becomes -438.
        if (std::abs(rest - m_scrollOffset) < std::abs(m_scrollSpeed))
        {
            m_scrollOffset = rest;
            m_scrollSpeed = 0;
        }
        else
        {
            m_scrollOffset += m_scrollSpeed;
            // A fast glide away from the page stops at the end of the range with speed 0, and the
            // next frame turns it towards the page.
            if (m_scrollOffset < lowest || m_scrollOffset > 0)
            {
                m_scrollOffset = std::clamp(m_scrollOffset, lowest, 0);
                m_scrollSpeed = 0;
            }
        }
        m_prevOffset = m_scrollOffset;
    }

    const bool avatars = m_subState == SUB_AVATAR;
    if (m_flying)
    {
        // The flight covers its horizontal distance in three steps and lands on the frame after
        // less than one step is left; the vertical move and the scale change also go in thirds.
        const float step = m_flyDistX / 3;
        if (std::abs(m_flyX - kPreviewX) < step)
        {
            m_flying = false;
            if (avatars)
            {
                m_selected = m_target;
                // Cell n maps to the user's avatar n - 1; a null id is stored as empty text, cut
                // to the buffer size.
                const char* id = m_gl_user->getUserAvatarId(m_target - 1);
                std::snprintf(m_selectedAvatarId, sizeof m_selectedAvatarId, "%s", id ? id : "");
            }
            else
                m_selected = m_target + 1;
            // The chosen cell then regrows in the grid from scale 0 by 0.1 a frame until it
            // reaches the base scale. That takes 10 frames for countries and 9 for avatars (0.9 ≥
            // 0.875), after which no cell is the target.
            m_pulsing = true;
            m_flyScale = 0;
        }
        else
        {
            m_flyX += m_flyX > kPreviewX ? -step : step;
            m_flyY -= m_flyDistY / 3;
            // The scale to reach at the preview; for countries 53 / 78, about 0.68.
            const float end = avatars ? 0.828125f : 53.0f / static_cast<float>(m_cellSize);
            m_flyScale += (end - m_baseScale) / 3;
        }
    }
    else if (m_pulsing)
    {
        m_flyScale += 0.1f;
        if (m_flyScale >= m_baseScale)
        {
            m_pulsing = false;
            m_target = -1;
        }
    }

    // The hold counter grows only while the other conditions hold, so a still finger on an avatar
    // cell enters delete mode on the 21st frame; ending the drag keeps the release from choosing
    // the cell.
    if (avatars && m_cellPressed && m_dragging && !m_moved && ++m_holdFrames > 20)
    {
        // A finger resting on a cell: own avatars can be deleted.
        m_deleteMode = true;
        m_dragging = false;
        m_cellPressed = false;
    }
}

// Maps a tap at screen x, y to a cell of the current page and starts its flight. Taps left of or
// above the grid, beyond the page's columns or second row, past the last cell, or on the current
// target are ignored.
void KivraStateProfile::chooseCell(int x, int y)
{
    const bool avatars = m_subState == SUB_AVATAR;
    if (x < m_gridX || y < m_gridY)
        return;
    // The page is assumed to be at rest, so the scroll offset is not used; a tap in the gap after
    // a cell counts for that cell.
    const int column = (x - m_gridX) / (m_cellSize + m_cellGap);
    const int row = (y - m_gridY) / (avatars ? m_cellSize + 5 : m_cellSize);
    if (row > 1 || column >= m_cellsPerPage / 2)
        return;
    // Example: a country tap at 250, 150 on page 0 gives column 193 / 96 = 2, row 49 / 78 = 0 and
    // index 4. Its flight starts at x = 57 + 2 × 96 = 249, y = 101.
    const int index = row + m_page * m_cellsPerPage + 2 * column;
    if (index >= m_cellCount || index == m_target)
        return;
    m_target = index;
    m_flyX = static_cast<float>(m_gridX + column * (m_cellSize + m_cellGap));
    m_flyY = static_cast<float>(m_gridY + (avatars ? m_cellSize + 10 : m_cellSize) * (index % 2));
    m_flyScale = m_baseScale;
    m_flyDistX = std::abs(m_flyX - kPreviewX);
    m_flyDistY = std::abs(m_flyY - kPreviewY);
    m_flying = true;
    m_pulsing = false;
}

// Routes picker touches: presses in the grid start a drag, presses on the arrows arm a page step,
// and releases pick the page, choose a cell or step. Other events go to the base state; returns
// true when the picker used the event.
bool KivraStateProfile::handlePickerEvent(const kivra::_event& event)
{
    const bool avatars = m_subState == SUB_AVATAR;
    const kivra::_TouchPoint point = {event.x, event.y};
    // The avatar window reaches 10 pixels above the grid and 20 pixels past its two cell heights,
    // to cover the wider row spacing.
    const kivra::_TouchRect window =
        avatars ? kivra::_TouchRect{static_cast<int16_t>(m_gridX), static_cast<int16_t>(m_gridY - 10),
                                    static_cast<int16_t>(m_visibleWidth), static_cast<int16_t>(2 * m_cellSize + 20)}
                : kivra::_TouchRect{static_cast<int16_t>(m_gridX), static_cast<int16_t>(m_gridY),
                                    static_cast<int16_t>(m_visibleWidth), static_cast<int16_t>(2 * m_cellSize)};
    const kivra::_TouchRect deleteArea = {22, 86, 437, 158};
    switch (event.type)
    {
    case kivra::EVENT_PRESS:
        // In delete mode, a press outside the delete area arms leaving it; a release completes
        // that unless the finger came back inside.
        if (avatars && m_deleteMode && !deleteArea.Contain(point))
            m_leaveDeleteMode = true;
        if (window.Contain(point))
        {
            m_lastTouchX = event.x;
            m_pressX = event.x;
            m_pressY = event.y;
            m_dragging = true;
            m_moved = false;
            m_stillFrames = 0;
            // An avatar press counts as a cell only off the gaps: within cell size of a column
            // start horizontally, and within cell size of a 61-pixel row pitch vertically.
            m_cellPressed = avatars && (event.x - m_gridX) % (m_cellSize + m_cellGap) <= m_cellSize &&
                            event.y >= m_gridY && (event.y - m_gridY) % (m_cellSize + 5) <= m_cellSize;
            m_holdFrames = 0;
            return true;
        }
        // The offset is zero or negative, so the remainder is 0 only at some page's rest offset.
        if (m_scrollOffset % m_pageWidth == 0)
        {
            // The arrows react only while the grid rests on a page.
            if (kLeftArrow.Contain(point) && m_page > 0)
                return m_leftPressed = true;
            if (kRightArrow.Contain(point) && m_page < m_pageCount - 1)
                return m_rightPressed = true;
        }
        return KivraState::HandleEvent(event);
    case kivra::EVENT_HELD:
        if (m_leaveDeleteMode && deleteArea.Contain(point))
            m_leaveDeleteMode = false;
        if (m_dragging)
        {
            const int dx = event.x - m_lastTouchX;
            // The offset follows the finger but stays between the first and last page.
            m_scrollOffset = std::clamp(m_scrollOffset + dx, m_pageWidth - m_totalWidth, 0);
            // Moves of 1 pixel or less still count as a tap; a larger move cancels any chosen
            // cell's flight or pulse.
            if (std::abs(dx) > 1)
            {
                m_moved = true;
                m_target = -1;
                m_flying = m_pulsing = false;
                m_stillFrames = 0;
            }
            m_lastTouchX = event.x;
            return true;
        }
        // Sliding off an arrow disarms it, so the release does not step.
        if (m_leftPressed && !kLeftArrow.Contain(point))
            m_leftPressed = false;
        if (m_rightPressed && !kRightArrow.Contain(point))
            m_rightPressed = false;
        return KivraState::HandleEvent(event);
    case kivra::EVENT_RELEASE:
        if (m_dragging)
        {
            m_dragging = false;
            // How far the grid sits past the current page's rest offset, positive when dragged
            // towards later pages.
            const int d = -m_scrollOffset - m_page * m_pageWidth;
            // After a pause of at least a frame, only a drag over half the visible width (180 or
            // 183 pixels) changes page. A flick changes page when its last motion points the same
            // way as the offset, e.g. page 0 at offset -100 moving -15 a frame goes to page 1.
            if (m_stillFrames >= 1)
            {
                if (d > m_visibleWidth / 2)
                    PageDown();
                else if (d < -m_visibleWidth / 2)
                    PageUp();
            }
            else if (d > 0 && m_scrollSpeed < 0)
                PageDown();
            else if (d < 0 && m_scrollSpeed > 0)
                PageUp();
            const bool pressedCell = m_cellPressed;
            m_cellPressed = false;
            // A drag that moved is not a tap, so the base state gets the release.
            if (m_moved)
            {
                m_moved = false;
                return KivraState::HandleEvent(event);
            }
            // Avatar taps go to onCellReleased; country taps choose a cell only when released
            // inside the grid window.
            if (avatars && pressedCell)
                onCellReleased(event.x, event.y);
            else if (!avatars && window.Contain(point))
                chooseCell(event.x, event.y);
            return true;
        }
        if (m_leftPressed || m_rightPressed)
        {
            m_leftPressed ? PageUp() : PageDown();
            m_leftPressed = m_rightPressed = false;
            return true;
        }
        if (m_leaveDeleteMode)
        {
            m_leaveDeleteMode = false;
            m_deleteMode = false;
        }
        return KivraState::HandleEvent(event);
    default:
        return KivraState::HandleEvent(event);
    }
}

// Paints the page top, then the cells, page dots and arrows, then the base state on top; if
// PaintPageTop returns false nothing else is painted.
void KivraStateProfile::PaintPicker()
{
    const bool avatars = m_cellsPerPage == 10;
    if (!PaintPageTop({0, 2, 1}, 2, avatars ? 236 : 237))
        return;
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    CKivraASprite* sprite = m_handler->GetASprite(0);
    if (avatars)
        PaintAvatarCells();
    else
        PaintCountryCells();
    for (int i = 0; i < m_pageCount; ++i)
        sprite->PaintFrame(g, i == m_page ? 13 : 12, m_dotsX + 15 * i, m_dotsY, 0, 0, 0);
    // Each arrow is drawn only where a step is possible, in its pressed frame while armed.
    if (m_page > 0)
        sprite->PaintFrame(g, m_leftPressed ? 5 : 4, 0, 0, 0, 0, 0);
    if (m_page < m_pageCount - 1)
        sprite->PaintFrame(g, m_rightPressed ? 7 : 6, 0, 0, 0, 0, 0);
    KivraState::Paint();
}

void KivraStateProfile::PaintCountryCells()
{
    kivra::CKivraGraphics* g = m_handler->GetGraphics();
    // Without the flag sprite, neither the preview nor the cells are painted.
    CKivraASprite* flags = m_handler->GetASprite(1);
    if (!flags)
        return;
    // The preview: the chosen flag and the country's name.
    g->BeginScale(9.0f / 13.0f, 36.0f / 53.0f, kPreviewX, kPreviewY);
    flags->PaintFrame(g, m_selected, kPreviewX, kPreviewY, 0, 0, 0);
    g->EndScale();
    // Selection 0 paints frame 0 but shows no name.
    if (CKivraFont* font = m_handler->GetFont(6); font && m_selected > 0)
        font->DrawString(g, kivra::GetString(m_selected + 51, -1), 28, 60, 20);

    // Clips to the grid window, 366 pixels wide and two 78-pixel rows high, so cells scrolled
    // partly out are cut.
    g->SetClip(57, 101, 366, 156);
    for (int i = 0; i < m_cellCount; ++i)
    {
        int x = 0, y = 0;
        CellPlace(i, x, y);
        // Skips cells lying wholly left or right of the window.
        if (x < m_gridX - m_cellSize || x > m_gridX + m_visibleWidth)
            continue;
        // The target cell is left out while it flies, and during its pulse it is scaled about its
        // centre; at scale 0 nothing is drawn.
        if (i != m_target)
            flags->PaintFrame(g, i + 1, x, y, 0, 0, 0);
        else if (m_pulsing && m_flyScale > 0)
        {
            const int half = m_cellSize / 2;
            g->BeginScale(m_flyScale, m_flyScale, x + half, y + half);
            flags->PaintFrame(g, i + 1, x, y, 0, 0, 0);
            g->EndScale();
        }
    }
    // Restores the full screen so the flying flag can leave the grid and reach the preview.
    g->SetClip(0, 0, 480, 320);
    if (m_flying && m_flyScale > 0)
    {
        g->BeginScale(m_flyScale, m_flyScale, static_cast<int>(m_flyX), static_cast<int>(m_flyY));
        flags->PaintFrame(g, m_target + 1, static_cast<int>(m_flyX), static_cast<int>(m_flyY), 0, 0, 0);
        g->EndScale();
    }
}

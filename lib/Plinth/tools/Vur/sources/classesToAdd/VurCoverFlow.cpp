// The root's cover flow: the row of covers of the current list in perspective, their layout and
// motion, their drawing, and the touches that drag, select and open them; also the hidden tap
// code that switches the link-check mode.
#include "Vur.h"

#include "VurEasing.h"
#include "VurGame.h"
#include "WhatsNewViewController.h"
#include "VurTexture.h"
#include "VurcStr.h"

#include "host/Record.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// Horizontal spacing of the covers: the first side cover sits 120 points from the centre, and each
// further one sits 50 points beyond the one before.
const float kFirstSpacing = 120.0f;
const float kFurtherSpacing = 50.0f;
const float kSideAngle = 55.0f;
const float kSelectedScale = 1.3f;
const float kDragFactor = 0.004f;
// The distance from the centre, in points, under which the selected cover counts as having come to
// rest.
const int kRestThreshold = 10;
const int kTapDistance = 14;
const int kVelocityStep = 25;
// Each character is the region (1, 2 or 3, as tapCode classifies a touch) that the next touch must
// begin in.
const char kTapCode[] = "22122212";

} // namespace

void Vur::setOrientation()
{
    glViewport(0, 0, 320, 480);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(0.6f, 0.6f, 0.6f);
    glTranslatef(0.0f, -1.05f, 0.0f);
    // Top and bottom are given as 240 and -240, so y grows downward as in touch coordinates. The
    // scale and shift set before the frustum then act in clip space.
    glFrustumf(-160.0f, 160.0f, 240.0f, -240.0f, 410.0f, 620.0f);
    glMatrixMode(GL_MODELVIEW);
}

void Vur::setOrientationOrtho()
{
    glViewport(0, 0, 320, 480);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // y also grows downward here, with a vertical range of 240 down to -215.
    glOrthof(-160.0f, 160.0f, 240.0f, -215.0f, 410.0f, 620.0f);
    glMatrixMode(GL_MODELVIEW);
}

void Vur::coverTarget(int i, int s, float& x, float& angle, float& scale)
{
    // Example with selected cover s = 2: cover 5 gets x = 120 + 50 × 2 = 220, angle -55 and scale
    // 1; cover 1 gets x = -120 and angle 55; cover 2 gets x = 0, angle 0 and scale 1.3.
    const int d = i - s;
    const int distance = std::abs(d);
    const float side = d < 0 ? -1.0f : 1.0f;
    x = d == 0 ? 0.0f : side * (kFirstSpacing + kFurtherSpacing * float(distance - 1));
    angle = d == 0 ? 0.0f : (d > 0 ? -kSideAngle : kSideAngle);
    scale = d == 0 ? kSelectedScale : 1.0f;
}

void Vur::InitCoverStartPositions()
{
    const int* selected = selectedCoverOfCurrentPage();
    const int s = selected ? *selected : 0;
    const int count = std::min(GetGameListCount(), VUR_MAX_COVERS);
    for (int i = 0; i < count; ++i)
    {
        coverTarget(i, s, m_coverX[i], m_coverAngle[i], m_coverScale[i]);
        m_coverY[i] = 0.0f;
        // Start positions are set straight to their targets, with no motion in between.
        m_coverShade[i] = parabolic(float(std::abs(int(m_coverX[i]))), 480.0f, 1.0f, 0.0f);
    }
}

void Vur::loadData()
{
    m_laidOutPage = m_currentPage;
    InitCoverStartPositions();
}

void Vur::moveCovers()
{
    // Once the finger is lifted, the velocity is stepped towards zero by blendDif every frame.
    if (!m_dragging)
        m_dragVelocity = int(blendDif(float(m_dragVelocity), 0.0f));
    const int* selected = selectedCoverOfCurrentPage();
    const int s = selected ? *selected : 0;
    const int count = std::min(GetGameListCount(), VUR_MAX_COVERS);
    // This check uses the previous frame's positions. The moving state ends once the finger is up
    // and the selected cover is within 10 points of the centre, or when the selection lies outside
    // the list.
    if (m_state == VUR_STATE_MOVING && !m_dragging && (s >= count || std::abs(int(m_coverX[s])) < kRestThreshold))
    {
        m_dragVelocity = 0;
        setState(VUR_STATE_BROWSING);
    }
    for (int i = 0; i < count; ++i)
    {
        float x, angle, scale;
        coverTarget(i, s, x, angle, scale);
        const float k = i == s ? kFirstSpacing : kFurtherSpacing;
        // The drag shifts each target against the drag direction, scaled by the spacing. A
        // velocity of 20 moves the selected cover's target 20 × 0.004 × 120 = 9.6 points to the
        // left, and each other cover's target 4 points.
        m_coverX[i] -= blendDif(m_coverX[i], x - float(m_dragVelocity) * kDragFactor * k);
        m_coverY[i] = 0.0f;
        // The shade here uses the distance from the centre less 60, unlike the start lay-out.
        m_coverShade[i] = parabolic(float(std::abs(int(m_coverX[i])) - 60), 480.0f, 1.0f, 0.0f);
        m_coverAngle[i] -= blendDif(m_coverAngle[i], angle);
        m_coverScale[i] -= blendDif(m_coverScale[i], scale);
    }
}

void Vur::paintCover(int index)
{
    // Indices outside the drawable covers, and games without a splash, draw nothing.
    if (index < 0 || index >= std::min(GetGameListCount(), VUR_MAX_COVERS))
        return;
    VurGame* game = GetGameList()[index];
    VurTexture* splash = game ? game->GetSplash() : nullptr;
    if (!splash)
        return;
    // The cover's alpha is derived from its shade through lineal.
    const float alpha = lineal(m_coverShade[index], 1.0f, 0.8f, 1.0f);
    splash->paint(m_coverX[index], m_coverY[index], 1.0f, m_coverScale[index], m_coverAngle[index], alpha,
                  m_coverShade[index], true);
}

void Vur::tapCode(const Touch& touch)
{
    // Region 1 is the lower-left corner, region 2 the lower-right corner, and region 3 anywhere
    // else.
    int region = 3;
    if (touch.x < 51.0f && touch.y > 349.0f)
        region = 1;
    else if (touch.x > 269.0f && touch.y >= 400.0f)
        region = 2;
    // A touch in the wrong region resets the position to 0 without counting itself as a first
    // match. After the eighth match the position stays at 8, so the next touch resets it.
    if (m_tapCodePosition < 8 && kTapCode[m_tapCodePosition] - '0' == region)
        ++m_tapCodePosition;
    else
        m_tapCodePosition = 0;
    if (m_tapCodePosition == 8)
    {
        // Each completed code toggles the mode, so entering the code a second time turns it off
        // again.
        m_linkCheckMode = !m_linkCheckMode;
        host::Record::showAlert("Cheat enabled", "Hold the buy button for 3 seconds before releasing to check links",
                                toUtf8(VurcStr::GetNSString(19)), {}, nullptr);
    }
}

void Vur::handleTouch(Touch touch)
{
    setOrientation();
    // The tap code sees every touch that begins, whatever the state.
    if (touch.phase == 0)
        tapCode(touch);
    if (m_state != VUR_STATE_BROWSING && m_state != VUR_STATE_MOVING)
        return;

    int* selected = selectedCoverOfCurrentPage();
    const int count = GetGameListCount();
    switch (touch.phase)
    {
    case 0:
        // A drag can start only in the lower half of the 480-point view.
        if (touch.previousY >= 240.0f)
            m_dragging = true;
        break;
    case 1:
        if (m_state != VUR_STATE_MOVING)
            setState(VUR_STATE_MOVING);
        if (m_dragging)
            m_dragVelocity = int(float(m_dragVelocity) - std::min(std::max(touch.x - touch.previousX, -50.0f), 50.0f));
        if (!selected)
            m_dragVelocity = 0;
        else if (m_dragVelocity >= kVelocityStep)
        {
            if (*selected < count - 1)
            {
                ++*selected;
                m_dragVelocity -= kVelocityStep;
            }
            else
                m_dragVelocity = 0;
        }
        else if (m_dragVelocity <= -kVelocityStep)
        {
            if (*selected > 0)
            {
                --*selected;
                m_dragVelocity += 2 * kVelocityStep;
            }
            else
                m_dragVelocity = 0;
        }
        break;
    case 3:
        m_dragging = false;
        // A release counts as a tap only in the browsing state and with at most 14 points of
        // horizontal travel in the last move.
        if (m_state == VUR_STATE_BROWSING && std::abs(int(touch.previousX - touch.x)) <= kTapDistance)
            tapCovers(touch);
        else
            m_dragVelocity = 0;
        break;
    case 4:
        m_dragVelocity = 0;
        m_dragging = false;
        break;
    default:
        break;
    }
}

void Vur::tapCovers(const Touch& touch)
{
    int* selected = selectedCoverOfCurrentPage();
    const int count = std::min(GetGameListCount(), VUR_MAX_COVERS);
    if (!selected || *selected >= count)
    {
        m_dragVelocity = 0;
        return;
    }
    const int s = *selected;
    // Right of the selected cover from the nearest outwards, the selected one, then the left.
    std::vector<int> order;
    for (int i = s + 1; i < count; ++i)
        order.push_back(i);
    order.push_back(s);
    for (int i = s - 1; i >= 0; --i)
        order.push_back(i);
    // The first splash that contains the point wins.
    for (int i : order)
    {
        VurTexture* splash = GetGameList()[i] ? GetGameList()[i]->GetSplash() : nullptr;
        if (!splash || !splash->pointInRect(touch.x, touch.y))
            continue;
        if (i != s)
        {
            *selected = i;
            setState(VUR_STATE_MOVING);
        }
        else if (touch.tapCount == 1 && m_laidOutPage)
            m_laidOutPage->openGameInformation();
        return;
    }
    // A tap that hits no cover stops any leftover drag.
    m_dragVelocity = 0;
}

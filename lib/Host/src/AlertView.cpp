#include "host/AlertView.h"

#include "host/Font.h"
#include "host/JsonWriter.h"
#include "host/Label.h"
#include "host/ViewRenderer.h"
#include "host/ViewRoot.h"

#include <algorithm>

namespace host
{

namespace
{
const float kBoxWidth = 270.0f;
const float kPadding = 14.0f;
const float kButtonHeight = 40.0f;
const float kGap = 8.0f;           // between the title and the message, and between stacked buttons
const float kScreenMargin = 10.0f; // the least room between the box and the screen's edges
const float kMostTextHeight = 260.0f;
const FontSpec kTitleFont{17.0f, true};
const FontSpec kMessageFont{15.0f, false};
const FontSpec kButtonFont{17.0f, true};
// Dark blue box, white text: the buttons a lighter blue, with white text.
const Color kDim{0.0f, 0.0f, 0.0f, 0.45f};
const Color kBoxColor{0.09f, 0.16f, 0.30f, 0.96f};
const Color kRimColor{0.75f, 0.80f, 0.88f, 1.0f};
const Color kButtonColor{0.20f, 0.36f, 0.62f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

std::shared_ptr<Label> textLabel(const std::string& text, const FontSpec& font, const Rect& frame)
{
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(kWhite);
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    return label;
}

// The height of the text in at most `room` (and kMostTextHeight): a longer text is cut.
float textHeight(const std::string& text, const FontSpec& font, float width, float room)
{
    if (text.empty())
        return 0.0f;
    const float most = std::max(0.0f, std::min(kMostTextHeight, room));
    return std::min(Font::measure(text, font, width, most).height, most);
}

// The box's height without its texts: the padding above the texts, between them and the buttons and
// below the buttons, and the buttons' rows.
float chromeHeight(size_t rows)
{
    return 3.0f * kPadding + float(rows) * (kButtonHeight + kGap) - kGap;
}
} // namespace

AlertView::AlertView(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                     Record::AlertAnswer choose)
    : View(ViewRoot::bounds()), m_buttonTitles(buttons), m_choose(std::move(choose))
{
    // Laid out on the screen as the window presents it: upright in a landscape game too.
    const float screenWidth = frame().width, screenHeight = frame().height;
    const float textWidth = kBoxWidth - 2.0f * kPadding;
    const bool sideBySide = buttons.size() == 2;
    const size_t rows = sideBySide ? 1 : buttons.size();
    // The texts share what the screen leaves beside the box's chrome: the whole box stays on it.
    const float textRoom = screenHeight - 2.0f * kScreenMargin - chromeHeight(rows);
    const float titleHeight = textHeight(title, kTitleFont, textWidth, textRoom);
    const float titleGap = titleHeight > 0.0f ? kGap : 0.0f;
    const float messageHeight = textHeight(message, kMessageFont, textWidth, textRoom - titleHeight - titleGap);
    float height = titleHeight + (messageHeight > 0.0f ? titleGap : 0.0f) + messageHeight + chromeHeight(rows);
    height = std::max(height, 80.0f);
    m_box = {(screenWidth - kBoxWidth) / 2.0f, std::max(kScreenMargin, (screenHeight - height) / 2.0f), kBoxWidth,
             height};
    float y = m_box.y + kPadding;
    if (titleHeight > 0.0f)
    {
        addSubview(textLabel(title, kTitleFont, {m_box.x + kPadding, y, textWidth, titleHeight}));
        y += titleHeight + kGap;
    }
    if (messageHeight > 0.0f)
    {
        addSubview(textLabel(message, kMessageFont, {m_box.x + kPadding, y, textWidth, messageHeight}));
        y += messageHeight;
    }
    y += kPadding;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        Rect button;
        if (sideBySide)
        {
            const float w = (textWidth - 10.0f) / 2.0f;
            button = {m_box.x + kPadding + float(i) * (w + 10.0f), y, w, kButtonHeight};
        }
        else
            button = {m_box.x + kPadding, y + float(i) * (kButtonHeight + kGap), textWidth, kButtonHeight};
        m_buttons.push_back(button);
    }
    // The titles above the buttons' fills, which drawContent paints.
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto label = textLabel(buttons[i], kButtonFont, m_buttons[i]);
        label->setNumberOfLines(1);
        label->setAdjustsFontSizeToFitWidth(true);
        addSubview(label);
    }
}

Rect AlertView::buttonFrame(int index) const
{
    return index >= 0 && size_t(index) < m_buttons.size() ? m_buttons[size_t(index)] : Rect{};
}

void AlertView::choose(int index)
{
    // Kept alive until the answer returns: the answer may show another alert.
    const std::shared_ptr<View> self = shared_from_this();
    removeFromSuperview();
    Record::AlertAnswer answer = std::move(m_choose);
    m_choose = nullptr;
    if (answer)
        answer(index);
}

void AlertView::present(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                        Record::AlertAnswer choose)
{
    ViewRoot::window()->addSubview(std::make_shared<AlertView>(title, message, buttons, std::move(choose)));
}

void AlertView::touchEnded(float x, float y, bool cancelled)
{
    if (cancelled)
        return;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].contains(x, y))
            return choose(int(i));
    // An alert without buttons goes at any tap, so that it cannot hold the screen for good.
    if (m_buttons.empty() && m_box.contains(x, y))
        choose(-1);
}

void AlertView::drawContent(ViewRenderer& renderer)
{
    renderer.fillRect({0.0f, 0.0f, frame().width, frame().height}, kDim);
    renderer.fillRect({m_box.x - 2.0f, m_box.y - 2.0f, m_box.width + 4.0f, m_box.height + 4.0f}, kRimColor);
    renderer.fillRect(m_box, kBoxColor);
    for (const Rect& button : m_buttons)
    {
        renderer.fillRect({button.x - 1.0f, button.y - 1.0f, button.width + 2.0f, button.height + 2.0f}, kRimColor);
        renderer.fillRect(button, kButtonColor);
    }
}

void AlertView::dumpFields(JsonWriter& json) const
{
    View::dumpFields(json);
    json.beginArray("buttons");
    for (const std::string& title : m_buttonTitles)
        json.field(nullptr, title);
    json.endArray();
}

} // namespace host

#include "host/ActivityIndicator.h"

#include "host/JsonWriter.h"
#include "host/ViewRenderer.h"

namespace host
{

ActivityIndicator::ActivityIndicator(int style) : View({0.0f, 0.0f, 37.0f, 37.0f}), m_style(style)
{
    m_interaction = false;
    setHidden(true);
}

void ActivityIndicator::startAnimating()
{
    m_animating = true;
    setHidden(false);
}

void ActivityIndicator::stopAnimating()
{
    m_animating = false;
    setHidden(true);
}

void ActivityIndicator::drawContent(ViewRenderer& renderer)
{
    renderer.fillRect({0.0f, 0.0f, frame().width, frame().height}, {0.5f, 0.5f, 0.5f, 0.8f});
}

void ActivityIndicator::dumpFields(JsonWriter& json) const
{
    json.field("style", m_style);
    json.field("animating", m_animating);
}

} // namespace host

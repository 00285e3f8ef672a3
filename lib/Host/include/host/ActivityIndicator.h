// A waiting indicator: shown while it animates, hidden when stopped; drawn as a wheel of spokes
// (style 0 large white, 1 white, 2 grey) that turns with the clock, a spoke a twelfth of a second.
#pragma once

#include "host/View.h"

namespace host
{

class ActivityIndicator : public View
{
public:
    static constexpr int kGrayStyle = 2;
    explicit ActivityIndicator(int style = 0);

    const char* kind() const override { return "activity"; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    //! The brightest spoke now (0 points up, clockwise on).
    int leadingSpoke() const;

    void drawContent(ViewRenderer& renderer) override;
    void dumpFields(JsonWriter& json) const override;

private:
    int m_style;
    bool m_animating = false;
};

} // namespace host

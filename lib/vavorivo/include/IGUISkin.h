// The skin: the one object that decides how every GUI element looks.
#pragma once

#include "IAttributeExchangingObject.h"

namespace irr
{
namespace gui
{
//! The look a skin starts from; the value indexes GUISkinTypeNames.
enum EGUI_SKIN_TYPE : s32
{
    EGUI_SKIN_TYPE_WINDOWS_CLASSIC = 0,
    EGUI_SKIN_TYPE_WINDOWS_METALLIC,
    EGUI_SKIN_TYPE_BURNING,
    EGUI_SKIN_TYPE_UNKNOWN
};

//! Attribute names of EGUI_SKIN_TYPE, ending with a null entry.
inline const c8* const GUISkinTypeNames[] = {"windowsClassic", "windowsMetallic", "burning", "unknown", nullptr};

//! Stand-in until the skin is built: only the kind and the attributes exist so far; the colours,
//! sizes, texts, icons, fonts and drawing operations come with the skin itself, before getType.
class IGUISkin : public virtual io::IAttributeExchangingObject
{
public:
    ~IGUISkin() override {}

    virtual EGUI_SKIN_TYPE getType() const { return EGUI_SKIN_TYPE_UNKNOWN; }
};
} // namespace gui
} // namespace irr

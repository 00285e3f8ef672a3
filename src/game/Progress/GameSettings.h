// The player's settings, stored in "<game name>.cfg" in the Documents folder: the music choice (4
// bytes, little-endian), then the post-effect, reel-side and vibration flags (1 byte each).
#pragma once

#include "IStoreable.h"

class GameSettings : public IStoreable
{
public:
    GameSettings();

    //! The game's name followed by ".cfg".
    irr::core::string<char> GetFileName() override;
    //! Every stored field 0; the music selection's current entry is left alone.
    void SetInitialValues() override;
    void InitializeStoreable() override;

    //! The bloom post-effect is used when drawing.
    unsigned char m_postEffect;
    //! The background music chosen in the music selection.
    int m_musicChoice;
    //! The music selection's current entry: where the music of play comes from (0 the game's own
    //! music, 1 the device's music library); not stored.
    int m_musicTrack;
    //! Side of the reel control and tension bar.
    unsigned char m_reelSide;
    unsigned char m_vibration;
};

// The IMA ADPCM predictor of one channel.
#pragma once

#include "BaseTypes.h"

struct AdpcmState
{
    //! Not yet loaded: the first block header overwrites both.
    AdpcmState() : sample(-1), index(255), reserved(0) {}

    irr::s16 sample; //!< the predicted (last output) sample
    irr::u8 index;   //!< position in the step-size table, 0 … 88
    irr::u8 reserved;
};

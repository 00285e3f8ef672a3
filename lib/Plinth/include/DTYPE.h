// The kinds of hardware the framework tells apart, and their detection from the model text.
#pragma once

enum DTYPE
{
    DTYPE_IPOD1 = 0,
    DTYPE_IPHONE = 1,
    DTYPE_IPHONE3G = 2,
    DTYPE_IPOD2 = 3,
    DTYPE_IPHONE3GS = 4,
    DTYPE_IPOD3 = 5,
    //! Any other hardware, counted as the newest kind.
    DTYPE_PC = 6
};

//! The model texts searched in order; row i gives the value i.
extern const char deviceNames[7][50];

//! The first row whose text occurs anywhere in the host's hardware model text; DTYPE_PC when none.
DTYPE PlinthGetDeviceType();

//! The same search over a given model text.
DTYPE PlinthDeviceTypeFromModel(const char* model);

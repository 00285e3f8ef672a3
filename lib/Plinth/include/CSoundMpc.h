// CSoundMpc: a placeholder sound with no source and no data; every operation is accepted and
// nothing is heard.
#pragma once

#include "IStaticSound.h"

class CSoundMpc : public IStaticSound
{
public:
    explicit CSoundMpc(const char* name) : IStaticSound(name) {}

    void Load() override {}
    void Unload() override {}
};

// One kept fish as the live well lists and stores it: 16 bytes in every file.
#pragma once

#include "FileFields.h"

#include <cstdint>

struct FishStats
{
    static constexpr int kStoredBytes = 16;

    int32_t m_nameId;  //!< string id of the species' name
    int32_t m_species; //!< 0 … 28; -1 in an empty record
    float m_length;    //!< inches
    float m_weight;    //!< pounds

    void Write(unsigned char* out) const
    {
        FileFields::PutInt(out, m_nameId);
        FileFields::PutInt(out + 4, m_species);
        FileFields::PutFloat(out + 8, m_length);
        FileFields::PutFloat(out + 12, m_weight);
    }

    void Read(const unsigned char* in)
    {
        m_nameId = FileFields::GetInt(in);
        m_species = FileFields::GetInt(in + 4);
        m_length = FileFields::GetFloat(in + 8);
        m_weight = FileFields::GetFloat(in + 12);
    }
};

// A write file that takes a fixed number of bytes and then writes nothing more: a full disc for the
// writers' tests.
#pragma once

#include "IWriteFile.h"

namespace test_support
{

class ShortWriteFile : public irr::io::IWriteFile
{
public:
    explicit ShortWriteFile(irr::u32 room, const irr::c8* name = "short") : m_room(room), m_name(name) {}
    irr::s32 write(const void*, irr::u32 size) override
    {
        const irr::u32 taken = size < m_room ? size : m_room;
        m_room -= taken;
        m_pos += static_cast<irr::s32>(taken);
        return static_cast<irr::s32>(taken);
    }
    bool seek(irr::s32, bool) override { return false; }
    irr::s32 getPos() const override { return m_pos; }
    const irr::c8* getFileName() const override { return m_name; }

private:
    irr::u32 m_room;
    irr::s32 m_pos = 0;
    const irr::c8* m_name;
};

} // namespace test_support

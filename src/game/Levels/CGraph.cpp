#include "Levels/CGraph.h"

#include "IReadFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

// Little-endian fields of a waypoint file.
bool ReadBytes(irr::io::IReadFile* file, void* out, unsigned int size)
{
    return file->read(out, size) == static_cast<irr::s32>(size);
}

bool ReadS32(irr::io::IReadFile* file, int32_t& out)
{
    unsigned char b[4];
    if (!ReadBytes(file, b, 4))
        return false;
    out = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return true;
}

bool ReadF32(irr::io::IReadFile* file, float& out)
{
    int32_t bits = 0;
    if (!ReadS32(file, bits))
        return false;
    std::memcpy(&out, &bits, sizeof(out));
    return true;
}

} // namespace

template <class T> bool CGraph<T>::LoadFromFile(irr::io::IReadFile* file)
{
    if (!file)
        return false;
    int32_t count = 0;
    if (!ReadS32(file, count))
        return false;
    if (count < 1)
        return true;

    // Never allocate beyond what the rest of the file can describe: 12 bytes per node.
    const int64_t left = std::max<int64_t>(0, int64_t(file->getSize()) - int64_t(file->getPos()));
    const int64_t nodesInFile = left / 12 < count ? left / 12 : count;

    const unsigned int first = m_nodes.size();
    m_nodes.reallocate(first + static_cast<unsigned int>(nodesInFile));
    for (int64_t i = 0; i < nodesInFile; ++i)
    {
        T position;
        if (!ReadF32(file, position.X) || !ReadF32(file, position.Y) || !ReadF32(file, position.Z))
            return false;
        m_nodes.push_back(new CGraphNode<T>(position));
    }
    if (nodesInFile < count)
        return false;

    // One byte per ordered pair of distinct nodes, the source in the outer order; a row is at most
    // as long as the nodes just read, so it fits what the file holds.
    std::vector<unsigned char> row(static_cast<size_t>(count) - 1);
    for (int32_t j = 0; j < count; ++j)
    {
        const irr::s32 got = row.empty() ? 0 : file->read(row.data(), static_cast<irr::u32>(row.size()));
        const size_t valid = got > 0 ? static_cast<size_t>(got) : 0;
        for (size_t b = 0; b < valid; ++b)
        {
            if (!row[b])
                continue;
            const int32_t k = static_cast<int32_t>(b) < j ? static_cast<int32_t>(b) : static_cast<int32_t>(b) + 1;
            m_nodes[first + j]->AddNeighbour(m_nodes[first + k]);
        }
        if (valid < row.size())
            return false;
    }
    return true;
}

template class CGraph<irr::core::vector3d<float>>;

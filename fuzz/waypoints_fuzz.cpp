// Reads the input as a waypoint file: three graphs back to back, as a fish area reads them.
#include "Levels/CGraph.h"

#include "IReadFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x7FFFFFFF)
        return 0;
    std::vector<uint8_t> copy(data, data + size);
    irr::io::IReadFile* file =
        irr::io::createMemoryReadFile(copy.data(), static_cast<irr::s32>(size), "fuzz.wp", false);
    if (!file)
        return 0;
    CGraph<irr::core::vector3d<float>> graphs[3];
    for (auto& graph : graphs)
        if (!graph.LoadFromFile(file))
            break;
    file->drop();

    size_t nodes = 0;
    for (auto& graph : graphs)
    {
        nodes += graph.GetNodeCount();
        for (unsigned int j = 0; j < graph.GetNodeCount(); ++j)
        {
            // Neighbours are other nodes of the same graph, in increasing index.
            int last = -1;
            const auto& neighbours = graph.GetNode(j)->GetNeighbours();
            for (unsigned int n = 0; n < neighbours.size(); ++n)
            {
                int index = -1;
                for (unsigned int k = 0; k < graph.GetNodeCount(); ++k)
                    if (graph.GetNode(k) == neighbours[n])
                        index = static_cast<int>(k);
                if (index < 0 || index == static_cast<int>(j) || index <= last)
                    __builtin_trap();
                last = index;
            }
        }
    }
    if (nodes * 12 > size)
        __builtin_trap(); // a node that the file does not hold
    return 0;
}

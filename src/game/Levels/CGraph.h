// A waypoint graph: owned nodes in file order and a cursor that the fish movement advances.
#pragma once

#include "CGraphNode.h"

#include "CoreArray.h"
#include "Vector3d.h"

namespace irr
{
namespace io
{
class IReadFile;
}
} // namespace irr

template <class T> class CGraph
{
public:
    CGraph() : m_cursor(0) {}
    virtual ~CGraph()
    {
        for (unsigned int i = 0; i < m_nodes.size(); ++i)
        {
            delete m_nodes[i];
            m_nodes[i] = nullptr;
        }
    }

    CGraph(const CGraph&) = delete;
    CGraph& operator=(const CGraph&) = delete;

    //! Reads one graph at the file's position and appends its nodes. The file is outside data: a
    //! count the remaining bytes cannot hold is not trusted, and a file that ends early keeps the
    //! whole nodes and edges read before the end. False when the file ended early.
    bool LoadFromFile(irr::io::IReadFile* file);

    unsigned int GetNodeCount() const { return m_nodes.size(); }
    CGraphNode<T>* GetNode(unsigned int index) const { return index < m_nodes.size() ? m_nodes[index] : nullptr; }

    //! The index of the waypoint last handed out; the fish movement advances it.
    int m_cursor;

private:
    irr::core::array<CGraphNode<T>*> m_nodes;
};

extern template class CGraph<irr::core::vector3d<float>>;

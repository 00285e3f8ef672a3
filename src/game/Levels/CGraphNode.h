// One waypoint of a graph: its payload (a position) and the nodes of the same graph it leads to.
#pragma once

#include "CoreArray.h"

template <class T> class CGraphNode
{
public:
    explicit CGraphNode(const T& position) : m_position(position) {}
    //! The neighbours belong to the graph; only the list goes.
    virtual ~CGraphNode() {}

    CGraphNode(const CGraphNode&) = delete;
    CGraphNode& operator=(const CGraphNode&) = delete;

    const T& GetPosition() const { return m_position; }
    //! Directed edges, in increasing index of the target node.
    const irr::core::array<CGraphNode*>& GetNeighbours() const { return m_neighbours; }
    void AddNeighbour(CGraphNode* node) { m_neighbours.push_back(node); }

private:
    T m_position;
    irr::core::array<CGraphNode*> m_neighbours;
};

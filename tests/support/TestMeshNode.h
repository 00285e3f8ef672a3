// A scene node built in code, for tests and benchmarks of code that walks scenes: any node type
// code, a user property text, one material and, when asked, an interleaved mesh.
#pragma once

#include "IMeshSceneNode.h"
#include "SMesh.h"
#include "SMeshBuffer.h"

#include <string>
#include <vector>

namespace test_support
{
//! A node of any type code with a user property text; mesh-typed nodes carry an interleaved mesh
//! of `vertices` vertices whose texture coordinates are (i, 2i) and one material.
class TestMeshNode : public irr::scene::IMeshSceneNode
{
public:
    TestMeshNode(irr::scene::ESCENE_NODE_TYPE type, const std::string& properties, int vertices = 0)
        : m_type(type), m_properties(properties)
    {
        if (vertices > 0)
        {
            m_mesh = new irr::scene::SMesh();
            irr::scene::SMeshBuffer* buffer = new irr::scene::SMeshBuffer();
            for (int i = 0; i < vertices; ++i)
                buffer->Vertices.push_back(irr::video::S3DVertex(0, 0, 0, 0, 1, 0,
                                                                 irr::video::SColor(255, 255, 255, 255),
                                                                 static_cast<float>(i), 2.0f * static_cast<float>(i)));
            m_mesh->addMeshBuffer(buffer);
            buffer->drop();
        }
    }
    ~TestMeshNode() override
    {
        if (m_mesh)
            m_mesh->drop();
    }
    //! A child of this node (the node holds it).
    TestMeshNode* Add(irr::scene::ESCENE_NODE_TYPE type, const std::string& properties, int vertices = 0)
    {
        TestMeshNode* child = new TestMeshNode(type, properties, vertices);
        addChild(child);
        child->drop();
        return child;
    }

    irr::scene::ESCENE_NODE_TYPE getType() const override { return m_type; }
    const irr::c8* getUserPropertyStr() const override { return m_properties.c_str(); }
    void render(void*) override {}
    const irr::core::aabbox3df& getBoundingBox() const override { return m_box; }
    irr::u32 getMaterialCount() const override { return 1; }
    irr::video::SMaterial& getMaterial(irr::u32) override { return m_material; }
    void setMesh(irr::scene::IMesh*) override {}
    irr::scene::IMesh* getMesh() override { return m_mesh; }
    void setReadOnlyMaterials(bool) override {}
    bool isReadOnlyMaterials() const override { return false; }

    //! The mesh's one buffer; null for a node without mesh.
    irr::scene::SMeshBuffer* Buffer() const
    {
        return m_mesh ? static_cast<irr::scene::SMeshBuffer*>(m_mesh->getMeshBuffer(0)) : nullptr;
    }

    //! Texture coordinates of the mesh's vertices, in order.
    std::vector<irr::core::vector2df> TexCoords() const
    {
        std::vector<irr::core::vector2df> uv;
        const irr::scene::SMeshBuffer* buffer = Buffer();
        for (irr::u32 i = 0; i < buffer->Vertices.size(); ++i)
            uv.push_back(buffer->Vertices[i].TCoords);
        return uv;
    }

private:
    irr::scene::ESCENE_NODE_TYPE m_type;
    std::string m_properties;
    irr::scene::SMesh* m_mesh = nullptr;
    irr::video::SMaterial m_material;
    irr::core::aabbox3df m_box;
};
} // namespace test_support

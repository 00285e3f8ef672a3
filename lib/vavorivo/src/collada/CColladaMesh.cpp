/*
 * Builds a renderable mesh from one geometry record. It starts with a box from -1 to 1, then reads
 * the identifier and mesh data out of the loaded file, adding one buffer per buffer record. If
 * there is no file or no mesh data, the mesh is left with no buffers and that default box.
 */
#include "collada/CColladaMesh.h"

#include "collada/CResFile.h"

namespace irr
{
namespace scene
{

CColladaMesh::CColladaMesh(const collada::CColladaDatabase& database, collada::SGeometry& geometry)
    : IColladaMesh(database), m_geometry(geometry), m_box(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f)
{
    collada::CResFile* file = database.getResFile();
    if (!file)
        return;
    const res::File& image = file->getFile();
    if (const c8* id = image.get(geometry.Id))
        m_id = id;
    collada::SMesh* mesh = image.getAs<collada::SMesh>(geometry.Data);
    if (!mesh)
        return;
    const res::Span<collada::SMeshBuffer> records = image.items(mesh->Buffers);
    m_buffers.reallocate(records.Size);
    for (collada::SMeshBuffer& record : records)
    {
        m_buffers.push_back(CColladaMeshBuffer::create(image, record, *mesh));
        // Keeps a null binding slot for each buffer, so the two arrays stay index-aligned until
        // materials are bound.
        m_materialBindings.push_back(nullptr);
    }
    const f32* b = mesh->Box;
    m_box = core::aabbox3df(b[0], b[1], b[2], b[3], b[4], b[5]);
}

CColladaMesh::~CColladaMesh()
{
    // Buffers may be null, so the test lets the destructor drop only the buffers that were
    // created.
    for (u32 i = 0; i < m_buffers.size(); ++i)
        if (m_buffers[i])
            m_buffers[i]->drop();
}

} // namespace scene
} // namespace irr

// The compile data the GL driver's beginCompile takes: the target that receives the batches and
// the bytes of vertex and index storage the batches may use meanwhile.
#pragma once

#include "IVideoDriver.h"
#include "video/gles/ICompileTarget.h"

namespace irr
{
namespace video
{

class CCompileData : public IVideoDriver::ICompileData
{
public:
    CCompileData(ICompileTarget* target, u32 vertexBytes, u32 indexBytes)
        : m_target(target), m_vertexBytes(vertexBytes), m_indexBytes(indexBytes)
    {
    }

    ICompileTarget* getCompileTarget() const { return m_target; }
    u32 getVertexBufferSize() const override { return m_vertexBytes; }
    u32 getIndexBufferSize() const override { return m_indexBytes; }

private:
    ICompileTarget* m_target;
    u32 m_vertexBytes;
    u32 m_indexBytes;
};

} // namespace video
} // namespace irr

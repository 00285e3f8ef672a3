/*
 * Post-read checks shared by mesh loaders: compacting an index list in place to drop triangles
 * naming missing vertices, and turning a fractional colour channel into a byte.
 */
#include "loaders/MeshLoaderRules.h"

#include "OsServices.h"

namespace irr
{
namespace scene
{

u32 dropTrianglesPastEnd(core::array<u16>& indices, u32 vertexCount, const c8* fileName)
{
    const u32 whole = indices.size() - indices.size() % 3;
    u32 kept = 0;
    for (u32 i = 0; i < whole; i += 3)
    {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount)
            continue;
        // kept never passes i, so the compaction overwrites only triangles already read.
        indices[kept] = indices[i];
        indices[kept + 1] = indices[i + 1];
        indices[kept + 2] = indices[i + 2];
        kept += 3;
    }
    const u32 dropped = (whole - kept) / 3;
    if (dropped == 0)
        return 0;
    // The leftover one or two indices move down behind the kept triangles.
    for (u32 i = whole; i < indices.size(); ++i)
        indices[kept++] = indices[i];
    indices.set_used(kept);
    os::Printer::log("Dropped triangles naming vertices past the end of their mesh buffer", fileName ? fileName : "",
                     ELL_WARNING);
    return dropped;
}

u32 lowByteOfScaled(f32 v)
{
    const f32 scaled = v * 255.f;
    // NaN fails both comparisons, so the negated test also rejects it.
    if (!(scaled > -2147483648.f && scaled < 2147483648.f))
        return 0;
    // −1 gives −255, whose low byte is 1; 0.5 gives 127.
    return static_cast<u32>(static_cast<s32>(scaled)) & 0xFF;
}

} // namespace scene
} // namespace irr

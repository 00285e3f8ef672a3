// The skin controller's record of a binary scene.
#include "content/BdaeWriter.h"

namespace content
{

namespace
{
const uint32_t SkinSize = 116;

//! Floats in a new block, pointed at from `at`; nothing when empty.
void floatBlock(BdaeWriter& writer, BdaeWriter::Pos at, const float* values, size_t count)
{
    if (count == 0)
        return;
    const BdaeWriter::Pos block = writer.reserve(4 * uint32_t(count));
    for (size_t i = 0; i < count; ++i)
        writer.f32(block + 4 * uint32_t(i), values[i]);
    writer.pointer(at, block);
}
} // namespace

// Lays out the skin record. The source string goes at 0, the 16-float bind-shape matrix at 4 to
// 67, and the joint count at 68 with a pointer to the joint-name pointers at 72. Inverse bind
// matrices go at 80, weights at 88, per-vertex counts at 96, influence pairs at 104, a box flag at
// 108 and the boxes at 112. Empty lists leave their pointer words zero.
BdaeWriter::Pos WriteBdaeSkin(BdaeWriter& writer, const BdaeSkin& skin)
{
    const BdaeWriter::Pos at = writer.reserve(SkinSize);
    if (skin.source.present)
        writer.string(at, skin.source.text);
    for (uint32_t i = 0; i < 16; ++i)
        writer.f32(at + 4 + 4 * i, skin.bindShape[i]);
    writer.u32(at + 68, uint32_t(skin.joints.size()));
    if (!skin.joints.empty())
    {
        const BdaeWriter::Pos names = writer.reserve(4 * uint32_t(skin.joints.size()));
        for (size_t j = 0; j < skin.joints.size(); ++j)
            writer.string(names + 4 * uint32_t(j), skin.joints[j]);
        writer.pointer(at + 72, names);
    }
    // The inverse bind matrices are flattened into one block: n matrices give 16n floats. For
    // example, 3 matrices take 48 floats, or 192 bytes.
    std::vector<float> matrices;
    for (const std::array<float, 16>& m : skin.inverseBind)
        matrices.insert(matrices.end(), m.begin(), m.end());
    floatBlock(writer, at + 80, matrices.data(), matrices.size());
    floatBlock(writer, at + 88, skin.weights.data(), skin.weights.size());
    if (!skin.counts.empty())
    {
        // Counts take one byte each, and reserve pads the block to a word. For example, 5 counts
        // occupy 8 bytes.
        const BdaeWriter::Pos counts = writer.reserve(uint32_t(skin.counts.size()));
        for (size_t v = 0; v < skin.counts.size(); ++v)
            writer.u8(counts + uint32_t(v), skin.counts[v]);
        writer.pointer(at + 96, counts);
    }
    if (!skin.influences.empty())
    {
        // Influences are stored as two bytes each, low byte first, so only the low 16 bits of each
        // value survive.
        const BdaeWriter::Pos pairs = writer.reserve(2 * uint32_t(skin.influences.size()));
        for (size_t i = 0; i < skin.influences.size(); ++i)
        {
            writer.u8(pairs + 2 * uint32_t(i), uint8_t(skin.influences[i] & 0xFF));
            writer.u8(pairs + 2 * uint32_t(i) + 1, uint8_t(skin.influences[i] >> 8));
        }
        writer.pointer(at + 104, pairs);
    }
    if (!skin.boxes.empty())
    {
        // Word 108 becomes 1 only when boxes exist. Each box is six floats, and all boxes are
        // flattened into a single block.
        writer.u32(at + 108, 1);
        std::vector<float> boxes;
        for (const std::array<float, 6>& box : skin.boxes)
            boxes.insert(boxes.end(), box.begin(), box.end());
        floatBlock(writer, at + 112, boxes.data(), boxes.size());
    }
    return at;
}

} // namespace content

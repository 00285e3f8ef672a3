/*
 * Builds a binary scene file in memory by reserving zero-filled, word-aligned blocks at the end of
 * a body and writing little-endian values into them by position. Pointer words hold body positions
 * while the body grows, and pointers written as listed are remembered. finish prepends a 32-byte
 * header and an entry table, shifts each listed pointer by the body's start, and records each such
 * word's file offset in the table. The scene writer reserves the root record first and registers
 * it with setRoot, then maps every scene collection onto count/pointer pairs in that root through
 * SceneLayout and the records helper. finish can also apply one chosen kind of damage to the
 * finished bytes.
 */
#include "content/BdaeWriter.h"

#include <cstring>
#include <stdexcept>

namespace content
{

namespace
{
// The header is 32 bytes, and its word at 28 holds the root's file offset. The word at 24 is
// listed as table entry 0, but finish leaves it zero.
const uint32_t HeaderSize = 32;
const uint32_t RootWord = 28;
const uint32_t UnreadHeaderWord = 24;

// Stores the value low byte first without bounds checks, so callers must keep at + 4 within the
// string. For example, 0x01020304 becomes bytes 04 03 02 01.
void putWord(std::string& bytes, uint32_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// Reverses putWord by assembling the four bytes at `at`, low byte first.
uint32_t wordAt(const std::string& bytes, uint32_t at)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return value;
}
} // namespace

// Appends zeroes rounded up to a whole word and returns the old end. For example, reserve(5) on a
// 12-byte body returns 12 and grows the body to 20. Zero fill means any field, count or pointer
// left unwritten reads as 0.
BdaeWriter::Pos BdaeWriter::reserve(uint32_t bytes)
{
    const Pos at = Pos(m_body.size());
    m_body.append((bytes + 3) & ~3u, '\0');
    return at;
}

BdaeWriter::Pos BdaeWriter::text(const std::string& value, bool terminated)
{
    // A terminated string reserves one extra byte, and the padding zeroes supply the terminator.
    // For example, "abc" takes 4 bytes.
    const Pos at = reserve(uint32_t(value.size()) + (terminated ? 1 : 0));
    m_body.replace(at, value.size(), value);
    // Without a terminator, the body is cut back to end right after the last character, so no
    // padding follows it.
    if (!terminated)
        m_body.resize(at + value.size());
    return at;
}

void BdaeWriter::u8(Pos at, uint8_t value)
{
    // at() throws std::out_of_range past the end of the body. Single bytes need no alignment.
    m_body.at(at) = char(value);
}

void BdaeWriter::u32(Pos at, uint32_t value)
{
    // Words must start on a multiple of 4 inside already reserved space. Otherwise the method
    // throws, which catches writes to positions that were never reserved.
    if (at % 4 != 0 || at + 4 > m_body.size())
        throw std::out_of_range("word outside the body");
    putWord(m_body, at, value);
}

void BdaeWriter::s32(Pos at, int32_t value)
{
    u32(at, uint32_t(value));
}

void BdaeWriter::f32(Pos at, float value)
{
    uint32_t bits;
    // Copies the float's bit pattern through memcpy instead of converting its value.
    std::memcpy(&bits, &value, 4);
    u32(at, bits);
}

// Only listed pointers are shifted into file offsets by finish. An unlisted word keeps the raw
// body position written here.
void BdaeWriter::pointer(Pos at, Pos target, bool listed)
{
    u32(at, target);
    if (listed)
        m_listed.push_back(at);
}

void BdaeWriter::string(Pos at, const std::string& value)
{
    // The text's block is reserved after the word that points to it.
    pointer(at, text(value));
}

// The pointer is written only for a nonzero count, so an empty array keeps a zero pointer word.
void BdaeWriter::pair(Pos at, int32_t count, Pos target)
{
    s32(at, count);
    if (count != 0)
        pointer(at + 4, target);
}

// Reserves the elements and writes their count and position. For example, array(at, 3, 12)
// reserves 36 bytes, writes 3 at `at` and the elements' position at at + 4, and returns that
// position for filling. A zero count reserves nothing and leaves at + 4 zero.
BdaeWriter::Pos BdaeWriter::array(Pos at, uint32_t count, uint32_t elementSize)
{
    const Pos elements = reserve(count * elementSize);
    pair(at, int32_t(count), elements);
    return elements;
}

std::string BdaeWriter::finish(BdaeDamage damage) const
{
    const uint32_t n = entryCount();
    // The table holds n words directly after the header, and the body follows the table.
    const uint32_t bodyStart = HeaderSize + 4 * n;
    std::string file(bodyStart, '\0');
    // Header fields: signature at 0, 1 at 4, header size at 8, entry count at 16, table offset at
    // 20 and the root's file offset at 28. For example, n = 3 puts the body at 44, so a root at
    // body position 0 gives 44 at word 28.
    file.replace(0, 4, "BRES");
    putWord(file, 4, 1);
    putWord(file, 8, HeaderSize);
    putWord(file, 16, n);
    putWord(file, 20, HeaderSize);
    putWord(file, RootWord, bodyStart + m_root);

    // Entries 0 and 1 name header words 24 and 28. Listed body pointers fill entries from 2
    // onward.
    putWord(file, HeaderSize, UnreadHeaderWord);
    putWord(file, HeaderSize + 4, RootWord);
    // Relocation works on a copy of the body, so finish stays const and can be called again with
    // another damage kind.
    std::string body = m_body;
    for (size_t i = 0; i < m_listed.size(); ++i)
    {
        // For example, with the body at 44, a listed word at body 8 holding 40 adds table entry
        // 52, and the word itself becomes 84.
        putWord(file, HeaderSize + 8 + 4 * uint32_t(i), bodyStart + m_listed[i]);
        putWord(body, m_listed[i], bodyStart + wordAt(body, m_listed[i]));
    }
    file += body;

    // Entry 1 is the root word; its word lies in the header.
    const uint32_t entry1 = HeaderSize + 4;
    switch (damage)
    {
    case BdaeDamage::None:
        break;
    case BdaeDamage::Signature:
        file[0] = 'X';
        break;
    case BdaeDamage::CountPastEnd:
        // The entry count becomes a quarter of the file size, which is more entries than fit after
        // the header.
        putWord(file, 16, uint32_t(file.size() / 4));
        break;
    case BdaeDamage::MisalignedEntry:
        // Entry 1 becomes 30, which is not a multiple of 4.
        putWord(file, entry1, RootWord + 2);
        break;
    case BdaeDamage::DuplicateEntry:
        // Entry 2 repeats entry 1's offset 28. This is only applied when a third entry exists.
        if (n > 2)
            putWord(file, entry1 + 4, RootWord);
        break;
    case BdaeDamage::HeaderEntry:
        // Entry 1 is pointed at header word 12 instead of the root word.
        putWord(file, entry1, 12);
        break;
    case BdaeDamage::HeaderTarget:
        // The root pointer is aimed at offset 8, inside the header.
        putWord(file, RootWord, 8);
        break;
    case BdaeDamage::TableTarget:
        // The root pointer is aimed at the last byte of the entry table.
        putWord(file, RootWord, bodyStart - 1);
        break;
    }
    return file;
}

namespace
{
// Record sizes of the scene records.
enum : uint32_t
{
    // Each size is also the stride between neighbouring records when they are laid out as an
    // array.
    RootSize = 124,
    AnimationRecordSize = 36,
    SourceRecordSize = 12,
    SamplerRecordSize = 20,
    ChannelRecordSize = 16,
    CameraSize = 28,
    LightSize = 24,
    LightParametersSize = 20,
    ImageSize = 20,
    EffectSize = 92,
    TextureEntrySize = 28,
    MaterialSize = 64,
    GeometrySize = 16,
    ControllerSize = 12,
    MorphSize = 32,
    EmitterSize = 144,
    ForceSize = 16,
    VisualSceneSize = 16,
    NodeSize = 80,
    InstanceSize = 8,
    BindingSize = 20,
    SceneEntrySize = 8,
    BillboardSize = 32,
    ModularSkinSize = 24,
    ModularCategorySize = 16,
    ModuleSize = 8,
};

// Holds only a reference to the writer, so the writer must outlive it. Nested data written by its
// helpers is appended after whatever was reserved before.
class SceneLayout
{
public:
    explicit SceneLayout(BdaeWriter& w) : m_w(w) {}

    void text(BdaeWriter::Pos at, const BdaeText& value)
    {
        // Absent text leaves the pointer word zero. Present text, even when empty, gets its own
        // string block.
        if (value.present)
            m_w.string(at, value.text);
    }

    BdaeWriter::Pos words(BdaeWriter::Pos at, const std::vector<int32_t>& values)
    {
        // Returns the elements' position so callers can overwrite the words afterwards, as image
        // does with frame names.
        const BdaeWriter::Pos elements = m_w.array(at, uint32_t(values.size()), 4);
        for (size_t i = 0; i < values.size(); ++i)
            m_w.s32(elements + 4 * uint32_t(i), values[i]);
        return elements;
    }

    // An animation record at `at`: the sources as given, one sampler over input and output, one
    // channel. The positions of each source's elements.
    std::vector<BdaeWriter::Pos> animation(BdaeWriter::Pos at, const std::vector<std::vector<int32_t>>& sources,
                                           int32_t input, int32_t output, int32_t channelType, const BdaeText& target)
    {
        std::vector<BdaeWriter::Pos> elements;
        const BdaeWriter::Pos sourceArray = m_w.array(at + 4, uint32_t(sources.size()), SourceRecordSize);
        for (size_t i = 0; i < sources.size(); ++i)
            elements.push_back(words(sourceArray + SourceRecordSize * uint32_t(i) + 4, sources[i]));
        const BdaeWriter::Pos sampler = m_w.array(at + 12, 1, SamplerRecordSize);
        // The single sampler record holds 1, then the input and output source indices, then -1 in
        // both of its last two words.
        m_w.u32(sampler, 1);
        m_w.s32(sampler + 4, input);
        m_w.s32(sampler + 8, output);
        m_w.s32(sampler + 12, -1);
        m_w.s32(sampler + 16, -1);
        const BdaeWriter::Pos channel = m_w.array(at + 20, 1, ChannelRecordSize);
        // The single channel record holds the target text at 4 and the channel type at 8, and its
        // word 0 stays zero.
        text(channel + 4, target);
        m_w.s32(channel + 8, channelType);
        return elements;
    }

    // Builds the 20-byte image record: id at 0, file name at 8, a sequence flag at 12 and the
    // sequence pointer at 16. Images without frames leave the last two words zero.
    void image(BdaeWriter::Pos at, const BdaeImage& image)
    {
        text(at, image.id);
        text(at + 8, image.fileName);
        if (image.frames.empty())
            return;
        m_w.u32(at + 12, 1);
        // Sequence data: the animation at 4 with sources 0 times, 1 texture words, 2 frame names,
        // and one image-sequence channel (type 15) on the image's id.
        const BdaeWriter::Pos sequence = m_w.reserve(4 + AnimationRecordSize);
        m_w.pointer(at + 16, sequence);
        std::vector<int32_t> times = image.frameTimes;
        // Frame times are padded with zeros or cut to the frame count. For example, 3 frames with
        // one time give {t, 0, 0}.
        times.resize(image.frames.size(), 0);
        const std::vector<int32_t> zeros(image.frames.size(), 0);
        // Index 2 is the third source. Its zero words are then replaced with pointers to the frame
        // names.
        const BdaeWriter::Pos names = animation(sequence + 4, {times, zeros, zeros}, 0, 1, 15, image.id)[2];
        for (size_t i = 0; i < image.frames.size(); ++i)
            m_w.string(names + 4 * uint32_t(i), image.frames[i]);
    }

    // A (kind, value) slot at `at`: kind 1 and a texture list when entries are given, else a colour.
    void slot(BdaeWriter::Pos at, const uint8_t colour[4], const std::vector<BdaeTextureEntry>& textures)
    {
        if (textures.empty())
        {
            // The kind byte at `at` keeps its reserved zero, and the four colour bytes sit in a
            // block pointed at from at + 4.
            const BdaeWriter::Pos value = m_w.reserve(4);
            for (uint32_t i = 0; i < 4; ++i)
                m_w.u8(value + i, colour[i]);
            m_w.pointer(at + 4, value);
            return;
        }
        m_w.u8(at, 1);
        // The 8-byte list block holds the count/pointer pair of the 28-byte texture entries. Bytes
        // 4 to 7 of each entry stay zero.
        const BdaeWriter::Pos list = m_w.reserve(8);
        m_w.pointer(at + 4, list);
        const BdaeWriter::Pos entries = m_w.array(list, uint32_t(textures.size()), TextureEntrySize);
        for (size_t i = 0; i < textures.size(); ++i)
        {
            const BdaeWriter::Pos entry = entries + TextureEntrySize * uint32_t(i);
            const BdaeTextureEntry& t = textures[i];
            m_w.s32(entry, t.sampler);
            m_w.f32(entry + 8, t.offset[0]);
            m_w.f32(entry + 12, t.offset[1]);
            m_w.f32(entry + 16, t.rotation);
            m_w.f32(entry + 20, t.scale[0]);
            m_w.f32(entry + 24, t.scale[1]);
        }
    }

    void effect(BdaeWriter::Pos at, const BdaeEffect& effect)
    {
        text(at, effect.id);
        slot(at + 8, effect.ambient, effect.ambientTextures);
        slot(at + 16, effect.diffuse, effect.diffuseTextures);
        // Specular and emission always take the colour form.
        slot(at + 24, effect.specular, {});
        slot(at + 32, effect.emission, {});
        m_w.f32(at + 40, effect.shininess);
        if (effect.transparentTexture)
            m_w.u8(at + 56, 1);
        m_w.f32(at + 64, effect.transparency);
        m_w.u32(at + 72, effect.doubleSided ? 1 : 0);
        words(at + 76, effect.samplers);
        words(at + 84, effect.surfaces);
    }

    // Builds the 80-byte node record: uid, name and scope at 0, 4 and 8. Position goes at 12,
    // rotation at 24, scale at 40, the children pair at 56, the instances pair at 64, the user
    // property at 72 and the billboard at 76.
    void node(BdaeWriter::Pos at, const BdaeNode& node)
    {
        text(at, node.uid);
        text(at + 4, node.name);
        text(at + 8, node.scope);
        for (uint32_t i = 0; i < 3; ++i)
        {
            m_w.f32(at + 12 + 4 * i, node.position[i]);
            m_w.f32(at + 40 + 4 * i, node.scale[i]);
        }
        for (uint32_t i = 0; i < 4; ++i)
            m_w.f32(at + 24 + 4 * i, node.rotation[i]);
        // The child array is reserved before any other data of this node so the siblings stay
        // contiguous. The children are filled last by recursion, so each child's data follows all
        // of its parent's.
        const BdaeWriter::Pos children = m_w.array(at + 56, uint32_t(node.children.size()), NodeSize);
        const BdaeWriter::Pos instances = m_w.array(at + 64, uint32_t(node.instances.size()), InstanceSize);
        for (size_t i = 0; i < node.instances.size(); ++i)
            instance(instances + InstanceSize * uint32_t(i), node.instances[i]);
        if (node.userProperty.present)
        {
            // The user property is doubly indirect: the word at 72 points to a word that points to
            // the string. An absent property leaves word 72 zero.
            const BdaeWriter::Pos property = m_w.reserve(4);
            m_w.pointer(at + 72, property);
            text(property, node.userProperty);
        }
        if (node.billboard)
        {
            const BdaeBillboard& facing = *node.billboard;
            // The 32-byte billboard record holds the mode, the direction source, the axis at 8 and
            // the up vector at 20. Its last word stays zero.
            const BdaeWriter::Pos record = m_w.reserve(BillboardSize);
            m_w.pointer(at + 76, record);
            m_w.u32(record, facing.mode);
            m_w.u32(record + 4, facing.directionSource);
            for (uint32_t i = 0; i < 3; ++i)
            {
                m_w.f32(record + 8 + 4 * i, facing.axis[i]);
                m_w.f32(record + 20 + 4 * i, facing.up[i]);
            }
        }
        for (size_t i = 0; i < node.children.size(); ++i)
            this->node(children + NodeSize * uint32_t(i), node.children[i]);
    }

    void instance(BdaeWriter::Pos at, const BdaeInstance& instance)
    {
        // The 8-byte instance holds the type word, then a pointer to the type's record.
        m_w.u32(at, instance.type);
        instanceRecord(at + 4, instance);
    }

    // The instance's record, pointed at by the word at `word`.
    void instanceRecord(BdaeWriter::Pos word, const BdaeInstance& instance)
    {
        if (instance.type == 11)
        {
            modularSkin(word, instance);
            return;
        }
        // Record size depends on the type: 32 bytes for type 9, 24 for types 2 and 3, and 8 for
        // any other type, which carries only the url at 4.
        const bool full = instance.type == 2 || instance.type == 3 || instance.type == 9;
        const BdaeWriter::Pos record = m_w.reserve(instance.type == 9 ? 32 : full ? 24 : 8);
        m_w.pointer(word, record);
        text(record + 4, instance.url);
        if (!full)
            return;
        text(record, instance.file);
        // Each 20-byte binding holds a file, a url and an index. Its last 8 bytes stay zero.
        const BdaeWriter::Pos bindings = m_w.array(record + 12, uint32_t(instance.bindings.size()), BindingSize);
        for (size_t i = 0; i < instance.bindings.size(); ++i)
        {
            const BdaeWriter::Pos binding = bindings + BindingSize * uint32_t(i);
            text(binding, instance.bindings[i].file);
            text(binding + 4, instance.bindings[i].url);
            m_w.s32(binding + 8, instance.bindings[i].index);
        }
        m_w.s32(record + 20, instance.layer);
        if (instance.type != 9)
            return;
        // Type 9 records add a count/pointer pair at 24 that leads to an array of string pointers.
        const BdaeWriter::Pos forces = m_w.array(record + 24, uint32_t(instance.forces.size()), 4);
        for (size_t i = 0; i < instance.forces.size(); ++i)
            m_w.string(forces + 4 * uint32_t(i), instance.forces[i]);
    }

    // Categories of 16 bytes (name, chosen module, modules), modules of 8 (a controller instance
    // record at 4), the extra slot count at 8 and the layer at 20.
    void modularSkin(BdaeWriter::Pos word, const BdaeInstance& instance)
    {
        // Module words at 0 are never written, so they stay zero.
        const BdaeWriter::Pos record = m_w.reserve(ModularSkinSize);
        m_w.pointer(word, record);
        m_w.u32(record + 8, instance.extraSlots);
        m_w.s32(record + 20, instance.layer);
        const BdaeWriter::Pos categories = m_w.array(record, uint32_t(instance.categories.size()), ModularCategorySize);
        for (size_t c = 0; c < instance.categories.size(); ++c)
        {
            const BdaeModularCategory& category = instance.categories[c];
            const BdaeWriter::Pos entry = categories + ModularCategorySize * uint32_t(c);
            text(entry, category.name);
            text(entry + 4, category.module);
            const BdaeWriter::Pos modules = m_w.array(entry + 8, uint32_t(category.modules.size()), ModuleSize);
            for (size_t m = 0; m < category.modules.size(); ++m)
            {
                // Each module is copied and forced to type 2, so it always gets a full 24-byte
                // record whatever type it carried.
                BdaeInstance controller = category.modules[m];
                controller.type = 2;
                instanceRecord(modules + ModuleSize * uint32_t(m) + 4, controller);
            }
        }
    }

private:
    BdaeWriter& m_w;
};
} // namespace

namespace
{
// Lays out the items as an array of records of the given size, the pair at `at`; write fills one.
template <class T, class Write>
void records(BdaeWriter& writer, BdaeWriter::Pos at, const std::vector<T>& items, uint32_t size, Write write)
{
    // The whole array is reserved before any write call. Because each write may append nested
    // data, the records still keep a fixed stride.
    BdaeWriter::Pos record = writer.array(at, uint32_t(items.size()), size);
    for (const T& item : items)
    {
        write(record, item);
        record += size;
    }
}
} // namespace

void WriteBdaeScene(BdaeWriter& writer, const BdaeScene& scene)
{
    SceneLayout layout(writer);
    // The root is reserved before anything else of the scene and registered so finish writes its
    // file offset into header word 28.
    const BdaeWriter::Pos root = writer.reserve(RootSize);
    writer.setRoot(root);
    layout.text(root, scene.version);
    writer.u32(root + 4, scene.upAxis);

    WriteBdaeAnimations(writer, root, scene);
    // Each collection from here on takes a count/pointer pair in the root, 8 bytes apart, at
    // offsets 36 through 116.
    records(writer, root + 36, scene.cameras, CameraSize,
            [&](BdaeWriter::Pos at, const BdaeCamera& camera)
            {
                // Camera fields: id, orthographic flag at 4, xfov at 8, aspect at 12 and target at
                // 24. Bytes 16 to 23 stay zero.
                layout.text(at, camera.id);
                writer.u32(at + 4, camera.orthographic ? 1 : 0);
                writer.f32(at + 8, camera.xfov);
                writer.f32(at + 12, camera.aspect);
                layout.text(at + 24, camera.target);
            });
    records(writer, root + 44, scene.lights, LightSize,
            [&](BdaeWriter::Pos at, const BdaeLight& light)
            {
                layout.text(at, light.id);
                writer.u32(at + 8, light.type);
                for (uint32_t i = 0; i < 4; ++i)
                    writer.u8(at + 12 + i, light.color[i]);
                writer.f32(at + 16, light.intensity);
                // Every light gets its own 20-byte parameter block holding three attenuation
                // floats, the outer cone and the falloff.
                const BdaeWriter::Pos parameters = writer.reserve(LightParametersSize);
                writer.pointer(at + 20, parameters);
                for (uint32_t i = 0; i < 3; ++i)
                    writer.f32(parameters + 4 * i, light.attenuation[i]);
                writer.f32(parameters + 12, light.outerCone);
                writer.f32(parameters + 16, light.falloff);
            });
    records(writer, root + 52, scene.images, ImageSize,
            [&](BdaeWriter::Pos at, const BdaeImage& image) { layout.image(at, image); });
    records(writer, root + 60, scene.effects, EffectSize,
            [&](BdaeWriter::Pos at, const BdaeEffect& effect) { layout.effect(at, effect); });
    records(writer, root + 68, scene.materials, MaterialSize,
            [&](BdaeWriter::Pos at, const BdaeMaterial& material)
            {
                // Material fields: effect index at 24, additive flag at 28, colour bytes at 32,
                // two image indices at 36 and 40, type parameter at 44, transparent variant at 48,
                // and culling flags at 56 and 60.
                layout.text(at, material.id);
                writer.s32(at + 24, material.effect);
                writer.s32(at + 36, material.images[0]);
                writer.s32(at + 40, material.images[1]);
                writer.u32(at + 28, material.additive ? 1 : 0);
                for (uint32_t i = 0; i < 4; ++i)
                    writer.u8(at + 32 + i, material.color[i]);
                writer.f32(at + 44, material.typeParam);
                writer.u32(at + 48, material.transparentVariant);
                writer.u32(at + 56, material.backFaceCulling ? 1 : 0);
                writer.u32(at + 60, material.frontFaceCulling ? 1 : 0);
            });
    records(writer, root + 76, scene.geometries, GeometrySize,
            [&](BdaeWriter::Pos at, const BdaeGeometry& geometry)
            {
                layout.text(at, geometry.id);
                writer.u32(at + 8, geometry.kind);
                // The mesh is appended after the geometry array. Without a mesh, the pointer word
                // at 12 stays zero.
                if (geometry.mesh)
                    writer.pointer(at + 12, WriteBdaeMesh(writer, *geometry.mesh));
            });
    // Controllers: the morphs, then the skins.
    std::vector<size_t> controllers(scene.morphs.size() + scene.skins.size());
    for (size_t i = 0; i < controllers.size(); ++i)
        controllers[i] = i;
    records(writer, root + 84, controllers, ControllerSize,
            [&](BdaeWriter::Pos at, size_t index)
            {
                // Skins leave the controller type word at 0 as zero, while morphs write 1.
                if (index >= scene.morphs.size())
                {
                    const BdaeSkin& skin = scene.skins[index - scene.morphs.size()];
                    layout.text(at + 4, skin.id);
                    writer.pointer(at + 8, WriteBdaeSkin(writer, skin));
                    return;
                }
                const BdaeMorph& morph = scene.morphs[index];
                writer.u32(at, 1);
                layout.text(at + 4, morph.id);
                const BdaeWriter::Pos record = writer.reserve(MorphSize);
                writer.pointer(at + 8, record);
                layout.text(record, morph.base);
                writer.u32(record + 4, morph.method);
                writer.s32(record + 16, int32_t(morph.targets.size()));
                // Both blocks are reserved even when there are no targets. reserve(0) appends
                // nothing, and the pointer words stay zero.
                const BdaeWriter::Pos targets = writer.reserve(4 * uint32_t(morph.targets.size()));
                const BdaeWriter::Pos weights = writer.reserve(4 * uint32_t(morph.targets.size()));
                if (!morph.targets.empty())
                {
                    writer.pointer(record + 20, targets);
                    writer.pointer(record + 28, weights);
                }
                for (size_t i = 0; i < morph.targets.size(); ++i)
                {
                    writer.s32(targets + 4 * uint32_t(i), morph.targets[i]);
                    // Targets without a weight get 0, and weights beyond the target count are
                    // dropped.
                    writer.f32(weights + 4 * uint32_t(i), i < morph.weights.size() ? morph.weights[i] : 0.f);
                }
            });
    // Emitters carry only their id, so the rest of each 144-byte record stays zero.
    const auto identified = [&](BdaeWriter::Pos at, const BdaeText& id) { layout.text(at, id); };
    records(writer, root + 92, scene.emitters, EmitterSize, identified);
    records(writer, root + 100, scene.forces, ForceSize,
            [&](BdaeWriter::Pos at, const BdaeForce& force)
            {
                layout.text(at, force.id);
                writer.u32(at + 8, force.kind);
            });
    records(writer, root + 108, scene.visualScenes, VisualSceneSize,
            [&](BdaeWriter::Pos at, const BdaeVisualScene& visual)
            {
                layout.text(at, visual.id);
                layout.text(at + 4, visual.name);
                records(writer, at + 8, visual.nodes, NodeSize,
                        [&](BdaeWriter::Pos node, const BdaeNode& n) { layout.node(node, n); });
            });
    records(writer, root + 116, scene.sceneInstances, SceneEntrySize,
            [&](BdaeWriter::Pos at, const std::string& url)
            {
                // Scene entries carry type 6 and point to an 8-byte record whose url sits at 4.
                // That record's word 0 stays zero.
                writer.u32(at, 6);
                const BdaeWriter::Pos record = writer.reserve(8);
                writer.pointer(at + 4, record);
                writer.string(record + 4, url);
            });
}

std::string EncodeBdae(const BdaeScene& scene, BdaeDamage damage)
{
    // A fresh writer puts the scene's root at body position 0 before finish assembles the file.
    BdaeWriter writer;
    WriteBdaeScene(writer, scene);
    return writer.finish(damage);
}

} // namespace content

// Writer of binary scene files (".bdae"): every record of a scene laid out in one block, every
// pointer word stored as an offset from the file's start and listed in the table after the header.
//
// BdaeWriter is the layout tool: records are reserved in the body and filled field by field;
// positions are body positions until finish() places the body after the header and the table.
// EncodeBdae builds the scene records from a plain description.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace content
{

//! Damage that finish() can do to a written file, for tests of the reader.
enum class BdaeDamage
{
    None,
    Signature,       //!< first byte changed
    CountPastEnd,    //!< entry count larger than the file holds
    MisalignedEntry, //!< entry 1 moved by two bytes
    DuplicateEntry,  //!< entry 2 names the word of entry 1
    HeaderEntry,     //!< entry 1 names a header word other than the root word
    HeaderTarget,    //!< the word of entry 1 points into the header
    TableTarget,     //!< the word of entry 1 points at the last byte of the table
};

class BdaeWriter
{
public:
    typedef uint32_t Pos;

    //! Zeroed room of the given size at the end of the body, 4-aligned; its position.
    Pos reserve(uint32_t bytes);
    //! A NUL-terminated text (4-aligned); its position. With terminated false the NUL is left out.
    Pos text(const std::string& value, bool terminated = true);

    void u8(Pos at, uint8_t value);
    void u32(Pos at, uint32_t value);
    void s32(Pos at, int32_t value);
    void f32(Pos at, float value);
    //! A pointer word at `at` to the body position target; listed unless listed is false (a forged
    //! word that no reader may trust).
    void pointer(Pos at, Pos target, bool listed = true);
    //! A pointer word to a new text; an empty optional text (null) leaves the word 0.
    void string(Pos at, const std::string& value);
    //! A count word and a pointer word; a count of 0 leaves both words 0.
    void pair(Pos at, int32_t count, Pos target);
    //! Reserves count elements of elementSize, stores the pair at `at`; the elements' position.
    Pos array(Pos at, uint32_t count, uint32_t elementSize);

    void setRoot(Pos root) { m_root = root; }

    //! Number of table entries finish() writes (entry 0, the root word and every listed word).
    uint32_t entryCount() const { return uint32_t(m_listed.size()) + 2; }
    //! File offset a body position will have.
    uint32_t fileOffset(Pos at) const { return 32 + 4 * entryCount() + at; }

    //! The whole file: header, table, body.
    std::string finish(BdaeDamage damage = BdaeDamage::None) const;

private:
    std::string m_body;
    std::vector<Pos> m_listed;
    Pos m_root = 0;
};

//! A text that may be absent (a null word).
struct BdaeText
{
    BdaeText() = default;
    BdaeText(const char* value) : present(true), text(value) {}
    BdaeText(const std::string& value) : present(true), text(value) {}
    bool present = false;
    std::string text;
};

struct BdaeMaterialBinding
{
    BdaeText file;
    BdaeText url;
    int32_t index = -1;
};

struct BdaeModularCategory;

//! One instance of a node. Camera (1), light (4) and force (10) use url only; geometry (3),
//! controller (2) and emitter (9) also file (geometry only), bindings and layer; emitters forces.
//! A modular skin (11) has its categories, the slots beyond them and the layer.
struct BdaeInstance
{
    uint32_t type = 0;
    BdaeText url;
    BdaeText file;
    std::vector<BdaeMaterialBinding> bindings;
    int32_t layer = 0;
    std::vector<std::string> forces;
    std::vector<BdaeModularCategory> categories;
    uint32_t extraSlots = 0;
};

//! A category of a modular skin: its name, the module chosen at first (a module's controller
//! URL) and its modules, controller instances (type 2).
struct BdaeModularCategory
{
    BdaeText name;
    BdaeText module;
    std::vector<BdaeInstance> modules;
};

//! How a billboard node faces the camera: mode 2 turns about `up` only; direction source 2 takes
//! the camera's viewing direction.
struct BdaeBillboard
{
    uint32_t mode = 1;
    uint32_t directionSource = 1;
    float axis[3] = {0, 0, 1};
    float up[3] = {0, 1, 0};
};

struct BdaeNode
{
    BdaeText uid;
    BdaeText name;
    BdaeText scope;
    float position[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};
    float scale[3] = {1, 1, 1};
    std::vector<BdaeNode> children;
    std::vector<BdaeInstance> instances;
    BdaeText userProperty;
    std::optional<BdaeBillboard> billboard;
};

struct BdaeVisualScene
{
    BdaeText id;
    BdaeText name;
    std::vector<BdaeNode> nodes;
};

struct BdaeCamera
{
    BdaeText id;
    bool orthographic = false;
    float xfov = 60;
    float aspect = 1.5f;
    BdaeText target;
};

struct BdaeLight
{
    BdaeText id;
    uint32_t type = 1;
    uint8_t color[4] = {255, 255, 255, 255};
    float intensity = 1;
    float attenuation[3] = {1, 0, 0};
    float outerCone = 45;
    float falloff = 0;
};

//! A still image (frames empty) or an image sequence with one file name per frame.
struct BdaeImage
{
    BdaeText id;
    BdaeText fileName;
    std::vector<std::string> frames;
    std::vector<int32_t> frameTimes;
};

//! One entry of a texture list: a sampler index (as the file stores it) and the texture transform.
struct BdaeTextureEntry
{
    BdaeTextureEntry(int32_t sampler = 0) : sampler(sampler) {}
    int32_t sampler;
    float offset[2] = {0, 0};
    float rotation = 0;
    float scale[2] = {1, 1};
};

struct BdaeEffect
{
    BdaeText id;
    uint8_t ambient[4] = {255, 255, 255, 255};
    uint8_t diffuse[4] = {255, 255, 255, 255};
    uint8_t specular[4] = {255, 255, 255, 255};
    uint8_t emission[4] = {0, 0, 0, 0};
    float shininess = 0;
    float transparency = 1;
    //! A transparent slot of kind 1 (a texture).
    bool transparentTexture = false;
    bool doubleSided = false;
    //! Surface index per sampler, image index per surface (indices as the file stores them).
    std::vector<int32_t> samplers;
    std::vector<int32_t> surfaces;
    //! The diffuse texture list; empty keeps the diffuse colour.
    std::vector<BdaeTextureEntry> diffuseTextures;
    //! The ambient texture list (a light map); empty keeps the ambient colour.
    std::vector<BdaeTextureEntry> ambientTextures;
};

struct BdaeMaterial
{
    BdaeText id;
    int32_t effect = 0;
    int32_t images[2] = {-1, -1};
    bool additive = false;
    uint8_t color[4] = {255, 255, 255, 255};
    float typeParam = 0;
    uint32_t transparentVariant = 0;
    bool backFaceCulling = false;
    bool frontFaceCulling = false;
};

//! One stream of the separate-streams layout: a component type, a value count and the raw data.
struct BdaeStream
{
    uint32_t type = 6;
    uint32_t count = 0;
    std::string bytes;

    //! Float values, counted as given.
    static BdaeStream floats(const std::vector<float>& values);
};

//! One buffer of a mesh: a primitive kind, stream numbers (-1 none), 16-bit indices, the vertex
//! range (last inclusive) and a box (minimum, then maximum).
struct BdaeMeshBuffer
{
    uint32_t primitive = 0;
    int8_t position = -1;
    int8_t normal = -1;
    int8_t texCoord0 = -1;
    int8_t texCoord1 = -1;
    int8_t color = -1;
    std::vector<uint16_t> indices;
    int16_t first = 0;
    int16_t last = 0;
    float box[6] = {0, 0, 0, 0, 0, 0};
};

//! A mesh in the separate-streams layout (streams) or the interleaved one (interleaved true: one
//! block of vertexCount vertices of stride bytes, per stream number an offset, a type and a
//! dequantisation record of scale x, y, z then offset x, y, z).
struct BdaeMesh
{
    bool interleaved = false;
    std::vector<BdaeStream> streams;
    uint32_t vertexCount = 0;
    uint32_t stride = 0;
    std::vector<uint32_t> offsets;
    std::vector<uint32_t> types;
    std::vector<std::array<float, 6>> dequantisation;
    std::string block;
    std::vector<BdaeMeshBuffer> buffers;
    float box[6] = {-1, -1, -1, 1, 1, 1};
};

struct BdaeGeometry
{
    BdaeText id;
    uint32_t kind = 0;
    //! Without a mesh the data word stays 0.
    std::optional<BdaeMesh> mesh;
};

//! A morph controller (type 1): geometry index per target.
struct BdaeMorph
{
    BdaeText id;
    BdaeText base;
    //! 0 normalised (the base weighs 1 minus the targets' sum), else the base weighs 1.
    uint32_t method = 0;
    std::vector<int32_t> targets;
    std::vector<float> weights;
};

//! A skin controller (type 0): a source reference, the bind shape, joints by scope id with their
//! inverse bind matrices, per-vertex influence counts and {joint, weight index} pairs, and optional
//! per-joint boxes. Controllers are written morphs first, then skins.
struct BdaeSkin
{
    BdaeText id;
    BdaeText source;
    std::array<float, 16> bindShape = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<std::string> joints;
    std::vector<std::array<float, 16>> inverseBind;
    std::vector<float> weights;
    std::vector<uint8_t> counts;
    std::vector<uint16_t> influences;
    std::vector<std::array<float, 6>> boxes;
};

//! Keys of one more channel of an animation (texture transforms): two sources, a sampler, a channel.
struct BdaeChannelKeys
{
    int32_t channelType = 0;
    std::vector<int32_t> times;
    std::vector<float> values;
    uint32_t interpolation = 1;
};

//! One animation: a time source, a value source and one sampler and channel over them.
struct BdaeAnimation
{
    int32_t channelType = 0;
    BdaeText target;
    std::vector<int32_t> times;
    std::vector<float> values;
    //! Byte keys (colours), one element per byte; used instead of values when not empty.
    std::vector<uint8_t> bytes;
    //! Source indices of the sampler as the file stores them (-1 none).
    int32_t input = 0;
    int32_t output = 1;
    //! 0 step, else interpolate.
    uint32_t interpolation = 1;
    //! The default value's bytes; none when empty.
    std::vector<uint8_t> defaultValue;
    std::vector<BdaeChannelKeys> moreChannels;
};

//! The bytes of floats, for default values.
std::vector<uint8_t> BdaeFloatBytes(const std::vector<float>& values);

struct BdaeClip
{
    BdaeText name;
    int32_t start = 0;
    int32_t end = 0;
};

//! Events named at one time.
struct BdaeEvent
{
    int32_t time = 0;
    std::vector<std::string> names;
};

//! A particle force: 0 gravity, 1 wind, 2 deflector.
struct BdaeForce
{
    BdaeForce() = default;
    BdaeForce(const char* id) : id(id) {}
    BdaeText id;
    uint32_t kind = 0;
};

struct BdaeScene
{
    BdaeText version = "0,0,0,324";
    uint32_t upAxis = 1;
    std::vector<BdaeAnimation> animations;
    //! Animators keep one key slot for all their tracks.
    bool sharedKeys = false;
    std::vector<BdaeClip> clips;
    //! Triggered events by ascending time; no table when empty.
    std::vector<BdaeEvent> events;
    std::vector<BdaeCamera> cameras;
    std::vector<BdaeLight> lights;
    std::vector<BdaeImage> images;
    std::vector<BdaeEffect> effects;
    std::vector<BdaeMaterial> materials;
    std::vector<BdaeGeometry> geometries;
    std::vector<BdaeMorph> morphs;
    std::vector<BdaeSkin> skins;
    std::vector<BdaeText> emitters;
    std::vector<BdaeForce> forces;
    std::vector<BdaeVisualScene> visualScenes;
    //! URLs of the visual scenes the file instantiates (entries of type 6).
    std::vector<std::string> sceneInstances;
};

//! Lays out the animations, the clips, the event table and the shared-key flag of the root at `root`.
void WriteBdaeAnimations(BdaeWriter& writer, BdaeWriter::Pos root, const BdaeScene& scene);

//! Lays out the scene's records in a writer (root at body position 0); finish() gives the file.
void WriteBdaeScene(BdaeWriter& writer, const BdaeScene& scene);

//! Lays out a mesh record and its streams and buffers; its position.
BdaeWriter::Pos WriteBdaeMesh(BdaeWriter& writer, const BdaeMesh& mesh);
//! The skin's record (the controller's data) and everything it points at; its position.
BdaeWriter::Pos WriteBdaeSkin(BdaeWriter& writer, const BdaeSkin& skin);

//! The scene as a whole file.
std::string EncodeBdae(const BdaeScene& scene, BdaeDamage damage = BdaeDamage::None);

} // namespace content

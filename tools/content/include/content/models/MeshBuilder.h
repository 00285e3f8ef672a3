// Builds one mesh of a model from primitives (box, cylinder, ellipsoid, swept profile), each with
// normals, texture coordinates, vertex colours and, for skinned meshes, up to two joint weights
// per vertex. Faces wind counter-clockwise seen from outside.
//
// The model's texture is a strip of colour swatches (Painting); a primitive's texture
// coordinates stay inside the swatch it is painted with.
#pragma once

#include "content/BdaeWriter.h"
#include "content/models/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace content
{
namespace models
{

//! Up to two joints (indices into the skeleton) and their weights.
struct JointWeights
{
    uint8_t joints[2] = {0, 0};
    float weights[2] = {1, 0};
};

//! Joint weights of a vertex at a position (in the mesh's bind pose).
using WeightRule = std::function<JointWeights(const Vec3&)>;

//! A cross-section of a swept profile: an ellipse at `x` of half height `height` and half width
//! `width` (across z), its centre lifted by `lift`.
struct Ring
{
    float x;
    float height;
    float width;
    float lift = 0;
};

struct Vertex
{
    Vec3 position;
    Vec3 normal;
    float u = 0, v = 0;
    Colour colour;
    JointWeights weights;
};

class MeshBuilder
{
public:
    //! The most vertices one buffer holds with 16-bit indices and a 16-bit vertex range.
    static constexpr size_t kMaxVertices = 32767;

    //! The vertex colour and the swatch of the strip of `swatches` that the next primitives use.
    void paint(Colour colour, int swatch, int swatches);
    //! Makes the next primitives' texture coordinates run over this window of the texture
    //! instead of the swatch (a texture of the primitive's own, laid out in bands); the next
    //! paint() goes back to the swatch.
    void window(float u0, float u1, float v0, float v1);
    //! Joint weights for the next primitives; none (the default) leaves the mesh rigid.
    void weigh(WeightRule rule) { m_rule = std::move(rule); }

    //! A box of the given half extents about its centre.
    void box(const Vec3& centre, const Vec3& half);
    //! A capped cylinder (or cone) from one point to another, radius r0 at `from` and r1 at `to`.
    void cylinder(const Vec3& from, const Vec3& to, float r0, float r1, int segments);
    void ellipsoid(const Vec3& centre, const Vec3& radii, int segments, int rings);
    //! A closed body swept along x through the rings (in increasing x), each ring an ellipse; the
    //! ends are closed with a point.
    void sweep(const std::vector<Ring>& rings, int segments);
    //! A flat grid facing up at the centre's height, of the given half extents along x and z. With
    //! tiles above 0 its texture coordinates ignore the swatch and run from 0 to `tiles` across
    //! each side, for a texture repeated over the plane (water); with 0 they stay in the swatch.
    void plane(const Vec3& centre, float halfX, float halfZ, int columns, int rows, float tiles);

    //! Lets the rule change the vertices from `first` on (their colours or texture coordinates).
    void edit(size_t first, const std::function<void(Vertex&)>& rule);

    //! Bakes light into the vertex colours of everything built so far: each colour is scaled by
    //! ambient + (1 - ambient) * max(0, n . towardsLight), for scenery drawn without lighting.
    void bakeLight(const Vec3& towardsLight, float ambient);

    size_t vertexCount() const { return m_vertices.size(); }
    const std::vector<Vertex>& vertices() const { return m_vertices; }
    //! Three per triangle.
    const std::vector<uint32_t>& indices() const { return m_indices; }
    bool skinned() const { return static_cast<bool>(m_rule); }
    Box3 bounds() const;

    //! The mesh as float streams (positions 0, normals 1, coordinates 2) and a byte colour
    //! stream (3) in one buffer. False with a reason when the vertices pass kMaxVertices.
    bool build(BdaeMesh& mesh, std::string* error) const;

private:
    //! A grid of (rows + 1) x (columns + 1) vertices given by the surface function of (s, t) in
    //! [0, 1]² (position and outward normal), joined into quads; columns wrap when closed.
    void grid(int rows, int columns, const std::function<void(float s, float t, Vec3& p, Vec3& n)>& surface);
    void add(const Vec3& p, const Vec3& n, float s, float t);

    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    Colour m_colour;
    float m_u0 = 0, m_u1 = 1, m_v0 = 0.1f, m_v1 = 0.9f;
    WeightRule m_rule;
};

} // namespace models
} // namespace content

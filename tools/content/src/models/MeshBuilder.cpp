/*
 * Builds a triangle mesh from simple shapes and turns it into a mesh record. Every shape is a grid
 * of vertices produced by a surface callback. add stamps each vertex with the current colour and
 * texture window set by paint or window, and with joint weights when a rule is set, so paint must
 * come before the shapes it colours. grid also chooses the triangle winding from the vertex
 * normals, so each shape only has to supply outward normals. build copies the vertices into
 * position, normal, texture and colour streams with one index buffer.
 */
#include "content/models/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace content
{
namespace models
{

namespace
{
const float Pi = 3.14159265358979f;

//! Two unit vectors square to the axis and to each other.
void Across(const Vec3& axis, Vec3& a, Vec3& b)
{
    // The helper is chosen so it is never nearly parallel to the axis, which keeps the cross
    // product away from zero.
    const Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    a = axis.cross(helper).normalised();
    b = axis.cross(a).normalised();
}
} // namespace

void MeshBuilder::bakeLight(const Vec3& towardsLight, float ambient)
{
    const Vec3 light = towardsLight.normalised();
    const auto scaled = [](uint8_t c, float k) { return uint8_t(std::clamp(float(c) * k + 0.5f, 0.f, 255.f)); };
    for (Vertex& v : m_vertices)
    {
        // Lambert shading: k runs from ambient for faces turned away from the light up to 1 for
        // faces facing it. Example: with ambient 0.3, a red of 200 facing away gives 200 × 0.3 +
        // 0.5 = 60.5, stored as 60. Alpha is left unchanged.
        const float k = ambient + (1 - ambient) * std::max(0.f, v.normal.normalised().dot(light));
        v.colour = {scaled(v.colour.r, k), scaled(v.colour.g, k), scaled(v.colour.b, k), v.colour.a};
    }
}

void MeshBuilder::paint(Colour colour, int swatch, int swatches)
{
    m_colour = colour;
    // The middle half of the swatch, so that filtering never reaches its neighbours.
    m_u0 = (swatch + 0.25f) / float(swatches);
    m_u1 = (swatch + 0.75f) / float(swatches);
    // v keeps a margin of a tenth at each end. Example: swatch 2 of 4 spans u from 0.5625 to
    // 0.6875.
    m_v0 = 0.1f;
    m_v1 = 0.9f;
}

// Sets the texture window directly and keeps the current colour.
void MeshBuilder::window(float u0, float u1, float v0, float v1)
{
    m_u0 = u0;
    m_u1 = u1;
    m_v0 = v0;
    m_v1 = v1;
}

void MeshBuilder::add(const Vec3& p, const Vec3& n, float s, float t)
{
    Vertex v;
    v.position = p;
    v.normal = n.normalised();
    // s and t run from 0 to 1 across the shape and are mapped into the current window.
    v.u = m_u0 + (m_u1 - m_u0) * s;
    v.v = m_v0 + (m_v1 - m_v0) * t;
    v.colour = m_colour;
    if (m_rule)
        v.weights = m_rule(p);
    m_vertices.push_back(v);
}

void MeshBuilder::grid(int rows, int columns, const std::function<void(float, float, Vec3&, Vec3&)>& surface)
{
    // Vertices are appended row by row after any existing ones, (rows + 1) × (columns + 1) of them
    // with i varying fastest. at(i, j) finds them again from base.
    const uint32_t base = uint32_t(m_vertices.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i)
        {
            Vec3 p, n;
            const float s = float(i) / float(columns), t = float(j) / float(rows);
            surface(s, t, p, n);
            add(p, n, s, t);
        }
    auto at = [&](int i, int j) { return base + uint32_t(j * (columns + 1) + i); };
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c)
    {
        const Vec3 face =
            (m_vertices[b].position - m_vertices[a].position).cross(m_vertices[c].position - m_vertices[a].position);
        if (face.length() < 1e-9f)
            return; // a pole or a collapsed end draws nothing
        // The winding is flipped when the face normal points against the summed vertex normals, so
        // callers need not care which way s and t run.
        const Vec3 outward = m_vertices[a].normal + m_vertices[b].normal + m_vertices[c].normal;
        if (face.dot(outward) < 0)
            std::swap(b, c);
        m_indices.insert(m_indices.end(), {a, b, c});
    };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
        {
            // Each cell splits into two triangles along one diagonal.
            triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
}

void MeshBuilder::box(const Vec3& centre, const Vec3& half)
{
    // Per face: the axis it faces along, its sign; the two axes across it.
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float extent[3] = {half.x, half.y, half.z};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.f, -1.f})
        {
            // b and c are the other two axes in cyclic order. Each face is a single-cell grid
            // spanning -1 to 1 of their extents.
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            grid(1, 1,
                 [&](float s, float t, Vec3& p, Vec3& n)
                 {
                     n = axes[a] * sign;
                     p = centre + n * extent[a] + axes[b] * ((2 * s - 1) * extent[b]) +
                         axes[c] * ((2 * t - 1) * extent[c]);
                 });
        }
}

// Makes a flat grid facing up along y. When tiles is above zero the texture window is ignored and
// u and v run from 0 to tiles, so the texture repeats that many times.
void MeshBuilder::plane(const Vec3& centre, float halfX, float halfZ, int columns, int rows, float tiles)
{
    const size_t first = m_vertices.size();
    grid(rows, columns,
         [&](float s, float t, Vec3& p, Vec3& n)
         {
             n = Vec3(0, 1, 0);
             p = centre + Vec3((2 * s - 1) * halfX, 0, (2 * t - 1) * halfZ);
         });
    for (size_t i = first; tiles > 0 && i < m_vertices.size(); ++i)
    {
        // k is the index within this grid, split back into row and column using the grid's
        // row-major order.
        const size_t k = i - first, row = k / size_t(columns + 1), column = k % size_t(columns + 1);
        m_vertices[i].u = tiles * float(column) / float(columns);
        m_vertices[i].v = tiles * float(row) / float(rows);
    }
}

void MeshBuilder::cylinder(const Vec3& from, const Vec3& to, float r0, float r1, int segments)
{
    // a, b and the axis form a frame. radial(s) goes once round the axis as s runs from 0 to 1,
    // and s = 1 repeats s = 0 to form a seam.
    const Vec3 axis = (to - from).normalised();
    Vec3 a, b;
    Across(axis, a, b);
    auto radial = [&](float s) { return a * std::cos(2 * Pi * s) + b * std::sin(2 * Pi * s); };
    grid(1, segments,
         [&](float s, float t, Vec3& p, Vec3& n)
         {
             // Side normals are purely radial.
             n = radial(s);
             p = from + (to - from) * t + n * (r0 + (r1 - r0) * t);
         });
    // The caps: fans from the rim to the centre.
    grid(1, segments,
         [&](float s, float t, Vec3& p, Vec3& n)
         {
             // At t = 1 every vertex lies on the centre, so grid drops the triangles with two
             // corners there and a fan remains. The cap normals point along the axis away from the
             // body, so the winding comes out facing outward.
             n = -axis;
             p = from + radial(s) * (r0 * (1 - t));
         });
    grid(1, segments,
         [&](float s, float t, Vec3& p, Vec3& n)
         {
             n = axis;
             p = to + radial(s) * (r1 * (1 - t));
         });
}

void MeshBuilder::ellipsoid(const Vec3& centre, const Vec3& radii, int segments, int rings)
{
    grid(rings, segments,
         [&](float s, float t, Vec3& p, Vec3& n)
         {
             // t runs from the top pole (y = +1) to the bottom one. All vertices of a pole row
             // coincide, so grid skips the collapsed triangles there.
             const float polar = Pi * t, around = 2 * Pi * s;
             const Vec3 unit(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
             p = centre + Vec3(unit.x * radii.x, unit.y * radii.y, unit.z * radii.z);
             // Dividing by the radii gives the surface gradient, which add normalises into the
             // true ellipsoid normal.
             n = Vec3(unit.x / radii.x, unit.y / radii.y, unit.z / radii.z);
         });
}

void MeshBuilder::sweep(const std::vector<Ring>& rings, int segments)
{
    // Fewer than two rings produce nothing.
    if (rings.size() < 2)
        return;
    // The rings with a point closing each end.
    std::vector<Ring> all;
    // The added end rings keep x and lift and set the other two fields to zero, so the tube closes
    // to a point at each end. Example: 3 rings give 5 in all, and rows = 4.
    all.push_back({rings.front().x, 0, 0, rings.front().lift});
    all.insert(all.end(), rings.begin(), rings.end());
    all.push_back({rings.back().x, 0, 0, rings.back().lift});
    const int rows = int(all.size()) - 1;
    grid(rows, segments,
         [&](float s, float t, Vec3& p, Vec3& n)
         {
             // t steps by 1 / rows, so rounding t × rows recovers the ring index exactly. For
             // example, t = 0.25 with 4 rows picks ring 1.
             const int j = int(std::lround(t * float(rows)));
             const Ring& r = all[size_t(j)];
             const float around = 2 * Pi * s;
             const float c = std::cos(around), sn = std::sin(around);
             p = Vec3(r.x, r.lift + r.height * c, r.width * sn);
             // End points face along -x or +x. Elsewhere the normal is the gradient of the
             // elliptic section, with the size clamped so there is no division by zero.
             if (j == 0 || j == rows)
                 n = Vec3(j == 0 ? -1.f : 1.f, 0, 0);
             else
                 n = Vec3(0, c / std::max(r.height, 1e-3f), sn / std::max(r.width, 1e-3f));
         });
}

// Applies rule to every vertex from index first onward. Passing the vertex count taken before
// adding some shapes edits only those shapes.
void MeshBuilder::edit(size_t first, const std::function<void(Vertex&)>& rule)
{
    for (size_t i = first; i < m_vertices.size(); ++i)
        rule(m_vertices[i]);
}

Box3 MeshBuilder::bounds() const
{
    Box3 box;
    for (const Vertex& v : m_vertices)
        box.add(v.position);
    return box;
}

// Fails with a reason when there are more vertices than kMaxVertices or none at all. On failure
// mesh is left untouched.
bool MeshBuilder::build(BdaeMesh& mesh, std::string* error) const
{
    if (m_vertices.size() > kMaxVertices)
    {
        if (error)
            *error = std::to_string(m_vertices.size()) + " vertices, more than one buffer holds (" +
                     std::to_string(kMaxVertices) + ")";
        return false;
    }
    if (m_vertices.empty())
    {
        if (error)
            *error = "a mesh without vertices";
        return false;
    }
    std::vector<float> positions, normals, coordinates;
    BdaeStream colours;
    colours.type = 1;
    for (const Vertex& v : m_vertices)
    {
        positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
        normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
        coordinates.insert(coordinates.end(), {v.u, v.v});
        // Colours take four bytes per vertex, and count holds the byte count, not the vertex
        // count.
        colours.bytes.append({char(v.colour.r), char(v.colour.g), char(v.colour.b), char(v.colour.a)});
    }
    colours.count = uint32_t(colours.bytes.size());
    mesh = BdaeMesh();
    mesh.streams = {BdaeStream::floats(positions), BdaeStream::floats(normals), BdaeStream::floats(coordinates),
                    colours};
    BdaeMeshBuffer buffer;
    // These stream indexes match the order of mesh.streams above.
    buffer.position = 0;
    buffer.normal = 1;
    buffer.texCoord0 = 2;
    buffer.color = 3;
    buffer.indices.assign(m_indices.begin(), m_indices.end());
    // last is the highest vertex index.
    buffer.last = int16_t(m_vertices.size() - 1);
    // The same bounding box goes to both the buffer and the mesh.
    const std::array<float, 6> box = bounds().values();
    std::memcpy(buffer.box, box.data(), sizeof(buffer.box));
    std::memcpy(mesh.box, box.data(), sizeof(mesh.box));
    mesh.buffers = {buffer};
    return true;
}

} // namespace models
} // namespace content

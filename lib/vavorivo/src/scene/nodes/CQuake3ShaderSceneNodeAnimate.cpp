// The level shader node's stage lines: texture matrices, vertex deformations, colours, sprites and
// texture coordinate sources, read from the stage's variables at every draw.
#include "scene/nodes/CQuake3ShaderSceneNode.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "SViewFrustum.h"
#include "scene/nodes/Quake3ShaderScript.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace irr
{
namespace scene
{
namespace
{
// A line is recognised by the start of its name. Only tcmod and deformvertexes are told apart
// afterwards; rgbgen, tcgen and map lines act through their content word alone.
const c8* const STAGE_KEYWORDS[] = {"tcmod", "deformvertexes", "rgbgen", "tcgen", "map"};
enum
{
    SK_TCMOD = 0,
    SK_DEFORMVERTEXES = 1
};

// The order must match the FK_ values below, since keyword returns the index into this list.
const c8* const FUNCTION_KEYWORDS[] = {"scroll",      "scale",     "rotate", "stretch",    "turb",
                                       "wave",        "identity",  "vertex", "texture",    "lightmap",
                                       "environment", "$lightmap", "bulge",  "autosprite", "autosprite2"};
enum
{
    FK_SCROLL = 0,
    FK_SCALE,
    FK_ROTATE,
    FK_STRETCH,
    FK_TURB,
    FK_WAVE,
    FK_IDENTITY,
    FK_VERTEX,
    FK_TEXTURE,
    FK_LIGHTMAP,
    FK_ENVIRONMENT,
    FK_DOLLAR_LIGHTMAP,
    FK_BULGE,
    FK_AUTOSPRITE,
    FK_AUTOSPRITE2
};

enum
{
    TCGEN_TEXTURE = 8,
    TCGEN_LIGHTMAP = 9,
    TCGEN_ENVIRONMENT = 10
};

const f32 DEGREES_TO_RADIANS = 0.017453292f;

template <size_t N> s32 keyword(const core::stringc& text, u32& pos, const c8* const (&list)[N])
{
    // N comes from the array itself, so the count always matches the list.
    return quake3::isEqual(text, pos, list, static_cast<u32>(N));
}

//! Writes the given elements; the matrix keeps its identity flag only if it had it and unchanged
//! is true.
void setElements(core::matrix4& m, std::initializer_list<std::pair<u32, f32>> elements, bool unchanged)
{
    const bool identity = m.getDefinitelyIdentityMatrix();
    for (const auto& e : elements)
        m[e.first] = e.second;
    m.setDefinitelyIdentityMatrix(identity && unchanged);
}

//! The view matrix of the active camera's frustum and its inverse; false without a camera.
bool viewMatrices(ISceneManager* manager, core::matrix4& view, core::matrix4& inverse)
{
    ICameraSceneNode* camera = manager ? manager->getActiveCamera() : nullptr;
    const SViewFrustum* frustum = camera ? camera->getViewFrustum() : nullptr;
    if (!frustum)
        return false;
    view = frustum->getTransform(video::ETS_VIEW);
    inverse = frustum->getTransform(SViewFrustum::EFM_VIEW_INVERSE);
    return true;
}

core::vector3df transformedPoint(const core::matrix4& m, const core::vector3df& p)
{
    core::vector3df out;
    m.transformVect(out, p);
    return out;
}
} // namespace

void CQuake3ShaderSceneNode::animate(u32 stage, core::matrix4& textureMatrix)
{
    if (stage >= m_stages.size() || stage >= groupCount())
        return;
    SStageTexture& record = m_stages[stage];
    if (record.frameRate != 0.f && !record.frames.empty())
    {
        // The frame index is floor(rate * time) modulo the frame count. For example, 2 fps at 3.7
        // s with 3 frames gives floor(7.4) = 7, and 7 mod 3 = 1. A negative result falls back to
        // 0.
        const f64 step = std::floor(static_cast<f64>(record.frameRate) * static_cast<f64>(m_time));
        const f64 frame = std::fmod(step, static_cast<f64>(record.frames.size()));
        record.currentFrame =
            frame >= 0.0 && frame < static_cast<f64>(record.frames.size()) ? static_cast<u32>(frame) : 0u;
    }

    quake3::SModifierFunction function;
    core::matrix4 m2;
    const quake3::SVarGroup& group = m_groups->VariableGroup[stage];
    // Lines run in script order, so the tcmod matrices compose in that order.
    for (u32 g = 0; g < group.Variable.size(); ++g)
    {
        const quake3::SVariable& v = group.Variable[g];
        u32 pos = 0;
        function.masterfunc0 = keyword(v.name, pos, STAGE_KEYWORDS);
        if (function.masterfunc0 < 0)
            continue;
        // m2 is reset only for tcmod lines, and only tcmod lines multiply it into the texture
        // matrix.
        if (function.masterfunc0 == SK_TCMOD)
            m2.makeIdentity();

        pos = 0;
        // The first word of the content chooses the action. For example, "rgbgen wave" and
        // "deformvertexes wave" both reach FK_WAVE and are told apart by masterfunc0.
        function.masterfunc1 = keyword(v.content, pos, FUNCTION_KEYWORDS);
        const core::stringc& content = v.content;
        switch (function.masterfunc1)
        {
        case FK_SCROLL:
        {
            const f32 sx = quake3::getAsFloat(content, pos);
            const f32 sy = quake3::getAsFloat(content, pos);
            // Scroll offsets grow with time; for example, "scroll 0.5 0" at 4 s shifts U by 2.
            setElements(m2, {{8u, sx * m_time}, {9u, sy * m_time}}, sx == 0.f && sy == 0.f);
            break;
        }
        case FK_SCALE:
        {
            const f32 sx = quake3::getAsFloat(content, pos);
            const f32 sy = quake3::getAsFloat(content, pos);
            setElements(m2, {{0u, sx}, {5u, sy}}, sx == 1.f && sy == 1.f);
            break;
        }
        case FK_ROTATE:
        {
            const f32 angle = quake3::getAsFloat(content, pos) * DEGREES_TO_RADIANS * m_time;
            const f32 c = std::cos(angle);
            const f32 s = std::sin(angle);
            // With u' = m0·u + m4·v + m8 and v' = m1·u + m5·v + m9, these entries turn the texture
            // about (0.5, 0.5), which maps to itself. The rotation angle is the degrees-per-second
            // value times the time.
            setElements(
                m2, {{0u, c}, {1u, s}, {4u, -s}, {5u, c}, {8u, (s - c) * 0.5f + 0.5f}, {9u, -(s + c) * 0.5f + 0.5f}},
                angle == 0.f);
            break;
        }
        case FK_STRETCH:
        {
            quake3::getModifierFunc(function, content, pos);
            // This scales by the reciprocal of the wave about the centre. For example, a wave
            // value of 2 gives 0.5 with an offset of 0.25, so (0.5, 0.5) stays fixed.
            const f32 inverse = 1.f / function.evaluate(m_time);
            const f32 offset = 0.5f - 0.5f * inverse;
            setElements(m2, {{0u, inverse}, {5u, inverse}, {8u, offset}, {9u, offset}}, inverse == 1.f);
            break;
        }
        case FK_TURB:
            // Turb is parsed but leaves m2 at identity, so it changes nothing.
            quake3::getModifierFunc(function, content, pos);
            break;
        case FK_WAVE:
            if (function.masterfunc0 == SK_DEFORMVERTEXES)
                deformWave(function, content, pos);
            else
            {
                quake3::getModifierFunc(function, content, pos);
                const f32 g255 = std::floor(function.evaluate(m_time) * 255.f);
                // The wave value is clamped to 0..255 for all four channels, alpha included; for
                // example, 0.5 gives 127.
                const u32 grey = g255 >= 255.f ? 255u : (g255 > 0.f ? static_cast<u32>(g255) : 0u);
                setColours(video::SColor(grey, grey, grey, grey));
            }
            break;
        case FK_IDENTITY:
            setColours(video::SColor(255, 255, 255, 255));
            break;
        case FK_VERTEX:
            for (u32 i = 0; i < m_working->Vertices.size(); ++i)
                m_working->Vertices[i].Color = m_source->Vertices[i].Color;
            break;
        case FK_TEXTURE:
        case FK_LIGHTMAP:
        case FK_ENVIRONMENT:
            // texture, lightmap and environment map to TCGEN_TEXTURE, TCGEN_LIGHTMAP and
            // TCGEN_ENVIRONMENT, in that order.
            function.tcgen = TCGEN_TEXTURE + (function.masterfunc1 - FK_TEXTURE);
            break;
        case FK_DOLLAR_LIGHTMAP:
            function.tcgen = TCGEN_LIGHTMAP;
            break;
        case FK_BULGE:
            deformBulge(function, content, pos);
            break;
        case FK_AUTOSPRITE:
        case FK_AUTOSPRITE2:
            vertextransform_autosprite(m_time, function);
            break;
        default:
            break;
        }

        if (function.masterfunc0 == SK_TCMOD && !m2.getDefinitelyIdentityMatrix())
            textureMatrix *= m2;
    }

    // This runs once after all the lines, so the last tcgen word seen in the stage decides the
    // coordinates.
    vertextransform_tcgen(m_time, function);
}

void CQuake3ShaderSceneNode::setColours(video::SColor colour)
{
    for (u32 i = 0; i < m_working->Vertices.size(); ++i)
        m_working->Vertices[i].Color = colour;
}

void CQuake3ShaderSceneNode::deformWave(quake3::SModifierFunction& function, const core::stringc& content, u32& pos)
{
    function.wave = quake3::getAsFloat(content, pos);
    quake3::getModifierFunc(function, content, pos);
    // The base phase is kept so that each vertex adds its own offset. For example, a wave of 100
    // and a vertex at (10,20,70) add 1.0. Positions come from the source copy, so deformations
    // never accumulate across draws.
    const f32 phase = function.phase;
    for (u32 i = 0; i < m_working->Vertices.size(); ++i)
    {
        const video::S3DVertex2TCoords& src = m_source->Vertices[i];
        function.phase = phase + (src.Pos.X + src.Pos.Y + src.Pos.Z) / function.wave;
        m_working->Vertices[i].Pos = src.Pos + src.Normal * function.evaluate(m_time);
    }
}

void CQuake3ShaderSceneNode::deformBulge(quake3::SModifierFunction& function, const core::stringc& content, u32& pos)
{
    function.base = quake3::getAsFloat(content, pos);
    function.amp = quake3::getAsFloat(content, pos);
    function.freq = quake3::getAsFloat(content, pos);
    function.func = 0;
    const f32 phase = function.phase;
    // For bulge, time is scaled by freq * 0.1, and the phase is offset by the vertex's U divided
    // by base.
    const f32 dt = m_time * function.freq * 0.1f;
    for (u32 i = 0; i < m_working->Vertices.size(); ++i)
    {
        const video::S3DVertex2TCoords& src = m_source->Vertices[i];
        function.phase = phase + src.TCoords.X / function.base;
        m_working->Vertices[i].Pos = src.Pos + src.Normal * function.evaluate(dt);
    }
}

void CQuake3ShaderSceneNode::vertextransform_tcgen(f32, quake3::SModifierFunction& function)
{
    const u32 count = m_working->Vertices.size();
    core::matrix4 view;
    core::matrix4 inverse;
    if (function.tcgen == TCGEN_ENVIRONMENT && viewMatrices(m_sceneManager, view, inverse))
    {
        // Both axes come from the inverse view matrix applied to the unit X and Y points, then are
        // normalised.
        core::vector3df right = transformedPoint(inverse, core::vector3df(1.f, 0.f, 0.f));
        core::vector3df up = transformedPoint(inverse, core::vector3df(0.f, 1.f, 0.f));
        right.normalize();
        up.normalize();
        for (u32 i = 0; i < count; ++i)
        {
            core::vector3df d = transformedPoint(view, m_source->Vertices[i].Pos);
            d.normalize();
            // The view-space direction to each vertex is dotted with those axes, and each −1..1
            // result is mapped to 0..1. For example, a direction along the right axis gives U = 1
            // and V = 0.5.
            m_working->Vertices[i].TCoords.set((right.dotProduct(d) + 1.f) * 0.5f,
                                               1.f - (up.dotProduct(d) + 1.f) * 0.5f);
        }
        return;
    }
    // Without a camera the view gives no coordinates: environment stages keep the first set.
    for (u32 i = 0; i < count; ++i)
        m_working->Vertices[i].TCoords =
            function.tcgen == TCGEN_LIGHTMAP ? m_source->Vertices[i].TCoords2 : m_source->Vertices[i].TCoords;
}

void CQuake3ShaderSceneNode::vertextransform_autosprite(f32, quake3::SModifierFunction&)
{
    core::matrix4 view;
    core::matrix4 inverse;
    if (!viewMatrices(m_sceneManager, view, inverse))
        return;
    // Every working vertex gets the negated entries 2, 6 and 10 of the view matrix as its normal.
    const core::vector3df facing(-view[2], -view[6], -view[10]);
    const u32 count = m_working->Vertices.size();
    for (u32 i = 0; i < count; ++i)
        m_working->Vertices[i].Normal = facing;

    // Source vertices are taken in groups of four; a trailing group of fewer than four keeps its
    // positions. Only each group's Z and Y extents are used; for example, Z spanning 0..8 and Y
    // 0..4 give half sizes of 4 and 2 along the view's entries 0/4/8 and 1/5/9.
    for (u32 g = 0; g + 4 <= count; g += 4)
    {
        core::aabbox3df box(m_source->Vertices[g].Pos);
        for (u32 k = 1; k < 4; ++k)
            box.addInternalPoint(m_source->Vertices[g + k].Pos);
        const core::vector3df c = box.getCenter();
        const f32 hz = (box.MaxEdge.Z - box.MinEdge.Z) * 0.5f;
        const f32 hy = (box.MaxEdge.Y - box.MinEdge.Y) * 0.5f;
        const core::vector3df a = core::vector3df(view[0], view[4], view[8]) * hz;
        const core::vector3df b = core::vector3df(view[1], view[5], view[9]) * hy;
        m_working->Vertices[g].Pos = c + a + b;
        m_working->Vertices[g + 1].Pos = c - a - b;
        m_working->Vertices[g + 2].Pos = c + a - b;
        m_working->Vertices[g + 3].Pos = c - a + b;
    }
}
} // namespace scene
} // namespace irr

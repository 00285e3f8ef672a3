// Material types: the index of the driver's material renderer that draws a material.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace video
{

//! The built-in material types 0-26; renderers added later take the next free values.
enum E_MATERIAL_TYPE : s32
{
    // Values count up from 0 in declaration order, and each is the index of its name in
    // sBuiltInMaterialTypeNames, e.g. EMT_LIGHTMAP is 3 and entry 3 is "lightmap". Inserting or
    // moving a type shifts every later value, its name, and EMT_BUILT_IN_COUNT, where later
    // renderers start.
    EMT_SOLID = 0,
    EMT_SOLID_2_LAYER,
    EMT_SOLID_2_LAYER_DECAL,
    EMT_LIGHTMAP,
    EMT_LIGHTMAP_ADD,
    EMT_LIGHTMAP_M2,
    EMT_LIGHTMAP_M4,
    // Values 7 to 9 pair with the names lightmap_light, lightmap_light_m2 and lightmap_light_m4;
    // the enum names say LIGHTING where the stored names say light.
    EMT_LIGHTMAP_LIGHTING,
    EMT_LIGHTMAP_LIGHTING_M2,
    EMT_LIGHTMAP_LIGHTING_M4,
    EMT_DETAIL_MAP,
    EMT_SPHERE_MAP,
    EMT_REFLECTION_2_LAYER,
    EMT_TRANSPARENT_ADD_COLOR,
    EMT_TRANSPARENT_ALPHA_CHANNEL,
    EMT_TRANSPARENT_ALPHA_CHANNEL_REF,
    EMT_TRANSPARENT_VERTEX_ALPHA,
    EMT_TRANSPARENT_REFLECTION_2_LAYER,
    // Types 18 to 23 are the normal and parallax map variants; their stored names spell vertex
    // alpha as vertexalpha, unlike trans_vertex_alpha at 16.
    EMT_NORMAL_MAP_SOLID,
    EMT_NORMAL_MAP_TRANSPARENT_ADD_COLOR,
    EMT_NORMAL_MAP_TRANSPARENT_VERTEX_ALPHA,
    EMT_PARALLAX_MAP_SOLID,
    EMT_PARALLAX_MAP_TRANSPARENT_ADD_COLOR,
    EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA,
    EMT_ONETEXTURE_BLEND,
    EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA,
    // Last built-in type, value 26, which makes EMT_BUILT_IN_COUNT 27.
    EMT_2D_ALPHA,

    //! Number of built-in types; the first type a renderer added later gets.
    EMT_BUILT_IN_COUNT
};

//! Names of the built-in material types 0-26, followed by a null entry.
inline const char* const sBuiltInMaterialTypeNames[] = {"solid",
                                                        "solid_2layer",
                                                        "solid_2layer_decal",
                                                        "lightmap",
                                                        "lightmap_add",
                                                        "lightmap_m2",
                                                        "lightmap_m4",
                                                        "lightmap_light",
                                                        "lightmap_light_m2",
                                                        "lightmap_light_m4",
                                                        "detail_map",
                                                        "sphere_map",
                                                        "reflection_2layer",
                                                        "trans_add",
                                                        "trans_alphach",
                                                        "trans_alphach_ref",
                                                        "trans_vertex_alpha",
                                                        "trans_reflection_2layer",
                                                        "normalmap_solid",
                                                        "normalmap_trans_add",
                                                        "normalmap_trans_vertexalpha",
                                                        "parallaxmap_solid",
                                                        "parallaxmap_trans_add",
                                                        "parallaxmap_trans_vertexalpha",
                                                        "onetexture_blend",
                                                        "trans_texture_vertex_alpha",
                                                        "2d_alpha",
                                                        nullptr};

// The array holds 27 names plus the closing nullptr, 28 entries, matching EMT_BUILT_IN_COUNT + 1;
// adding a type without a name, or a name without a type, stops the build. Only the count is
// checked, so two swapped names would still compile. The nullptr lets code walk the names without
// knowing the count.
static_assert(sizeof(sBuiltInMaterialTypeNames) / sizeof(sBuiltInMaterialTypeNames[0]) == EMT_BUILT_IN_COUNT + 1,
              "one name per built-in material type");

} // namespace video
} // namespace irr

/*
 * Turns a light record into engine light data. The constructor reads the id and the optional
 * parameter block, and lightDataOf starts from point-light defaults and then overrides them by the
 * record's type code.
 */
#include "collada/CLightSceneNode.h"

#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/CColladaDatabase.h"
#include "collada/CResFile.h"

namespace irr
{
namespace collada
{

CLightSceneNode::CLightSceneNode(const CColladaDatabase& database, SLight& light)
    : scene::CLightSceneNode(-1, core::vector3df(0, 0, 0), video::SColorf(1, 1, 1, 1), 1.f), IObject(database),
      m_light(light)
{
    const CResFile* file = m_database.getResFile();
    const c8* id = file ? file->getFile().get(light.Id) : nullptr;
    IObject::m_id = id ? id : "";
    setLightData(lightDataOf(light, file ? file->getFile().get(light.Parameters) : nullptr));
    doLightRecalc();
}

video::SLight CLightSceneNode::lightDataOf(const SLight& light, const SLightParameters* parameters)
{
    video::SLight data;
    data.AmbientColor = video::SColorf(0, 0, 0, 1);
    data.DiffuseColor = data.SpecularColor = video::SColorf(1, 1, 1, 1);
    data.Attenuation = core::vector3df(1, 0, 0);
    data.Radius = 100.f;
    data.OuterCone = 45.f;
    data.InnerCone = 0.f;
    data.Falloff = 2.f;
    data.Type = video::ELT_POINT;

    // Intensity scales all four colour channels over 255; e.g. intensity 255 keeps the colour and
    // 51 gives a fifth of it.
    const f32 s = light.Intensity / 255.f;
    const video::SColorf color(light.Color[0] * s, light.Color[1] * s, light.Color[2] * s, light.Color[3] * s);
    // Specular keeps the scaled colour for every type except ambient, which resets it to zero.
    data.SpecularColor = color;
    const auto attenuate = [&]()
    {
        if (parameters)
            data.Attenuation = core::vector3df(parameters->Attenuation[0], parameters->Attenuation[1],
                                               parameters->Attenuation[2]);
    };
    // Codes 0 to 3 give ambient, point, spot and directional; any other code keeps the point
    // defaults with a white diffuse. Only point and spot take attenuation from the parameters,
    // only spot takes cone and falloff, and InnerCone stays 0.
    switch (light.Type)
    {
    case 0:
        data.Type = video::ELT_AMBIENT;
        data.AmbientColor = color;
        data.DiffuseColor = data.SpecularColor = video::SColorf(0, 0, 0, 0);
        break;
    case 1:
        data.Type = video::ELT_POINT;
        data.DiffuseColor = color;
        attenuate();
        break;
    case 2:
        data.Type = video::ELT_SPOT;
        data.DiffuseColor = color;
        attenuate();
        if (parameters)
        {
            data.OuterCone = parameters->OuterCone;
            data.Falloff = parameters->Falloff;
        }
        break;
    case 3:
        data.Type = video::ELT_DIRECTIONAL;
        data.DiffuseColor = color;
        break;
    default:
        break;
    }
    return data;
}

} // namespace collada
} // namespace irr

// The light node.
#include "scene/nodes/CLightSceneNode.h"

#include "IAttributes.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"

namespace irr
{
namespace scene
{
namespace
{
// Maps a colour channel c to 0.7c + 0.3. For example, 0 gives 0.3, 0.5 gives 0.65 and 1 gives 1.0,
// so inputs in [0, 1] stay in [0.3, 1].
f32 specularOf(f32 channel)
{
    return channel * 0.7f + 0.3f;
}
} // namespace

CLightSceneNode::CLightSceneNode(s32 id, const core::vector3df& position, video::SColorf color, f32 radius)
    : ILightSceneNode(id, position)
{
    m_lightData.DiffuseColor = color;
    m_lightData.SpecularColor =
        video::SColorf(specularOf(color.r), specularOf(color.g), specularOf(color.b), specularOf(color.a));
    m_lightData.Radius = radius;
    // Run once at construction so the record starts from the node's transformation, before any
    // parent or scene manager exists.
    doLightRecalc();
}

void CLightSceneNode::doLightRecalc()
{
    const core::matrix4& world = getAbsoluteTransformation();
    m_lightData.Transformation = world;

    // The type is compared as u32 against the light type values; a type matching none of the
    // branches below leaves the box and the culling mode as they were.
    const u32 type = static_cast<u32>(m_lightData.Type);
    if (type == video::ELT_SPOT || type == video::ELT_DIRECTIONAL)
    {
        // Elements 8 to 10 of the world matrix give the light's direction. Normalising keeps its
        // length at 1 when the node is scaled.
        m_lightData.Direction.set(world[8], world[9], world[10]);
        m_lightData.Direction.normalize();
    }
    if (type == video::ELT_POINT || type == video::ELT_SPOT)
    {
        // Half size of the box: the squared radius halved.
        const f32 r = m_lightData.Radius * m_lightData.Radius * 0.5f;
        // For example, Radius 4 gives r = 8 and a box from (-8, -8, -8) to (8, 8, 8) in node
        // space.
        m_box.MinEdge.set(-r, -r, -r);
        m_box.MaxEdge.set(r, r, r);
        setAutomaticCulling(EAC_BOX);
        // Only point and spot lights take a position, read from the node's absolute position.
        m_lightData.Position = getAbsolutePosition();
    }
    else if (type == video::ELT_DIRECTIONAL)
    {
        // A directional light gets an empty box at the origin, and culling is turned off so the
        // node is never culled by its box.
        m_box.reset(0.0f, 0.0f, 0.0f);
        setAutomaticCulling(EAC_OFF);
    }
}

void CLightSceneNode::OnRegisterSceneNode()
{
    // The record is refreshed before the node registers, so the light the driver receives follows
    // the node's current absolute transformation.
    doLightRecalc();
    if (m_isVisible && m_sceneManager)
        m_sceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_LIGHT, nullptr, SCENE_NODE_OWN_LAYER);
    // The base call runs whatever the visibility check above decided.
    ISceneNode::OnRegisterSceneNode();
}

void CLightSceneNode::render(void* /*renderData*/)
{
    // Without a scene manager or driver the light is not added for this frame.
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;

    if (m_debugDataVisible & EDS_BBOX)
    {
        // The debug shapes are drawn in node space. Lighting is off so they show their plain
        // colour.
        driver->setTransform(video::ETS_WORLD, getAbsoluteTransformation());
        video::SMaterial material;
        material.setFlag(video::EMF_LIGHTING, false);
        driver->setMaterial(material);

        const video::SColor colour = m_lightData.DiffuseColor.toSColor();
        switch (static_cast<u32>(m_lightData.Type))
        {
        case video::ELT_POINT:
        case video::ELT_SPOT:
            driver->draw3DBox(m_box, colour);
            break;
        case video::ELT_DIRECTIONAL:
            driver->draw3DLine(core::vector3df(0.0f, 0.0f, 0.0f), m_lightData.Direction * m_lightData.Radius, colour);
            break;
        default:
            break;
        }
    }
    // The light is added on every render call, with or without the debug bit.
    driver->addDynamicLight(m_lightData);
}

void CLightSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    if (!out)
        return;
    out->addColorf("AmbientColor", m_lightData.AmbientColor);
    out->addColorf("DiffuseColor", m_lightData.DiffuseColor);
    out->addColorf("SpecularColor", m_lightData.SpecularColor);
    out->addVector3d("Attenuation", m_lightData.Attenuation);
    out->addFloat("Radius", m_lightData.Radius);
    out->addFloat("OuterCone", m_lightData.OuterCone);
    out->addFloat("InnerCone", m_lightData.InnerCone);
    out->addFloat("Falloff", m_lightData.Falloff);
    out->addBool("CastShadows", m_lightData.CastShadows);
    // The type is written by name, using the light type name list.
    out->addEnum("LightType", static_cast<s32>(m_lightData.Type), video::LightTypeNames);
}

void CLightSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    // The three colours are always read, with no existence check.
    m_lightData.AmbientColor = in->getAttributeAsColorf("AmbientColor");
    m_lightData.DiffuseColor = in->getAttributeAsColorf("DiffuseColor");
    m_lightData.SpecularColor = in->getAttributeAsColorf("SpecularColor");
    if (in->existsAttribute("Attenuation"))
        m_lightData.Attenuation = in->getAttributeAsVector3d("Attenuation");
    if (in->existsAttribute("OuterCone"))
        m_lightData.OuterCone = in->getAttributeAsFloat("OuterCone");
    if (in->existsAttribute("InnerCone"))
        m_lightData.InnerCone = in->getAttributeAsFloat("InnerCone");
    if (in->existsAttribute("Falloff"))
        m_lightData.Falloff = in->getAttributeAsFloat("Falloff");
    // Radius, CastShadows and LightType are also read without an existence check, unlike the
    // optional values above.
    m_lightData.Radius = in->getAttributeAsFloat("Radius");
    m_lightData.CastShadows = in->getAttributeAsBool("CastShadows");
    m_lightData.Type =
        static_cast<video::E_LIGHT_TYPE>(in->getAttributeAsEnumeration("LightType", video::LightTypeNames));
    // The record is not recalculated here. Its transformation, direction and box follow at the
    // next registration.
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CLightSceneNode::clone(ISceneNode* newParent, ISceneManager* newManager)
{
    resolveCloneTarget(newParent, newManager);
    CLightSceneNode* copy =
        new (MemHint(0)) CLightSceneNode(m_id, m_relativeTranslation, m_lightData.DiffuseColor, m_lightData.Radius);
    // The scene manager is set before addChild, so the copy is attached with its manager already
    // in place.
    copy->m_sceneManager = newManager;
    if (newParent)
        newParent->addChild(copy);
    copy->m_lightData = m_lightData;
    // The box is copied as well, because it is only rebuilt at the next recalculation.
    copy->m_box = m_box;
    return completeClone(copy, newParent);
}
} // namespace scene
} // namespace irr

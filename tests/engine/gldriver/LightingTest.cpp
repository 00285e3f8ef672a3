// Fixed-function lighting through the driver: the colours of a lit triangle against the lighting
// formula of OpenGL ES 1.1 worked out here, drawn directly and batched.
#include "GLDriverTestSupport.h"

#include "SLight.h"

#include <algorithm>
#include <cmath>

namespace gldriver_test
{
namespace
{

struct Rgb
{
    f64 r, g, b;
};

Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb operator*(Rgb a, Rgb b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
Rgb operator*(f64 k, Rgb a)
{
    return {k * a.r, k * a.g, k * a.b};
}

Rgb rgb(video::SColor c)
{
    return {c.getRed() / 255.0, c.getGreen() / 255.0, c.getBlue() / 255.0};
}
Rgb rgb(const video::SColorf& c)
{
    return {c.r, c.g, c.b};
}

Rgb clamped(Rgb c)
{
    return {std::min(1.0, std::max(0.0, c.r)), std::min(1.0, std::max(0.0, c.g)), std::min(1.0, std::max(0.0, c.b))};
}

//! The colour of one vertex (eye-space position and unit normal; the view is the identity) under
//! global ambient light and the given lights, with no specular term (shininess 0 sends none).
Rgb litColor(const video::SMaterial& m, const video::SColorf& globalAmbient, const std::vector<video::SLight>& lights,
             const core::vector3df& position, const core::vector3df& normal)
{
    Rgb c = rgb(m.EmissiveColor) + rgb(m.AmbientColor) * rgb(globalAmbient);
    for (const video::SLight& light : lights)
    {
        core::vector3df toLight;
        f64 attenuation = 1.0;
        if (light.Type == video::ELT_DIRECTIONAL)
            toLight = light.Direction;
        else
        {
            toLight = light.Position - position;
            const f64 d = toLight.getLength();
            attenuation = 1.0 / (light.Attenuation.X + light.Attenuation.Y * d + light.Attenuation.Z * d * d);
        }
        toLight.normalize();
        const f64 diffuse = std::max(0.0, f64(normal.dotProduct(toLight)));
        c = c + attenuation * (rgb(m.AmbientColor) * rgb(light.AmbientColor) +
                               diffuse * (rgb(m.DiffuseColor) * rgb(light.DiffuseColor)));
    }
    return clamped(c);
}

class LightingTest : public GLDriverTest
{
protected:
    void SetUp() override
    {
        GLDriverTest::SetUp();
        setPixelCamera();
        material.setFlag(video::EMF_ZBUFFER, false);
        material.setFlag(video::EMF_BACK_FACE_CULLING, false);
        material.setFlag(video::EMF_COLOR_MATERIAL, false);
        material.AmbientColor = video::SColor(255, 90, 60, 200);
        material.setDiffuseColor(video::SColor(255, 230, 180, 40));
        material.EmissiveColor = video::SColor(255, 20, 10, 0);
        ASSERT_FALSE(material.getFlag(video::EMF_COLOR_MATERIAL));
        globalAmbient = video::SColorf(0.2f, 0.1f, 0.3f, 1.f);

        video::SLight sun;
        sun.Type = video::ELT_DIRECTIONAL;
        sun.Direction = core::vector3df(0.6f, 0.f, -0.8f);
        sun.DiffuseColor = video::SColorf(0.7f, 0.6f, 0.5f, 1.f);
        sun.AmbientColor = video::SColorf(0.1f, 0.1f, 0.1f, 1.f);
        video::SLight lamp;
        lamp.Type = video::ELT_POINT;
        lamp.Position = core::vector3df(60.f, -40.f, -120.f);
        lamp.DiffuseColor = video::SColorf(0.5f, 0.9f, 0.4f, 1.f);
        lamp.AmbientColor = video::SColorf(0.f, 0.f, 0.f, 1.f);
        lamp.Attenuation = core::vector3df(0.6f, 0.002f, 0.00001f);
        lights = {sun, lamp};
    }

    //! Lights the scene, then draws the triangle under a quarter turn about y, so that normals go
    //! through the world matrix too: local (0, y, z) lands on (z, y, 0), local normal x on -z.
    ViewPixels drawTriangle(bool batching)
    {
        driver->beginScene();
        driver->setClearColor(video::SColor(255, 0, 0, 0));
        driver->clearBuffers(video::ECBF_COLOR);
        driver->setAmbientLight(globalAmbient);
        driver->deleteAllDynamicLights();
        for (const video::SLight& l : lights)
            driver->addDynamicLight(l);
        driver->setOption(video::EDO_BATCHING, batching);
        driver->setMaterial(material);
        core::matrix4 turn;
        turn.setRotationDegrees(core::vector3df(0.f, 90.f, 0.f));
        driver->setTransform(video::ETS_WORLD, turn);
        scene::SMeshBuffer* triangle = new scene::SMeshBuffer();
        for (const core::vector3df& p : localCorners)
            triangle->Vertices.push_back(
                video::S3DVertex(p, core::vector3df(1.f, 0.f, 0.f), video::SColor(255, 255, 255, 255), {0.f, 0.f}));
        for (u16 i : {0, 1, 2})
            triangle->Indices.push_back(i);
        driver->drawMeshBuffer(triangle);
        triangle->drop();
        driver->endScene();
        return readView();
    }

    video::SMaterial material;
    video::SColorf globalAmbient;
    std::vector<video::SLight> lights;
    const core::vector3df localCorners[3] = {{0.f, -120.f, -120.f}, {0.f, -120.f, 120.f}, {0.f, 120.f, 0.f}};
};

TEST_F(LightingTest, ALitTriangleMatchesTheLightingFormula)
{
    // Gouraud shading: the colour at the centroid is the mean of the vertex colours.
    Rgb expected{0, 0, 0};
    for (const core::vector3df& p : localCorners)
        expected = expected + (1.0 / 3.0) * litColor(material, globalAmbient, lights, core::vector3df(p.Z, p.Y, -p.X),
                                                     core::vector3df(0.f, 0.f, -1.f));
    // The centroid (0, -40) in world space is view pixel (160, 280).
    for (const bool batching : {false, true})
    {
        const video::SColor got = drawTriangle(batching).at(160, 280);
        EXPECT_NEAR(got.getRed(), expected.r * 255, 2.0) << batching;
        EXPECT_NEAR(got.getGreen(), expected.g * 255, 2.0) << batching;
        EXPECT_NEAR(got.getBlue(), expected.b * 255, 2.0) << batching;
    }
}

TEST_F(LightingTest, AVertexNearALampIsBrighterAsTheFormulaSays)
{
    // Near a corner the colour is that corner's own.
    const core::vector3df corner = localCorners[1];
    const Rgb expected = litColor(material, globalAmbient, lights, core::vector3df(corner.Z, corner.Y, -corner.X),
                                  core::vector3df(0.f, 0.f, -1.f));
    // World (120, -120) is view pixel (280, 360); one pixel inwards along both edges.
    const video::SColor got = drawTriangle(false).at(278, 359);
    EXPECT_NEAR(got.getRed(), expected.r * 255, 3.0);
    EXPECT_NEAR(got.getGreen(), expected.g * 255, 3.0);
    EXPECT_NEAR(got.getBlue(), expected.b * 255, 3.0);
}

} // namespace
} // namespace gldriver_test

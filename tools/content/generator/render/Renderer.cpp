/*
 * Draws loaded models off screen with the engine and reads them back as RGBA pictures. The
 * constructor brings up a headless display and the engine device, stops the clock and mounts the
 * models' archive. After that, place loads a model, shoot frames and draws it, and unplace removes
 * it. For a transparent shot, shoot draws twice, over black and over white, and derives alpha from
 * the difference. Engine state lives in CVavorivo's statics, which all these calls share.
 */
#include "Renderer.h"

#include "CVavorivo.h"
#include "ICameraSceneNode.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "ITimer.h"
#include "IVideoDriver.h"
#include "VavorivoDevice.h"
#include "collada/CColladaMeshSceneNode.h"
#include "collada/CSkinnedMeshSceneNode.h"
#include "host/Display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace content
{
namespace render
{
using namespace irr;

namespace
{
// The size of the read-back view. Each picture is cut from its middle, and shoot rejects any
// supersampled size larger than this.
constexpr int kViewWidth = 480, kViewHeight = 320; // the landscape view the game draws
} // namespace

// Each failure releases what was already made, engine before display, before throwing.
Renderer::Renderer(const std::string& archive)
{
    // One rasteriser thread and no shader cache: the same pictures on every run.
    setenv("LP_NUM_THREADS", "0", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    std::string error;
    m_display = host::Display::createHeadless({}, &error);
    if (!m_display)
        throw std::runtime_error("no headless display for the rendered pictures: " + error);
    SVavorivoCreationParameters params;
    params.DriverType = video::EDT_OGLES1;
    params.WindowSize = core::dimension2d<s32>(host::ViewFramebuffer::kWidth, host::ViewFramebuffer::kHeight);
    if (!CVavorivo::Init(params))
    {
        m_display.reset();
        throw std::runtime_error("no engine device for the rendered pictures");
    }
    // No clock: every model is drawn at time 0 of its clips (the boat's rocking, the fish's swim).
    CVavorivo::s_device->getTimer()->setTime(0);
    CVavorivo::s_device->getTimer()->stop();
    // Landscape, as the game draws.
    CVavorivo::s_driver->setOrientation3D(video::EOO_270);
    if (!CVavorivo::s_device->getFileSystem()->addZipFileArchive(archive.c_str()))
    {
        CVavorivo::Release();
        m_display.reset();
        throw std::runtime_error("the rendered pictures' archive does not open: " + archive);
    }
}

Renderer::~Renderer()
{
    CVavorivo::Release();
    m_display.reset();
}

scene::ISceneManager* Renderer::scene() const
{
    return CVavorivo::s_scene;
}

// Throws when the file does not load from the mounted archive. The animate and position update at
// time 0 give world transforms at once, which MeshBox's transformed bounding boxes need before any
// drawing.
scene::ISceneNode* Renderer::place(const std::string& file)
{
    scene::ISceneNode* root = CVavorivo::s_scene->loadColladaScene(file.c_str());
    if (!root)
        throw std::runtime_error("the model does not load for its picture: " + file);
    CVavorivo::s_scene->getRootSceneNode()->addChild(root);
    // The painted textures as they are: their colours carry the shading.
    CVavorivo::SetNodeMaterialFlag(root, video::EMF_LIGHTING, false);
    root->OnAnimate(0);
    root->updateAbsolutePosition(true);
    return root;
}

// Takes the node out of the scene and drops it; the pointer must not be used afterwards.
void Renderer::unplace(scene::ISceneNode* root)
{
    root->remove();
    root->drop();
}

std::vector<uint8_t> Renderer::draw(const Shot& shot, video::SColor clear)
{
    scene::ISceneManager* smgr = CVavorivo::s_scene;
    // The picture is the middle of the view, drawn supersample times larger: the camera's lens
    // widens so that the picture keeps its field of view.
    const float drawnHeight = static_cast<float>(shot.height * shot.supersample);
    // For a species shot, fov 0.25, height 48 and supersample 3 give drawnHeight 144. Then
    // tan(0.125) ≈ 0.126, times 320/144 ≈ 0.279, so the camera gets about 0.545 rad and the middle
    // 144 rows still span 0.25.
    const float fov = 2.f * std::atan(std::tan(shot.fov / 2.f) * kViewHeight / drawnHeight);
    scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, shot.from, shot.to);
    camera->setFOV(fov);
    camera->setNearValue(shot.nearValue);
    camera->setFarValue(shot.farValue);
    smgr->setActiveCamera(camera);
    video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->setClearColor(clear);
    driver->beginScene();
    driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
    if (!shot.underlay.empty())
    {
        // The underlay alone, then the rest over it alone.
        std::vector<scene::ISceneNode*> rest;
        // Only nodes visible now are gathered, so nodes already hidden stay hidden when the rest
        // are shown again.
        for (scene::ISceneNode* node : smgr->getRootSceneNode()->getChildren())
            if (node != camera && node->isVisible() &&
                std::find(shot.underlay.begin(), shot.underlay.end(), node) == shot.underlay.end())
                rest.push_back(node);
        for (scene::ISceneNode* node : rest)
            node->setVisible(false);
        smgr->drawAll();
        // Clearing depth between the passes puts the rest over the underlay wherever they overlap,
        // whatever their depths.
        driver->clearBuffers(video::ECBF_DEPTH);
        for (scene::ISceneNode* node : shot.underlay)
            node->setVisible(false);
        for (scene::ISceneNode* node : rest)
            node->setVisible(true);
        smgr->drawAll();
        for (scene::ISceneNode* node : shot.underlay)
            node->setVisible(true);
    }
    else
        smgr->drawAll();
    driver->endScene();
    camera->remove();

    std::string error;
    host::ViewPicture picture;
    if (!m_display->present(&error) || !m_display->readPicture(picture, host::kOrientationLandscapeRight, &error))
        throw std::runtime_error("a rendered picture cannot be read back: " + error);
    return picture.rgb;
}

RgbaPicture Renderer::shoot(const Shot& shot)
{
    const int s = shot.supersample;
    const int w = shot.width * s, h = shot.height * s;
    // A 120 x 48 picture at supersample 3 needs 360 x 144 and fits; the portrait's 104 x 116 at 2
    // needs 208 x 232.
    if (s < 1 || w > kViewWidth || h > kViewHeight)
        throw std::runtime_error("a rendered picture is larger than the view");
    const int left = (kViewWidth - w) / 2, top = (kViewHeight - h) / 2;
    // Transparent shots are drawn over black and over white; opaque ones are drawn once over their
    // background.
    const std::vector<uint8_t> dark = draw(shot, shot.transparent ? video::SColor(255, 0, 0, 0) : shot.background);
    const std::vector<uint8_t> light =
        shot.transparent ? draw(shot, video::SColor(255, 255, 255, 255)) : std::vector<uint8_t>();

    // Averaged down, with premultiplied alpha: on black the drawn colour is already multiplied by
    // its cover, and white shows through by what it lacks.
    RgbaPicture out;
    out.width = shot.width;
    out.height = shot.height;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
        {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < s; ++dy)
                for (int dx = 0; dx < s; ++dx)
                {
                    const size_t at = (static_cast<size_t>(top + y * s + dy) * kViewWidth + left + x * s + dx) * 3;
                    int through = 0;
                    for (int c = 0; c < 3; ++c)
                    {
                        sum[c] += dark[at + c];
                        if (shot.transparent)
                            through += light[at + c] - dark[at + c];
                    }
                    // The channel average of that difference, clamped to 0..255, becomes coverage:
                    // 0 gives 255, 255 gives 0 and 128 gives 127. Opaque shots always count 255.
                    sum[3] += shot.transparent ? 255 - std::max(0, std::min(255, through / 3)) : 255;
                }
            uint8_t* px = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            const int n = s * s;
            // Adding n / 2 before dividing by n = s * s rounds to nearest; with n 9, a sum of 2000
            // gives 222.
            px[3] = static_cast<uint8_t>((sum[3] + n / 2) / n);
            for (int c = 0; c < 3; ++c)
                px[c] = static_cast<uint8_t>(std::min((sum[c] + n / 2) / n, static_cast<int>(px[3])));
        }
    return out;
}

// Both plain and skinned Collada meshes count, and the result is the union of their world-space
// bounding boxes. A root with neither throws.
void MeshBox(scene::ISceneNode* root, core::vector3df& minEdge, core::vector3df& maxEdge)
{
    core::array<scene::ISceneNode*> meshes;
    root->getSceneNodesFromType(collada::ESNT_COLLADA_MESH, meshes);
    root->getSceneNodesFromType(collada::ESNT_COLLADA_SKIN, meshes);
    if (meshes.size() == 0)
        throw std::runtime_error("a model without meshes cannot be framed");
    core::aabbox3df box = meshes[0]->getTransformedBoundingBox();
    for (u32 i = 1; i < meshes.size(); ++i)
        box.addInternalBox(meshes[i]->getTransformedBoundingBox());
    minEdge = box.MinEdge;
    maxEdge = box.MaxEdge;
}

} // namespace render
} // namespace content

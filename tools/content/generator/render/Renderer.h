// Pictures of generated models and scenes drawn by the engine itself: a headless OpenGL ES 1.1
// display on the software rasteriser, the engine device over a model archive, and shots through a
// fixed camera read back as RGBA pictures. The same archive and camera give the same bytes.
#pragma once

#include "SColor.h"
#include "Vector3d.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host
{
class Display;
}
namespace irr
{
namespace scene
{
class ISceneManager;
class ISceneNode;
} // namespace scene
} // namespace irr

namespace content
{
namespace render
{

//! A picture with premultiplied alpha, RGBA bytes, top row first.
struct RgbaPicture
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

struct Shot
{
    irr::core::vector3df from, to;
    float fov = 0.5f;              //!< vertical field of view of the whole picture, radians
    int width = 480, height = 320; //!< the picture's size (at most the landscape view)
    int supersample = 1;           //!< drawn this many times larger, then averaged down
    bool transparent = false;      //!< what is not drawn stays transparent
    irr::video::SColor background{255, 0, 0, 0};
    float nearValue = 1.f, farValue = 5000.f;
    //! Placed scenes drawn first and alone, as a picture under the rest: the depth is cleared
    //! after them, so that everything else covers them wherever it is drawn (a reflection under
    //! the water, as play draws it before its scene).
    std::vector<irr::scene::ISceneNode*> underlay;
};

class Renderer
{
public:
    //! Opens the headless display and the engine device, and mounts the archive (a zip file) the
    //! scenes load from; throws std::runtime_error when any of that fails.
    explicit Renderer(const std::string& archive);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    irr::scene::ISceneManager* scene() const;

    //! The model's scene added to the scene at its pose of time 0; throws when it does not load.
    irr::scene::ISceneNode* place(const std::string& file);
    //! Removes a placed scene.
    static void unplace(irr::scene::ISceneNode* root);

    //! Draws the scene through the shot's camera. A transparent shot is drawn on black and on
    //! white; where they differ the background shows through.
    RgbaPicture shoot(const Shot& shot);

private:
    //! The landscape view drawn through the camera, cleared to the colour: RGB, top row first.
    std::vector<uint8_t> draw(const Shot& shot, irr::video::SColor clear);

    std::unique_ptr<host::Display> m_display;
};

//! The world box of every mesh under the root (skinned or not).
void MeshBox(irr::scene::ISceneNode* root, irr::core::vector3df& minEdge, irr::core::vector3df& maxEdge);

} // namespace render
} // namespace content

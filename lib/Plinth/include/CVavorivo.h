// The framework's bridge to the 3D engine: makes the engine device once and keeps it, its video
// driver and its scene manager for everyone, and offers the operations the game uses on nodes loaded
// from files.
#pragma once

#include "EMaterialFlags.h"
#include "EMaterialTypes.h"
#include "ETextureFilterType.h"
#include "ISceneNode.h"
#include "Matrix4.h"
#include "Position2d.h"
#include "SIrrCreationParameters.h"
#include "Vector3d.h"

#include <cstddef>

namespace irr
{
class VavorivoDevice;
namespace scene
{
class ICameraSceneNode;
class ISceneManager;
} // namespace scene
namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video
} // namespace irr

class CVavorivo
{
public:
    //! The screen position of points that are not on the screen.
    static const int kOffScreen = -10000;

    //! Makes the engine device and keeps it, its driver and its scene manager. False (and the
    //! statics left null) when the device cannot be made.
    static bool Init(irr::SVavorivoCreationParameters params);

    //! Drops the engine device and clears the statics; the framework's device does this when it is
    //! deleted, after the game.
    static void Release();

    //! The texture, preferring the native compressed one: "rod.png" is looked up as "rod.pvr.btex"
    //! first. Null (logged) when neither file exists.
    static irr::video::ITexture* GetTexture(const char* name);

    // Each of these applies to every material of the node and then, recursively, of its children.
    static void SetNodeMaterialTexture(irr::scene::ISceneNode* node, irr::video::ITexture* texture);
    //! The filter lives in the texture, so every material using the texture is affected.
    static void SetTextureMinFiltering(irr::scene::ISceneNode* node, irr::video::E_TEXTURE_FILTER_TYPE filter);
    static void SetNodeMaterialFlag(irr::scene::ISceneNode* node, irr::video::E_MATERIAL_FLAG flag, bool value);
    static void SetNodeCulling(irr::scene::ISceneNode* node, bool frontFace, bool backFace);
    static void SetNodeMaterialType(irr::scene::ISceneNode* node, irr::video::E_MATERIAL_TYPE type, bool lighting);

    //! Not recursive.
    static void SetSceneNodeOption(irr::scene::ISceneNode* node, irr::scene::E_OPTION_FLAG option, bool value);

    //! Reads one value of the node's property text (name=value entries separated by ";" or line
    //! breaks). An entry whose name equals name wins; otherwise the first entry containing name.
    //! The value is copied into value (valueSize bytes, cut to fit, always terminated). False, with
    //! value untouched, when there is no text, no such entry, or the entry has no "=".
    static bool GetNodeProperty(irr::scene::ISceneNode* node, const char* name, char* value, size_t valueSize);
    template <size_t N> static bool GetNodeProperty(irr::scene::ISceneNode* node, const char* name, char (&value)[N])
    {
        return GetNodeProperty(node, name, value, N);
    }

    //! The screen position of a world position through the active camera; (kOffScreen, kOffScreen)
    //! without a camera or behind it.
    static irr::core::position2d<int> GetPositionInScreen(irr::core::vector3d<float>& position);
    static irr::core::position2d<int> GetPositionInScreen(irr::core::vector3d<float>& position,
                                                          irr::core::CMatrix4<float>& transform,
                                                          irr::core::dimension2d<int>& size);

    //! A cheap visibility test against the side planes (and the far plane when checkFar) of the
    //! camera, or of the active camera when camera is null.
    static bool PointIsInFrustrum(const irr::core::vector3d<float>& position, float radius, bool checkFar,
                                  irr::scene::ICameraSceneNode* camera);

    //! printf-style; to the engine device's logger at information level, or to the console without
    //! one.
    static void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

    static irr::VavorivoDevice* s_device;
    static irr::video::IVideoDriver* s_driver;
    static irr::scene::ISceneManager* s_scene;
};

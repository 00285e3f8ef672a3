/*
 * Holds the device, video driver and scene manager that Init creates and Release drops, with
 * helpers built on them: texture lookup preferring a pvr.btex file, material edits over a node and
 * all its children, lookups in a node's user property text, projection of a 3D point to screen
 * pixels, a frustum test and logging. The helpers test their arguments and these pointers and
 * return a neutral result when they are null.
 */
#include "CVavorivo.h"

#include "ICameraSceneNode.h"
#include "IFileSystem.h"
#include "ILogger.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "SViewFrustum.h"
#include "Vavorivo.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

// Set together by Init and cleared together by Release.
irr::VavorivoDevice* CVavorivo::s_device = nullptr;
irr::video::IVideoDriver* CVavorivo::s_driver = nullptr;
irr::scene::ISceneManager* CVavorivo::s_scene = nullptr;

using irr::scene::ISceneNode;

namespace
{
// Calls apply on every material of the node, then on those of its children, depth first.
template <class F> void forEachMaterial(ISceneNode* node, const F& apply)
{
    if (!node)
        return;
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
        apply(node->getMaterial(i));
    for (ISceneNode* child : node->getChildren())
        forEachMaterial(child, apply);
}

bool isSeparator(char c)
{
    return c == ';' || c == '\n';
}

// The entry whose name is exactly name: it starts the text or follows a separator, and "=" follows
// the name. Null when there is none.
const char* findExactEntry(const char* text, const char* name)
{
    const size_t nameLength = std::strlen(name);
    // For name "ab" in "a=1;ab=2" the first entry fails the compare, the scan moves past the ';',
    // and "ab=2" matches since '=' follows. A mere prefix, "a" against "ab=2", fails on the '='
    // test.
    for (const char* entry = text; *entry;)
    {
        if (std::strncmp(entry, name, nameLength) == 0 && entry[nameLength] == '=')
            return entry;
        while (*entry && !isSeparator(*entry))
            ++entry;
        while (isSeparator(*entry))
            ++entry;
    }
    return nullptr;
}
} // namespace

bool CVavorivo::Init(irr::SVavorivoCreationParameters params)
{
    // The driver and scene are cleared too, so helpers testing them see no device.
    s_device = irr::createDeviceEx(params);
    if (!s_device)
    {
        s_driver = nullptr;
        s_scene = nullptr;
        return false;
    }
    s_driver = s_device->getVideoDriver();
    s_scene = s_device->getSceneManager();
    return true;
}

void CVavorivo::Release()
{
    if (s_device)
        s_device->drop();
    s_device = nullptr;
    s_driver = nullptr;
    s_scene = nullptr;
}

irr::video::ITexture* CVavorivo::GetTexture(const char* name)
{
    if (!name || !s_device || !s_driver)
        return nullptr;

    std::string candidate(name);
    // "hero.png" is tried first as "hero.pvr.btex"; names of three characters or fewer are tried
    // only as given.
    if (candidate.size() > 3)
        candidate.replace(candidate.size() - 3, 3, "pvr.btex");

    irr::io::IFileSystem* fileSystem = s_device->getFileSystem();
    if (fileSystem->existFile(candidate.c_str()))
        return s_driver->getTexture(candidate.c_str());
    if (fileSystem->existFile(name))
        return s_driver->getTexture(name);

    Log("File %s not found!", name);
    return nullptr;
}

void CVavorivo::SetNodeMaterialTexture(ISceneNode* node, irr::video::ITexture* texture)
{
    // The material's setter takes the new reference and drops the old one when they differ.
    forEachMaterial(node, [texture](irr::video::SMaterial& material) { material.setTexture(0, texture); });
}

void CVavorivo::SetTextureMinFiltering(ISceneNode* node, irr::video::E_TEXTURE_FILTER_TYPE filter)
{
    forEachMaterial(node,
                    [filter](irr::video::SMaterial& material)
                    {
                        irr::video::ITexture* texture = material.getTexture(0);
                        if (texture && texture->getMinFilter() != filter)
                            texture->setMinFilter(filter);
                    });
}

void CVavorivo::SetNodeMaterialFlag(ISceneNode* node, irr::video::E_MATERIAL_FLAG flag, bool value)
{
    forEachMaterial(node, [flag, value](irr::video::SMaterial& material) { material.setFlag(flag, value); });
}

void CVavorivo::SetNodeCulling(ISceneNode* node, bool frontFace, bool backFace)
{
    forEachMaterial(node,
                    [frontFace, backFace](irr::video::SMaterial& material)
                    {
                        material.setFlag(irr::video::EMF_FRONT_FACE_CULLING, frontFace);
                        material.setFlag(irr::video::EMF_BACK_FACE_CULLING, backFace);
                    });
}

void CVavorivo::SetNodeMaterialType(ISceneNode* node, irr::video::E_MATERIAL_TYPE type, bool lighting)
{
    forEachMaterial(node,
                    [type, lighting](irr::video::SMaterial& material)
                    {
                        material.setFlag(irr::video::EMF_LIGHTING, lighting);
                        material.setMaterialType(type);
                    });
}

void CVavorivo::SetSceneNodeOption(ISceneNode* node, irr::scene::E_OPTION_FLAG option, bool value)
{
    if (node)
        node->SetOption(option, value);
}

bool CVavorivo::GetNodeProperty(ISceneNode* node, const char* name, char* value, size_t valueSize)
{
    if (!node || !name || !value || valueSize == 0)
        return false;
    const char* text = node->getUserPropertyStr();
    if (!text)
        return false;

    // Without an exact entry the first place name appears anywhere is used, even inside another
    // entry, as "ab" within "cab=3".
    const char* entry = findExactEntry(text, name);
    if (!entry)
        entry = std::strstr(text, name);
    if (!entry)
        return false;

    // The value ends at the first ';' after the entry, only without one at the first newline, else
    // at the end of the text.
    const char* end = std::strchr(entry, ';');
    if (!end)
        end = std::strchr(entry, '\n');
    if (!end)
        end = entry + std::strlen(entry);

    const char* equals = std::strchr(entry, '=');
    // An entry found by substring may have no '=' before its end; that counts as not found.
    if (!equals || equals >= end)
        return false;

    const char* start = equals + 1;
    size_t length = static_cast<size_t>(end - start);
    // The value is cut to fit and always ends in 0: "speed=12" into a 2-byte buffer gives "1".
    if (length > valueSize - 1)
        length = valueSize - 1;
    std::memcpy(value, start, length);
    value[length] = 0;
    return true;
}

irr::core::position2d<int> CVavorivo::GetPositionInScreen(irr::core::vector3d<float>& position)
{
    irr::scene::ICameraSceneNode* camera = s_scene ? s_scene->getActiveCamera() : nullptr;
    if (!camera || !s_driver)
        return irr::core::position2d<int>(kOffScreen, kOffScreen);

    // Projection times view maps a world point straight to clip space; the viewport size then
    // scales it to pixels.
    irr::core::CMatrix4<float> transform = camera->getProjectionMatrix() * camera->getViewMatrix();
    const irr::core::rect<irr::s32>& viewPort = s_driver->getViewPort();
    irr::core::dimension2d<int> size(viewPort.LowerRightCorner.X - viewPort.UpperLeftCorner.X,
                                     viewPort.LowerRightCorner.Y - viewPort.UpperLeftCorner.Y);
    return GetPositionInScreen(position, transform, size);
}

irr::core::position2d<int> CVavorivo::GetPositionInScreen(irr::core::vector3d<float>& position,
                                                          irr::core::CMatrix4<float>& transform,
                                                          irr::core::dimension2d<int>& size)
{
    const float x = position.X, y = position.Y, z = position.Z;
    const irr::core::CMatrix4<float>& m = transform;

    // m[3], m[7], m[11] and m[15] give the clip w. A negative w puts the point behind the camera;
    // a w of 0 is left undivided.
    const float w = x * m[3] + y * m[7] + z * m[11] + m[15];
    if (w < 0.0f)
        return irr::core::position2d<int>(kOffScreen, kOffScreen);
    const float f = w == 0.0f ? 1.0f : 1.0f / w;

    const int halfW = size.Width / 2;
    const int halfH = size.Height / 2;
    // Adding 0.5 before floor rounds to the nearest pixel. On a 480 by 320 viewport, clip x and y
    // of 0.5 give sx 120 and sy 80, so unrotated the point lands at (360, 80): screen y grows
    // downward, hence halfH - sy.
    const int sx = static_cast<int>(std::floor(0.5f + (x * m[0] + y * m[4] + z * m[8] + m[12]) * halfW * f));
    const int sy = static_cast<int>(std::floor(0.5f + (x * m[1] + y * m[5] + z * m[9] + m[13]) * halfH * f));

    const int W = size.Width, H = size.Height;
    // The other orientations swap or mirror these offsets to follow the driver's rotated output.
    switch (s_driver ? s_driver->getOrthoOrientation() : irr::video::EOO_0)
    {
    case irr::video::EOO_90:
        return irr::core::position2d<int>(H - halfH + sy, halfW + sx);
    case irr::video::EOO_180:
        return irr::core::position2d<int>(W - halfW - sx, H - halfH + sy);
    case irr::video::EOO_270:
        return irr::core::position2d<int>(halfH - sy, W - halfW - sx);
    default:
        return irr::core::position2d<int>(halfW + sx, halfH - sy);
    }
}

bool CVavorivo::PointIsInFrustrum(const irr::core::vector3d<float>& position, float radius, bool checkFar,
                                  irr::scene::ICameraSceneNode* camera)
{
    if (!camera && s_scene)
        camera = s_scene->getActiveCamera();
    if (!camera)
        return false;

    const irr::scene::SViewFrustum* frustum = camera->getViewFrustum();
    if (!frustum)
        return false;
    const auto distance = [&](int plane)
    { return frustum->Planes[plane].Normal.dotProduct(position) + frustum->Planes[plane].D; };

    // Only the left and right planes, and the far plane when checkFar is set, are tested; a point
    // passes each while its distance stays below radius. The negated form also fails a NaN
    // distance.
    if (!(distance(irr::scene::SViewFrustum::VF_LEFT_PLANE) < radius) ||
        !(distance(irr::scene::SViewFrustum::VF_RIGHT_PLANE) < radius))
        return false;
    if (!checkFar)
        return true;
    return distance(irr::scene::SViewFrustum::VF_FAR_PLANE) < radius;
}

void CVavorivo::Log(const char* format, ...)
{
    if (!format)
        return;

    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measuring on a copy leaves args unread for the real write, since a va_list can be walked
    // only once.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message;
    if (length > 0)
    {
        message.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&message[0], message.size(), format, args);
        message.resize(static_cast<size_t>(length));
    }
    va_end(args);
    // A negative length is a formatting error and nothing is logged; an empty result still logs an
    // empty line.
    if (length < 0)
        return;

    irr::ILogger* logger = s_device ? s_device->getLogger() : nullptr;
    // Messages go to the device logger at information level, or to stdout when there is no device.
    if (logger)
        logger->log(message.c_str(), irr::ELL_INFORMATION);
    else
        std::printf("%s\n", message.c_str());
}

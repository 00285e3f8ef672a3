// The scene manager's frame: registration into render passes, culling, the pass sorts, drawing pass
// by pass, the scene time and the deletion queue.
#include "scene/CSceneManager.h"

#include "ICameraSceneNode.h"
#include "IMaterialRenderer.h"
#include "IVideoDriver.h"
#include "OsServices.h"
#include "io/CAttributes.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace irr
{
namespace scene
{
namespace
{
//! Registrations and refused registrations since the last drawAll ended, shared by every manager.
struct SFrameStats
{
    u32 Calls;
    u32 Culled;
};
SFrameStats Stats = {0, 0};

//! Driver option: transparent materials may write depth.
const u32 DRIVER_OPTION_ZWRITE_ON_TRANSPARENT = 64;
//! Driver option: draws that cannot be batched keep the pending batch.
const u32 DRIVER_OPTION_KEEP_BATCH = 256;

template <class T> bool pointerLess(const T* a, const T* b)
{
    return std::less<const T*>()(a, b);
}

//! The material's flags word and render state (and, when asked, its diffuse colour) as the bytes of
//! the material record, each word least significant byte first and colours red, green, blue, alpha.
u32 stateBytes(const video::SMaterial& m, bool withDiffuse, u8* out)
{
    // n is both the write index and the returned length: two words (8 bytes), three colours (12)
    // and six reals (24) make 44 bytes, and the diffuse colour brings it to 48, the size of the
    // callers' buffers.
    u32 n = 0;
    auto word = [&](u32 w)
    {
        for (u32 i = 0; i < 4; ++i)
            out[n++] = static_cast<u8>(w >> (8 * i));
    };
    auto real = [&](f32 f)
    {
        u32 w;
        // The float's bit pattern is copied out and written as a word, so two reals compare by
        // their bytes rather than by numeric value.
        std::memcpy(&w, &f, 4);
        word(w);
    };
    auto colour = [&](const video::SColor& c)
    {
        out[n++] = static_cast<u8>(c.getRed());
        out[n++] = static_cast<u8>(c.getGreen());
        out[n++] = static_cast<u8>(c.getBlue());
        out[n++] = static_cast<u8>(c.getAlpha());
    };
    word(m.Flags);
    word(m.ZBuffer);
    colour(m.AmbientColor);
    colour(m.EmissiveColor);
    colour(m.SpecularColor);
    real(m.Shininess);
    real(m.Thickness);
    real(m.MaterialTypeParam);
    real(m.MaterialTypeParam2);
    real(m.MaterialTypeParam3);
    real(m.MaterialTypeParam4);
    if (withDiffuse)
        colour(m.DiffuseColor);
    return n;
}

//! The textures of two materials compared layer by layer by name, then, for textures that share
//! a name, by address; a missing texture first. Names keep the order the same from run to run,
//! where addresses would follow the heap.
int compareTextures(const video::SMaterial& a, const video::SMaterial& b)
{
    // The first pass looks only at names, so the heap addresses decide nothing while any differing
    // layer still has differing names.
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
    {
        const video::ITexture* ta = a.TextureLayer[i].getTexture();
        const video::ITexture* tb = b.TextureLayer[i].getTexture();
        // This also skips a layer where both materials have no texture.
        if (ta == tb)
            continue;
        // A missing texture sorts first: with ta null and tb set, the result is -1.
        if (!ta || !tb)
            return ta ? 1 : -1;
        const int byName = std::strcmp(ta->getName().c_str(), tb->getName().c_str());
        if (byName != 0)
            return byName;
    }
    // This pass is reached only when every differing layer holds textures of equal name, and the
    // address order then breaks the tie.
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
    {
        const video::ITexture* ta = a.TextureLayer[i].getTexture();
        const video::ITexture* tb = b.TextureLayer[i].getTexture();
        if (ta != tb)
            return pointerLess(ta, tb) ? -1 : 1;
    }
    return 0;
}

//! The order of two materials: type and flag part of the sort hash, textures, the state part of
//! the hash, type and basic flags, then the remaining state byte by byte. The hash's texture part
//! is left out: it is made from the textures' addresses.
int compareMaterials(const video::SMaterial& a, const video::SMaterial& b)
{
    // The hash is refreshed before its parts are masked out below, so a material changed since its
    // last hash still compares by its current state.
    a.updateHashValue();
    b.updateHashValue();
    // typePart is the top byte of the hash and statePart its low 12 bits.
    const u32 typePart = 0xFF000000u, statePart = 0x00000FFFu;
    if ((a.HashValue & typePart) != (b.HashValue & typePart))
        return (a.HashValue & typePart) < (b.HashValue & typePart) ? -1 : 1;
    if (const int textures = compareTextures(a, b))
        return textures;
    if ((a.HashValue & statePart) != (b.HashValue & statePart))
        return (a.HashValue & statePart) < (b.HashValue & statePart) ? -1 : 1;

    // The material type is shifted by 4 and or-ed over the low five flag bits; for example, flags
    // 0x03 with type 2 give 0x23.
    const u32 keyA = (a.Flags & 0x1Fu) | (static_cast<u32>(a.MaterialType) << 4);
    const u32 keyB = (b.Flags & 0x1Fu) | (static_cast<u32>(b.MaterialType) << 4);
    if (keyA != keyB)
        return keyA < keyB ? -1 : 1;

    // Only a's flags decide whether the diffuse colour is included, and the same choice is used
    // for both materials, so both byte arrays have the same length for memcmp.
    const bool withDiffuse = (a.Flags & video::EMF_COLOR_MATERIAL) == 0;
    u8 bytesA[48];
    u8 bytesB[48];
    const u32 length = stateBytes(a, withDiffuse, bytesA);
    stateBytes(b, withDiffuse, bytesB);
    // The sign of the first differing byte decides the order, and 0 means that all compared state
    // is equal.
    return std::memcmp(bytesA, bytesB, length);
}

//! Steps after the layer (and, for transparent entries, the distance) of both entry orders; 0
//! leaves the two entries in the order they were registered in.
int compareMaterialEntries(ISceneNode* nodeA, void* dataA, const video::SMaterial* a, ISceneNode* nodeB, void* dataB,
                           const video::SMaterial* b)
{
    // An entry without a material sorts before one with a material, and two entries without
    // materials tie.
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    // Materials that are equal are ordered by their render vertex count, fewest first.
    if (*a == *b)
    {
        const s32 countA = nodeA->getRenderVertexCount(dataA), countB = nodeB->getRenderVertexCount(dataB);
        return countA == countB ? 0 : (countA < countB ? -1 : 1);
    }
    return compareMaterials(*a, *b);
}

//! Whether the two boxes overlap on all three axes; touching counts.
bool boxesOverlap(const core::aabbox3df& a, const core::aabbox3df& b)
{
    // The tests use <= and >=, so boxes that only share a face still overlap.
    return a.MinEdge.X <= b.MaxEdge.X && a.MaxEdge.X >= b.MinEdge.X && a.MinEdge.Y <= b.MaxEdge.Y &&
           a.MaxEdge.Y >= b.MinEdge.Y && a.MinEdge.Z <= b.MaxEdge.Z && a.MaxEdge.Z >= b.MinEdge.Z;
}

//! Whether the box lies wholly outside one of the listed frustum planes.
bool outsideAnyPlane(const core::aabbox3df& box, const SViewFrustum& frustum, const u32* planes, u32 planeCount)
{
    for (u32 i = 0; i < planeCount; ++i)
    {
        const core::plane3df& plane = frustum.Planes[planes[i]];
        // For each axis, the corner takes the box edge with the smaller product against the
        // normal. If even that corner lies on the positive side, the whole box does. For example,
        // with normal (1,0,0), D = -10 and a box whose MinEdge.X is 12, the corner gives 12 - 10 =
        // 2 > 0, so the box is outside.
        const core::vector3df corner(plane.Normal.X >= 0.0f ? box.MinEdge.X : box.MaxEdge.X,
                                     plane.Normal.Y >= 0.0f ? box.MinEdge.Y : box.MaxEdge.Y,
                                     plane.Normal.Z >= 0.0f ? box.MinEdge.Z : box.MaxEdge.Z);
        if (plane.Normal.dotProduct(corner) + plane.D > 0.0f)
            return true;
    }
    return false;
}

const u32 ALL_PLANES[] = {SViewFrustum::VF_FAR_PLANE,   SViewFrustum::VF_NEAR_PLANE,   SViewFrustum::VF_LEFT_PLANE,
                          SViewFrustum::VF_RIGHT_PLANE, SViewFrustum::VF_BOTTOM_PLANE, SViewFrustum::VF_TOP_PLANE};
// The near, top and bottom planes are left out of this list.
const u32 SIDE_AND_FAR_PLANES[] = {SViewFrustum::VF_LEFT_PLANE, SViewFrustum::VF_RIGHT_PLANE,
                                   SViewFrustum::VF_FAR_PLANE};

//! The culling test of a world box; the types without a test never cull.
bool boxCulled(const core::aabbox3df& box, u32 cullingType, const SViewFrustum& frustum)
{
    // Each frustum test first rejects against the frustum's bounding box, a single box comparison,
    // before checking the planes.
    switch (cullingType)
    {
    case EAC_BOX:
        return !boxesOverlap(box, frustum.getBoundingBox());
    case EAC_FRUSTUM_BOX:
        return !boxesOverlap(box, frustum.getBoundingBox()) || outsideAnyPlane(box, frustum, ALL_PLANES, 6);
    case EAC_FRUSTUM_BOX_3:
        return !boxesOverlap(box, frustum.getBoundingBox()) || outsideAnyPlane(box, frustum, SIDE_AND_FAR_PLANES, 3);
    default:
        return false;
    }
}

// Unsorted and distance entries carry no layer, so they report 0 to the rendered-node queries.
s32 entryLayer(const CSceneManager::SUnsortedNodeEntry&)
{
    return 0;
}
s32 entryLayer(const CSceneManager::SDistanceNodeEntry&)
{
    return 0;
}
s32 entryLayer(const CSceneManager::SDefaultNodeEntry& e)
{
    return e.Layer;
}
s32 entryLayer(const CSceneManager::STransparentNodeEntry& e)
{
    return e.Layer;
}
} // namespace

// Higher layers sort first. Order, the registration index, settles full ties, so the result does
// not depend on how stable the sort is.
bool CSceneManager::SDefaultNodeEntry::operator<(const SDefaultNodeEntry& other) const
{
    if (Layer != other.Layer)
        return Layer > other.Layer;
    const int c = compareMaterialEntries(Node, RenderData, Material, other.Node, other.RenderData, other.Material);
    return c != 0 ? c < 0 : Order < other.Order;
}

bool CSceneManager::STransparentNodeEntry::operator<(const STransparentNodeEntry& other) const
{
    if (Layer != other.Layer)
        return Layer > other.Layer;
    // A larger Distance sorts first, so within a layer farther transparent entries draw before
    // nearer ones.
    if (Distance > other.Distance)
        return true;
    if (Distance != other.Distance)
        return false;
    const int c = compareMaterialEntries(Node, RenderData, Material, other.Node, other.RenderData, other.Material);
    return c != 0 ? c < 0 : Order < other.Order;
}

// ---- Registration ----------------------------------------------------------------------------

bool CSceneManager::isTransparentMaterial(const video::SMaterial* material) const
{
    // A null material is never transparent, so it goes to the solid list.
    return material && video::isTransparentMaterial(m_driver, *material);
}

void CSceneManager::addSolidEntry(ISceneNode* node, const video::SMaterial* material, void* renderData, s32 layer)
{
    SDefaultNodeEntry entry;
    entry.Node = node;
    entry.RenderData = renderData;
    entry.Material = material;
    // SCENE_NODE_OWN_LAYER means the node's own rendering layer is used instead of the passed
    // value.
    entry.Layer = layer == SCENE_NODE_OWN_LAYER ? node->getRenderingLayer() : layer;
    // Order is the entry's index at registration, used as the last tie-break of the sort.
    entry.Order = m_solidList.size();
    m_solidList.push_back(entry);
}

void CSceneManager::addTransparentEntry(ISceneNode* node, const video::SMaterial* material, void* renderData,
                                        const core::vector3df* absPos, s32 layer)
{
    STransparentNodeEntry entry;
    entry.Node = node;
    entry.RenderData = renderData;
    entry.Material = material;
    entry.Layer = layer == SCENE_NODE_OWN_LAYER ? node->getRenderingLayer() : layer;
    // When absPos is given, it is used in place of the node's translation.
    const core::vector3df p = absPos ? *absPos : node->getAbsoluteTransformation().getTranslation();
    const core::vector3df d = p - m_cameraWorldPosition;
    // Distance is the squared distance plus the camera offset: a node at (3,4,0) from the camera
    // with offset 0 gets 25.
    entry.Distance = d.dotProduct(d) + node->getCameraOffset();
    entry.Order = m_transparentList.size();
    m_transparentList.push_back(entry);
}

u32 CSceneManager::registerNodeForRendering(ISceneNode* node, const video::SMaterial* material, void* renderData,
                                            E_SCENE_NODE_RENDER_PASS pass, const core::vector3df* absPos, s32 layer)
{
    // Every call is counted, including calls with a null node.
    ++Stats.Calls;
    bool taken = false;
    if (node)
    {
        switch (pass)
        {
        case ESNRP_CAMERA:
        {
            taken = true;
            // A camera node that is already listed is refused, so it is counted as culled and
            // drawn only once.
            for (u32 i = 0; i < m_cameraList.size(); ++i)
                if (m_cameraList[i].Node == node)
                    taken = false;
            if (taken)
                m_cameraList.push_back(SUnsortedNodeEntry{node, renderData});
            break;
        }
        case ESNRP_LIGHT:
        {
            const core::vector3df d = node->getAbsoluteTransformation().getTranslation() - m_cameraWorldPosition;
            const core::aabbox3df& box = node->getBoundingBox();
            const core::vector3df extent = box.MaxEdge - box.MinEdge;
            const f32 distanceSq = d.dotProduct(d);
            const f32 extentSq = extent.dotProduct(extent);
            SDistanceNodeEntry entry;
            entry.Node = node;
            entry.RenderData = renderData;
            // The squared distance is reduced by half the squared box diagonal. For example, a
            // light 10 units away with extent (2,2,1) gives 100 - 0.5 * 9 = 95.5. Lights and sky
            // boxes are never culled here.
            entry.Distance = static_cast<f64>(distanceSq) - 0.5 * static_cast<f64>(extentSq);
            m_lightList.push_back(entry);
            taken = true;
            break;
        }
        case ESNRP_SKY_BOX:
            m_skyBoxList.push_back(SUnsortedNodeEntry{node, renderData});
            taken = true;
            break;
        case ESNRP_AUTOMATIC:
            // A culled node breaks out with taken still false, so the call returns 0.
            if (isCulled(node))
                break;
            // The material decides the list unless m_transparentPassAsSolid sends everything to
            // the solid list.
            if (!m_transparentPassAsSolid && isTransparentMaterial(material))
                addTransparentEntry(node, material, renderData, absPos, layer);
            else
                addSolidEntry(node, material, renderData, layer);
            taken = true;
            break;
        case ESNRP_SOLID:
            if (isCulled(node))
                break;
            addSolidEntry(node, material, renderData, layer);
            taken = true;
            break;
        case ESNRP_SHADOW:
            if (isCulled(node))
                break;
            m_shadowList.push_back(SUnsortedNodeEntry{node, renderData});
            taken = true;
            break;
        case ESNRP_TRANSPARENT:
            if (isCulled(node))
                break;
            // The transparent pass does not check the material; only m_transparentPassAsSolid
            // redirects the entry.
            if (m_transparentPassAsSolid)
                addSolidEntry(node, material, renderData, layer);
            else
                addTransparentEntry(node, material, renderData, absPos, layer);
            taken = true;
            break;
        default:
            break;
        }
    }
    if (!taken)
        ++Stats.Culled;
    // The return is 1 when the entry was listed and 0 otherwise.
    return taken ? 1u : 0u;
}

// ---- Culling ---------------------------------------------------------------------------------

bool CSceneManager::isCulled(const ISceneNode* node)
{
    // Without an active camera, or with culling disabled, nothing is culled.
    if (!node || !m_cullingEnabled || !m_activeCamera)
        return false;
    const u32 cullingType = node->getAutomaticCulling();
    // Any other culling type is never culled by this check.
    if (cullingType != EAC_BOX && cullingType != EAC_FRUSTUM_BOX && cullingType != EAC_FRUSTUM_BOX_3)
        return false;
    const SViewFrustum* frustum = m_activeCamera->getViewFrustum();
    if (!frustum)
        return false;
    // The transformed bounding box, in world space, is tested against the frustum.
    return boxCulled(node->getTransformedBoundingBox(), cullingType, *frustum);
}

bool CSceneManager::isCulled(const core::aabbox3df& box, E_CULLING_TYPE cullingType)
{
    // This overload accepts only EAC_BOX and EAC_FRUSTUM_BOX and does not consult
    // m_cullingEnabled.
    if (!m_activeCamera || (cullingType != EAC_BOX && cullingType != EAC_FRUSTUM_BOX))
        return false;
    const SViewFrustum* frustum = m_activeCamera->getViewFrustum();
    return frustum && boxCulled(box, cullingType, *frustum);
}

// ---- Drawing ---------------------------------------------------------------------------------

template <class Entry> void CSceneManager::drawList(core::array<Entry>& list, E_SCENE_NODE_RENDER_PASS pass)
{
    // The pass is set before any render call so nodes can read which pass is drawing them.
    m_currentRenderPass = pass;
    // count is read before the sentinel is pushed. Entries that nodes register into this list
    // while it draws are not drawn and are discarded by set_used(0).
    const u32 count = list.size();
    // A zeroed entry after the last one: the next entry of the last drawn.
    list.push_back(Entry());
    // Before the first draw, current takes the previous next value, and next is the first entry,
    // or the zeroed sentinel when the list is empty.
    m_currentRendered = m_nextRendered;
    m_nextRendered = SRenderedEntry{list[0].Node, list[0].RenderData, entryLayer(list[0])};
    for (u32 i = 0; i < count; ++i)
    {
        // A node may register further entries while it draws, which can move the list's storage.
        ISceneNode* node = list[i].Node;
        void* renderData = list[i].RenderData;
        m_currentRendered = SRenderedEntry{node, renderData, entryLayer(list[i])};
        // For the last entry, i + 1 is the sentinel, so the next node reads as null.
        m_nextRendered = SRenderedEntry{list[i + 1].Node, list[i + 1].RenderData, entryLayer(list[i + 1])};
        node->render(renderData);
    }
    m_nextRendered = SRenderedEntry();
    // The list is emptied, sentinel included, ready for the next frame's registrations.
    list.set_used(0);
}

void CSceneManager::drawAll(ISceneNode* start)
{
    video::IVideoDriver* driver = getVideoDriver();
    if (!driver)
        return;

    // The "drawn" attribute starts each frame at 0.
    m_parameters->setAttribute("drawn", 0);
    driver->setOption(DRIVER_OPTION_ZWRITE_ON_TRANSPARENT,
                      m_parameters->getAttributeAsBool("Allow_ZWrite_On_Transparent"));

    // Transparent and light distances are measured from the origin when no camera is active.
    // Otherwise the camera registers first, so its absolute position is read after its own update.
    m_cameraWorldPosition.set(0, 0, 0);
    if (m_activeCamera)
    {
        m_activeCamera->OnRegisterSceneNode();
        m_cameraWorldPosition = m_activeCamera->getAbsolutePosition();
    }

    (start ? start : this)->OnRegisterSceneNode();

    // Cameras draw before the lights and all geometry.
    drawList(m_cameraList, ESNRP_CAMERA);

    driver->deleteAllDynamicLights();
    driver->setAmbientLight(m_ambientLight);

    // The list is sorted first, so truncation keeps the first maxLights entries in sort order, up
    // to the driver's limit.
    m_lightList.sort();
    const u32 maxLights = driver->getMaximalDynamicLightAmount();
    if (m_lightList.size() > maxLights)
        m_lightList.set_used(maxLights);
    drawList(m_lightList, ESNRP_LIGHT);

    drawList(m_skyBoxList, ESNRP_SKY_BOX);

    // Batch keeping is switched on for the solid pass only and switched off again before the
    // shadows.
    driver->setOption(DRIVER_OPTION_KEEP_BATCH, true);
    m_solidList.sort();
    drawList(m_solidList, ESNRP_SOLID);
    driver->setOption(DRIVER_OPTION_KEEP_BATCH, false);

    // The emptiness check must come before drawList, which empties the list.
    const bool hadShadows = !m_shadowList.empty();
    drawList(m_shadowList, ESNRP_SHADOW);
    if (hadShadows)
        driver->drawStencilShadow(true, m_shadowColor, m_shadowColor, m_shadowColor, m_shadowColor);

    m_transparentList.sort();
    drawList(m_transparentList, ESNRP_TRANSPARENT);

    // Queued nodes are removed only after every pass has drawn, when no list still points at them.
    clearDeletionList();

    m_currentRenderPass = ESNRP_NONE;

    // The counts cover every registration since the previous drawAll ended, including
    // registrations made outside drawAll, and they are reset after publishing.
    m_parameters->setAttribute("calls", static_cast<s32>(Stats.Calls));
    m_parameters->setAttribute("culled", static_cast<s32>(Stats.Culled));
    Stats.Calls = 0;
    Stats.Culled = 0;
}

ISceneNode* CSceneManager::getCurrentRenderedNode(void** renderData, s32* layer) const
{
    // Both out parameters are optional. The values are meaningful during drawList; after a frame,
    // next is cleared while current keeps the last drawn entry.
    if (renderData)
        *renderData = m_currentRendered.RenderData;
    if (layer)
        *layer = m_currentRendered.Layer;
    return m_currentRendered.Node;
}

ISceneNode* CSceneManager::getNextRenderedNode(void** renderData, s32* layer) const
{
    if (renderData)
        *renderData = m_nextRendered.RenderData;
    if (layer)
        *layer = m_nextRendered.Layer;
    return m_nextRendered.Node;
}

// The previous pass is returned so a caller can restore it afterwards.
E_SCENE_NODE_RENDER_PASS CSceneManager::setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass)
{
    const E_SCENE_NODE_RENDER_PASS previous = m_currentRenderPass;
    m_currentRenderPass = pass;
    return previous;
}

// ---- Time, camera, events and deletion -------------------------------------------------------

void CSceneManager::update(f32 timeMs, bool updateTime)
{
    // SCENE_MANAGER_ENGINE_TIME reads the engine timer as an absolute time; any other value
    // advances the scene time by timeMs.
    if (timeMs == SCENE_MANAGER_ENGINE_TIME)
        m_time = static_cast<f64>(os::Timer::getTime());
    else
        m_time += timeMs;

    // The nodes' clock is 32-bit milliseconds: it wraps, as the engine timer's does.
    const f64 wrapped = m_time >= 0.0 ? std::fmod(m_time, 4294967296.0) : 0.0;
    const u32 now = static_cast<u32>(wrapped);
    // updateTime chooses OnUpdateTime; otherwise the nodes are animated with OnAnimate.
    if (updateTime)
        OnUpdateTime(now);
    else
        OnAnimate(now);
}

void CSceneManager::setActiveCamera(ICameraSceneNode* camera)
{
    // The new camera is grabbed before the old one is dropped, so setting the current camera again
    // does not release it.
    if (camera)
        camera->grab();
    if (m_activeCamera)
        m_activeCamera->drop();
    m_activeCamera = camera;
}

bool CSceneManager::postEventFromUser(const SEvent& event)
{
    // Only the active camera receives user events; without one, every event is unhandled.
    return m_activeCamera ? m_activeCamera->OnEvent(event) : false;
}

void CSceneManager::addToDeletionQueue(ISceneNode* node)
{
    if (!node)
        return;
    // The grab keeps the node alive until clearDeletionList drops it.
    node->grab();
    m_deletionList.push_back(node);
}

void CSceneManager::clearDeletionList()
{
    if (m_deletionList.empty())
        return;
    // Taken out first: removing a node may queue further nodes.
    core::array<ISceneNode*> queued;
    // After the swap, nodes queued by a remove call land in the emptied m_deletionList and wait
    // for the next clear.
    queued.swap(m_deletionList);
    for (u32 i = 0; i < queued.size(); ++i)
    {
        // The node is removed first, then the queue's own reference is released.
        queued[i]->remove();
        queued[i]->drop();
    }
}
} // namespace scene
} // namespace irr

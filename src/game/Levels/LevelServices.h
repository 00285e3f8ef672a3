// What the level's source files share: the node types they sort by and the device features they ask
// for.
#pragma once

#include "CoreArray.h"
#include "ESceneNodeTypes.h"

#include "AABBox3d.h"

namespace irr
{
namespace scene
{
class ISceneNode;
struct SViewFrustum;
} // namespace scene
} // namespace irr

namespace level
{

const irr::scene::ESCENE_NODE_TYPE kMeshNode = irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 'm'));
const irr::scene::ESCENE_NODE_TYPE kSkinnedMeshNode =
    irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 's'));
const irr::scene::ESCENE_NODE_TYPE kCameraNode = irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 'c'));

//! Device features the level asks for.
enum Feature
{
    kFeatureReflection = 0,
    kFeatureRenderTargetReflection = 1,
    kFeatureAdditive = 3
};

//! Whether the device offers the feature; false without a device.
bool IsFeatureAvailable(int feature);

//! Binds the view's framebuffer and colour renderbuffer (object name 1) again after a render target
//! was made or drawn into; nothing on a driver other than OpenGL ES 1.
void RebindViewBuffers();

//! The id of the angler's own model among the reflected nodes: its visibility is its own.
const int kAnglerModelId = 999;

//! Whether the box meets the frustum's bounding box and lies wholly outside none of its planes.
bool InView(const irr::scene::SViewFrustum& frustum, const irr::core::aabbox3df& box);

//! Whether the play state's view is below the water; false outside play.
bool IsUnderWater();

//! The first node of the type in the subtree (the node included, depth first), or null.
irr::scene::ISceneNode* FirstNodeOfType(irr::scene::ISceneNode* root, irr::scene::ESCENE_NODE_TYPE type);

//! Sets the alpha of every vertex colour of the mesh node's first mesh buffer; false when the
//! node has no mesh buffer or the buffer no 8-bit colours.
bool SetVertexAlpha(irr::scene::ISceneNode* node, irr::u8 alpha);

//! The first child of the node, or null.
irr::scene::ISceneNode* FirstChild(irr::scene::ISceneNode* node);

//! Takes the first listing of the node and of each node of its subtree out of the list (the
//! following entries move down); nodes that are not listed are passed over. Null does nothing.
void RemoveListedSubtree(irr::core::array<irr::scene::ISceneNode*>& list, irr::scene::ISceneNode* node);

//! The durations of an animation of `frames` frames from a comma-separated text: a short list is
//! read again from its start, a long one is cut, an empty field gives 0. A negative count reads
//! none and a count above 1000 is cut to 1000 (each logged with the object's name).
irr::core::array<unsigned int> ReadFrameDurations(const char* text, int frames, const char* name);

} // namespace level

/*
 * Maps an animation's first channel type to a row holding a track constructor, a getter for the
 * shared stateless kind, and the key layout. getAnimationKind turns the kind into a small index
 * (fixed kinds, then one per colour type) and getAnimationTrackEx turns it back; constructAnimator
 * fills the factory's animator from the root's and animated images' animations. The other
 * functions reach concrete classes through dynamic_cast and ignore any other class.
 */
#include "collada/ColladaRegistry.h"

#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/CColladaDatabase.h"
#include "collada/CColladaFactory.h"
#include "collada/CCameraSceneNode.h"
#include "collada/CColladaMeshSceneNode.h"
#include "collada/CColladaSkinnedMesh.h"
#include "collada/CParticleSystemSceneNode.h"
#include "collada/CResFile.h"
#include "collada/animation/CEventsManager.h"
#include "collada/animation/CSceneNodeAnimator.h"
#include "collada/animation/CColorTracks.h"
#include "collada/animation/CImageFileList.h"
#include "collada/animation/CLightColorTrack.h"
#include "collada/animation/CMaterialTracks.h"
#include "collada/animation/CPositionTrack.h"
#include "collada/animation/CQuaternionTrack.h"
#include "collada/animation/CScalarTrack.h"
#include "collada/animation/CVisibilityTrack.h"

#include <vector>

namespace irr
{
namespace collada
{
namespace registry
{

namespace
{
using namespace animation_track;

// Function pointers let one table row name a track class and a kind singleton without
// instantiating either.
typedef CAnimationTrack* (*TrackMaker)(const SAnimationKeys&);
typedef IAnimationTrackEx* (*KindGetter)();

template <class Track> CAnimationTrack* make(const SAnimationKeys& keys)
{
    return new Track(keys);
}

// Returns the singleton's address, so two calls for the same kind compare equal, which
// getAnimationKind relies on.
template <class Ex> IAnimationTrackEx* instance()
{
    return &Ex::getInstance();
}

// Key layouts: element size, elements per key, default value bytes, all channels.
const SKeyLayout Floats3 = {4, 3, 0, false};
const SKeyLayout Floats1 = {4, 1, 0, false};
const SKeyLayout Floats4 = {4, 4, 0, false};
const SKeyLayout Bytes3 = {1, 3, 0, false};
// Colour keys: a whole colour is four one-byte elements per key, a single channel one byte per
// key; both carry four default bytes.
const SKeyLayout ColorWhole = {1, 4, 4, false};
const SKeyLayout ColorChannel = {1, 1, 4, false};
const SKeyLayout TextureTransform = {4, 1, 20, true};
const SKeyLayout Words = {4, 1, 0, false};

//! One row of the table: the track a channel type makes, its shared kind and its keys.
struct KindRow
{
    // Null only in the default row for unknown types.
    TrackMaker Track;
    // Null for types 11 to 13, 15 and unknown types; those animations get kind 0.
    KindGetter Kind;
    const SKeyLayout* Layout;
};

// Every colour row shares the common colour track, specialised by the material attribute A and the
// key reader K.
template <class A, class K> KindRow colour(const SKeyLayout& layout)
{
    typedef TColorKindEx<A, K> Ex;
    return {&make<CColorCommonVirtual<Ex>>, &instance<Ex>, &layout};
}

// part is the offset inside a five-type block: 0 whole colour, 1 to 3 red, green, blue, anything
// else alpha. Example: type 49 is part 2 of the ambient block, so green ambient.
template <class A> KindRow colourRow(s32 part)
{
    switch (part)
    {
    case 0:
        return colour<A, CColorGetKeyBaseValueEx>(ColorWhole);
    case 1:
        return colour<A, CColorComponentGetKeyBaseValueEx<CColorRedSetComponent>>(ColorChannel);
    case 2:
        return colour<A, CColorComponentGetKeyBaseValueEx<CColorGreenSetComponent>>(ColorChannel);
    case 3:
        return colour<A, CColorComponentGetKeyBaseValueEx<CColorBlueSetComponent>>(ColorChannel);
    default:
        return colour<A, CColorComponentGetKeyBaseValueEx<CColorAlphaSetComponent>>(ColorChannel);
    }
}

//! The row of a channel type; a row without a track for types that have none.
KindRow rowOf(s32 type)
{
    // Ranges are tested before the switch; 33 and 39 are cut out here so they reach the vector
    // case below.
    if ((type >= 28 && type <= 46 && type != 33 && type != 39))
        return {&make<CFloat>, &instance<CFloatEx>, &Floats1};
    if (type >= 47 && type <= 51)
        return colourRow<CColorMaterialAmbientApplyValueEx>(type - 47);
    if (type >= 52 && type <= 56)
        return colourRow<CColorMaterialSpecularApplyValueEx>(type - 52);
    if (type >= 57 && type <= 61)
        return colourRow<CColorMaterialEmissiveApplyValueEx>(type - 57);
    if (type >= 21 && type <= 25)
        return colourRow<CColorMaterialDiffuseApplyValueEx>(type - 21);
    if (type >= 257 && type <= 261)
        return {&make<CTextureTransform>, &instance<CTextureTransformEx>, &TextureTransform};
    switch (type)
    {
    case 1:
        return {&make<CPosition>, &instance<CPositionEx>, &Floats3};
    case 2:
        return {&make<CPositionX>, &instance<CPositionXEx>, &Floats1};
    case 3:
        return {&make<CPositionY>, &instance<CPositionYEx>, &Floats1};
    case 4:
        return {&make<CPositionZ>, &instance<CPositionZEx>, &Floats1};
    case 5:
        return {&make<CQuaternion>, &instance<CQuaternionEx>, &Floats4};
    case 9:
        return {&make<CQuaternionAngle>, &instance<CQuaternionAngleEx>, &Floats1};
    case 10:
        // Scales: a whole-vector position track, and the generic vector kind.
        return {&make<CPosition>, &instance<CVector3dEx>, &Floats3};
    case 11:
        // Types 11 to 13 reuse the position component tracks but have no shared kind, so
        // getAnimationKind gives 0 while constructAnimationTrack still builds a track.
        return {&make<CPositionX>, nullptr, &Floats1};
    case 12:
        return {&make<CPositionY>, nullptr, &Floats1};
    case 13:
        return {&make<CPositionZ>, nullptr, &Floats1};
    case 14:
        return {&make<CWeight>, &instance<CWeightEx>, &Floats1};
    case 15:
        return {&make<CImageFileList>, nullptr, &Words};
    case 16:
        return {&make<CLightColor>, &instance<CLightColorEx>, &Bytes3};
    case 20:
        return {&make<CVisibility>, &instance<CVisibilityEx>, &Floats1};
    case 26:
        return {&make<CTransparency>, &instance<CTransparencyEx>, &Floats1};
    case 33:
    case 39:
        return {&make<CVector3d>, &instance<CVector3dEx>, &Floats3};
    default:
        return {nullptr, nullptr, nullptr};
    }
}

//! The channel type of the animation's first channel, or 0 when it has none.
s32 channelType(const res::File& image, const SAnimation& animation)
{
    // Only the first channel decides; an animation with no channels gives type 0, which rowOf maps
    // to the empty row.
    const res::Span<SChannel> channels = image.items(animation.Channels);
    return channels.empty() ? 0 : channels[0].Type;
}

// The shared kinds by index; index 0 is none. The index is what a loaded animation record keeps.
const KindGetter Kinds[] = {
    nullptr,
    &instance<CPositionEx>,
    &instance<CPositionXEx>,
    &instance<CPositionYEx>,
    &instance<CPositionZEx>,
    &instance<CQuaternionEx>,
    &instance<CQuaternionAngleEx>,
    &instance<CVector3dEx>,
    &instance<CWeightEx>,
    &instance<CLightColorEx>,
    &instance<CVisibilityEx>,
    &instance<CTransparencyEx>,
    &instance<CFloatEx>,
    &instance<CTextureTransformEx>,
};
// 14 entries with the unused 0, so fixed kinds are 1 to 13 and the 20 colour kinds are 14 to 33.
const u32 FixedKinds = sizeof(Kinds) / sizeof(Kinds[0]);
// The colour kinds follow: channel types 21-25, 47-51, 52-56, 57-61 in that order.
const s32 ColourTypes[] = {21, 22, 23, 24, 25, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61};
const u32 ColourKinds = sizeof(ColourTypes) / sizeof(ColourTypes[0]);
} // namespace

IAnimationTrackEx* getAnimationTrackEx(u32 kind)
{
    if (kind == 0)
        return nullptr;
    if (kind < FixedKinds)
        return Kinds[kind]();
    // Example: kind 20 is colour entry 6, type 48, whose row gives the red ambient kind; kind 34
    // is past the table and gives null.
    if (kind - FixedKinds < ColourKinds)
        return rowOf(ColourTypes[kind - FixedKinds]).Kind();
    return nullptr;
}

bool resolveAnimationKeys(const res::File& image, const SAnimation& animation, SAnimationKeys& keys)
{
    const KindRow row = rowOf(channelType(image, animation));
    return row.Layout && keys.resolve(image, animation, *row.Layout);
}

u32 getAnimationKind(const res::File& image, const SAnimation& animation)
{
    const s32 type = channelType(image, animation);
    const KindRow row = rowOf(type);
    SAnimationKeys keys;
    // A type without a shared kind gives 0 even when it has a track, and so do keys that fail to
    // resolve.
    if (!row.Kind || !keys.resolve(image, animation, *row.Layout))
        return 0;
    // Colour kinds are tested first: their singletons are not in Kinds, so the lookup below would
    // miss them.
    for (u32 i = 0; i < ColourKinds; ++i)
        if (ColourTypes[i] == type)
            return FixedKinds + i;
    const IAnimationTrackEx* kind = row.Kind();
    // Matches the singleton's address against each fixed entry. Example: type 14 finds the weight
    // kind at index 8; types 10, 33 and 39 all find the vector kind at 7.
    for (u32 i = 1; i < FixedKinds; ++i)
        if (Kinds[i]() == kind)
            return i;
    return 0;
}

CAnimationTrack* constructAnimationTrack(const res::File& image, const SAnimation& animation)
{
    const KindRow row = rowOf(channelType(image, animation));
    SAnimationKeys keys;
    // Track is null only in the empty row, whose layout is null too, so the layout is never
    // dereferenced for an unknown type.
    if (!row.Track || !keys.resolve(image, animation, *row.Layout))
        return nullptr;
    return row.Track(keys);
}

namespace
{
//! Adds the animation's track, when its channel type has one.
void addTrack(CSceneNodeAnimator& animator, const res::File& image, const SAnimation& animation)
{
    if (CAnimationTrack* track = constructAnimationTrack(image, animation))
    {
        animator.addAnimationTrack(track);
        // Drops the reference constructAnimationTrack made, leaving the track to the animator.
        track->drop();
    }
}
} // namespace

// The root's animations first, then those of its animated images: later tracks on the same
// target win, so the order is kept.
scene::ISceneNodeAnimator* constructAnimator(const CColladaDatabase& database)
{
    SCollada* root = database.getRoot();
    if (!root)
        return nullptr;
    const res::File& image = database.getResFile()->getFile();
    std::vector<const SAnimation*> imageAnimations;
    // Only images with IsAnimated equal to 1 and a sequence record contribute; their animations go
    // in after the root's.
    for (const SImage& record : image.items(root->Images))
        if (record.IsAnimated == 1)
            if (const SImageAnimation* sequence = image.get(record.Sequence))
                imageAnimations.push_back(&sequence->Animation);
    const STriggeredEventTable* events = image.get(root->TriggeredEvents);
    // With no root animations, no image animations and no event table there is nothing to animate,
    // so no animator is made.
    if (image.items(root->Animations).empty() && imageAnimations.empty() && !events)
        return nullptr;

    scene::ISceneNodeAnimator* made = database.getFactory()->createAnimator(database, &root->AnimationClips);
    CSceneNodeAnimator* animator = dynamic_cast<CSceneNodeAnimator*>(made);
    // A factory animator of another class is returned as made, with no tracks or events added.
    if (!animator)
        return made;
    for (const SAnimation& animation : image.items(root->Animations))
        addTrack(*animator, image, animation);
    // The events manager takes the animator's callback and user data as they are now; without an
    // event table the manager is set to null.
    animator->setEventsManager(
        events ? new CEventsManager(image, *events, animator->getEventsCallback(), animator->getEventsUserData())
               : nullptr);
    for (const SAnimation* animation : imageAnimations)
        addTrack(*animator, image, *animation);
    return animator;
}

void attachSkinnedMesh(scene::IColladaMesh* mesh, scene::ISceneNode* sceneRoot)
{
    if (auto* skinned = dynamic_cast<scene::CColladaSkinnedMesh*>(mesh))
        skinned->attach(sceneRoot);
}

void attachCameraTarget(scene::ISceneNode* camera, scene::ISceneNode* sceneRoot)
{
    auto* node = dynamic_cast<CCameraSceneNode*>(camera);
    if (!node || !sceneRoot || !node->getDatabase().getResFile())
        return;
    // The target string lives in the resource file; its first character is skipped before the UID
    // lookup, so a target "xroot" looks up "root".
    const c8* target = node->getDatabase().getResFile()->getFile().get(node->getRecord().Target);
    if (target && *target)
        node->setTargetNode(sceneRoot->getSceneNodeFromUID(target + 1));
}

void attachParticleSystem(scene::ISceneNode* system, scene::ISceneNode* sceneRoot)
{
    if (auto* particles = dynamic_cast<CParticleSystemSceneNode*>(system))
        particles->attach(sceneRoot);
}

void prepareMeshNode(scene::ISceneNode* node)
{
    if (auto* meshNode = dynamic_cast<scene::CColladaMeshSceneNode*>(node))
        meshNode->prepareMaterial();
}

void prepareParticleSystem(scene::ISceneNode* system)
{
    if (auto* particles = dynamic_cast<CParticleSystemSceneNode*>(system))
        particles->prepareMaterial();
}

void bindParticleMaterial(scene::ISceneNode* system, SMaterial* material)
{
    if (auto* particles = dynamic_cast<CParticleSystemSceneNode*>(system))
        particles->bindMaterial(material);
}

} // namespace registry
} // namespace collada
} // namespace irr

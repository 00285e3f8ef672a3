// The records of a binary scene image, laid out as the file stores them. Pointer words are offsets
// resolved through the image (res::File). Words marked "index in the file" hold an array index when
// the file is written and the target's offset once the file has been processed after loading.
#pragma once

#include "ResPointer.h"

#include <cstddef>

namespace irr
{
namespace collada
{

struct SAnimation;
struct SEffect;
struct SGeometry;
struct SImage;
struct SNode;
struct STriggeredEventTable;
struct SBillboard;

//! Key times or key values of an animation; image sequences keep frame names and texture words.
struct SSource
{
    u32 Unused0;
    res::vector<u32> Elements;
};

struct SSampler
{
    u32 Interpolation;
    //! Indices in the file into the animation's sources, -1 for none.
    res::Ptr<SSource> Input;
    res::Ptr<SSource> Output;
    res::Ptr<SSource> InTangent;
    res::Ptr<SSource> OutTangent;
};

struct SChannel
{
    u32 Unused0;
    res::String BindURI;
    s32 Type;
    u8 TargetIndex;
    u8 Unused13[3];
};

struct SAnimation
{
    u32 Unused0;
    res::vector<SSource> Sources;
    res::vector<SSampler> Samplers;
    res::vector<SChannel> Channels;
    //! Index of the stateless track kind of the channel type, 0 for none; set after loading.
    u32 Kind;
    res::Ptr<u8> DefaultValue;
};

//! Named events at times: the event lists run parallel to the ascending times.
struct STriggeredEventTable
{
    u32 Unused0;
    res::vector<s32> Times;
    u32 Unused12;
    res::Ptr<res::vector<res::String>> Events;
};

struct SAnimationClip
{
    res::String Name;
    s32 Start;
    s32 End;
};

struct SLibraryAnimationClips
{
    res::vector<SAnimationClip> Clips;
};

//! Texture of an image: for a still image the texture word (0 none, else index + 1 into the
//! resource file's texture table, filled after loading); for an animated one the sequence data.
struct SImageAnimation
{
    u32 Unused0;
    SAnimation Animation;
};

struct SImage
{
    res::String Id;
    u32 Unused4;
    res::String FileName;
    u32 IsAnimated;
    union
    {
        u32 Texture;
        res::Ptr<SImageAnimation> Sequence;
    };
};

//! Surface of an effect: an image index in the file.
typedef res::Ptr<SImage> SEffectSurface;
//! Sampler of an effect: an index into the effect's surfaces in the file.
typedef res::Ptr<SEffectSurface> SEffectSampler;

struct STextureEntry
{
    //! Index in the file into the effect's samplers.
    res::Ptr<SEffectSampler> Sampler;
    u32 Unused4;
    f32 OffsetU;
    f32 OffsetV;
    f32 Rotation;
    f32 ScaleU;
    f32 ScaleV;
};

//! A colour or, with kind 1, a texture list.
struct SEffectSlot
{
    u8 Kind;
    u8 Unused1[3];
    res::Ptr<u8> Value;
};

struct SEffect
{
    res::String Id;
    u32 Unused4;
    SEffectSlot Ambient;
    SEffectSlot Diffuse;
    SEffectSlot Specular;
    SEffectSlot Emission;
    f32 Shininess;
    SEffectSlot Extra;
    u32 Unused52;
    SEffectSlot Transparent;
    f32 Transparency;
    u32 Unused68;
    u32 DoubleSided;
    res::vector<SEffectSampler> Samplers;
    res::vector<SEffectSurface> Surfaces;
};

struct SMaterial
{
    res::String Id;
    u8 Unused4[20];
    //! Index in the file into the effects.
    res::Ptr<SEffect> Effect;
    u32 Additive;
    u8 Color[4];
    //! Indices in the file into the images, -1 for none.
    res::Ptr<SImage> Images[2];
    f32 TypeParam;
    u32 TransparentVariant;
    u32 Unused52;
    u32 BackFaceCulling;
    u32 FrontFaceCulling;
};

struct SGeometry
{
    res::String Id;
    u32 Unused4;
    //! 0 for a mesh.
    u32 Kind;
    res::Ptr<u8> Data;
};

struct SController
{
    //! 0 skin, 1 morph.
    u32 Type;
    res::String Id;
    res::Ptr<u8> Data;
};

struct SMorph
{
    res::String BaseSource;
    u32 Method;
    u32 Unused8[2];
    s32 TargetCount;
    //! Geometry indices in the file, one per target.
    res::Ptr<res::Ptr<SGeometry>> Targets;
    u32 Unused24;
    res::Ptr<f32> Weights;
};

struct SCamera
{
    res::String Id;
    u32 IsOrthographic;
    //! Horizontal field of view in degrees, or the horizontal magnification when orthographic.
    f32 XFov;
    f32 AspectRatio;
    u32 Unused16[2];
    res::String Target;
};

struct SLightParameters
{
    f32 Attenuation[3];
    f32 OuterCone;
    f32 Falloff;
};

struct SLight
{
    res::String Id;
    u32 Unused4;
    //! 0 ambient, 1 point, 2 spot, 3 directional.
    u32 Type;
    u8 Color[4];
    f32 Intensity;
    res::Ptr<SLightParameters> Parameters;
};

struct SEmitter
{
    res::String Id;
    u8 Data[140];
};

struct SForce
{
    res::String Id;
    u32 Unused4;
    //! 0 gravity, 1 wind, 2 deflector.
    u32 Kind;
    u32 Unused12;
};

struct SMaterialBinding
{
    res::String File;
    res::String URL;
    s32 Index;
    u32 Unused12[2];
};

//! Camera, light and force instances: the URL of their record.
struct SInstanceURL
{
    u32 Unused0;
    res::String URL;
};

//! Geometry instance; a controller instance has the same layout and does not read File.
struct SInstanceGeometry
{
    res::String File;
    res::String URL;
    u32 Unused8;
    res::vector<SMaterialBinding> Bindings;
    s32 Layer;
};
typedef SInstanceGeometry SInstanceController;

struct SInstanceEmitter
{
    SInstanceGeometry Base;
    res::vector<res::String> Forces;
};

//! A module of a modular skin's category: the controller instance that fills the slot.
struct SModularSkinModule
{
    u32 Unused0;
    res::Ptr<SInstanceController> Controller;
};

//! One category of a modular skin: its name (the node's attribute name), the module chosen at
//! construction and the modules that may fill it.
struct SModularSkinCategory
{
    res::String Name;
    res::String Module;
    res::vector<SModularSkinModule> Modules;
};

//! Instance of type 11: the categories, extra slots beyond them, and the rendering layer at the
//! place of the geometry instance's.
struct SInstanceModularSkin
{
    res::vector<SModularSkinCategory> Categories;
    u32 ExtraSlots;
    u32 Unused12[2];
    s32 Layer;
};

struct SInstance
{
    //! 1 camera, 2 controller, 3 geometry, 4 light, 9 emitter, 10 force, 11 modular skin.
    u32 Type;
    res::Ptr<u8> Record;
};

struct SUserProperty
{
    res::String Text;
};

//! How a billboard node turns towards the camera.
struct SBillboard
{
    //! 2 turns about U only; any other value faces the camera fully.
    u32 Mode;
    //! 2 takes the camera's viewing direction; any other value the direction parent to camera.
    u32 DirectionSource;
    //! The facing axis in the node's own frame.
    f32 Axis[3];
    //! The up axis, and in mode 2 the axis of rotation.
    f32 Up[3];
};

struct SNode
{
    res::String UID;
    res::String Name;
    res::String ScopeID;
    f32 Position[3];
    //! Quaternion X, Y, Z, W.
    f32 Rotation[4];
    f32 Scale[3];
    u32 Unused52;
    res::vector<SNode> Children;
    res::vector<SInstance> Instances;
    res::Ptr<SUserProperty> UserProperty;
    res::Ptr<SBillboard> Billboard;
};

struct SVisualScene
{
    res::String Id;
    res::String Name;
    res::vector<SNode> Nodes;
};

//! Record of a scene instance entry of type 6: the URL of the visual scene at 4.
struct SInstanceVisualScene
{
    u32 Unused0;
    res::String URL;
};

struct SSceneInstance
{
    u32 Type;
    res::Ptr<SInstanceVisualScene> Record;
};

struct SCollada
{
    res::String Version;
    //! 0 X, 1 Y, 2 Z is up.
    u32 UpAxis;
    u32 IsProcessed;
    u32 SharedKeys;
    res::vector<SAnimation> Animations;
    res::Ptr<STriggeredEventTable> TriggeredEvents;
    SLibraryAnimationClips AnimationClips;
    res::vector<SCamera> Cameras;
    res::vector<SLight> Lights;
    res::vector<SImage> Images;
    res::vector<SEffect> Effects;
    res::vector<SMaterial> Materials;
    res::vector<SGeometry> Geometries;
    res::vector<SController> Controllers;
    res::vector<SEmitter> Emitters;
    res::vector<SForce> Forces;
    res::vector<SVisualScene> VisualScenes;
    res::vector<SSceneInstance> Scenes;
};

static_assert(sizeof(SSource) == 12 && sizeof(SSampler) == 20 && sizeof(SChannel) == 16, "animation records");
static_assert(sizeof(SAnimation) == 36 && offsetof(SAnimation, Kind) == 28, "animation record");
static_assert(sizeof(STriggeredEventTable) == 20, "event table");
static_assert(sizeof(SAnimationClip) == 12 && sizeof(SLibraryAnimationClips) == 8, "clip records");
static_assert(sizeof(SImage) == 20 && offsetof(SImage, Texture) == 16 && offsetof(SImageAnimation, Animation) == 4,
              "image records");
static_assert(sizeof(STextureEntry) == 28 && sizeof(SEffectSlot) == 8, "effect parts");
static_assert(sizeof(SEffect) == 92 && offsetof(SEffect, Extra) == 44 && offsetof(SEffect, Transparent) == 56 &&
                  offsetof(SEffect, Transparency) == 64 && offsetof(SEffect, Samplers) == 76,
              "effect record");
static_assert(sizeof(SMaterial) == 64 && offsetof(SMaterial, Effect) == 24 && offsetof(SMaterial, Images) == 36 &&
                  offsetof(SMaterial, BackFaceCulling) == 56,
              "material record");
static_assert(sizeof(SGeometry) == 16 && sizeof(SController) == 12, "geometry and controller records");
static_assert(sizeof(SMorph) == 32 && offsetof(SMorph, Targets) == 20 && offsetof(SMorph, Weights) == 28, "morph");
static_assert(sizeof(SCamera) == 28 && sizeof(SLight) == 24 && sizeof(SLightParameters) == 20, "camera and light");
static_assert(sizeof(SEmitter) == 144 && sizeof(SForce) == 16, "emitter and force records");
static_assert(sizeof(SMaterialBinding) == 20 && sizeof(SInstanceGeometry) == 24 && sizeof(SInstanceEmitter) == 32,
              "instance records");
static_assert(sizeof(SModularSkinModule) == 8 && sizeof(SModularSkinCategory) == 16 &&
                  sizeof(SInstanceModularSkin) == 24 && offsetof(SInstanceModularSkin, Layer) == 20,
              "modular skin records");
static_assert(sizeof(SBillboard) == 32 && offsetof(SBillboard, Up) == 20, "billboard record");
static_assert(sizeof(SInstance) == 8 && sizeof(SSceneInstance) == 8 && sizeof(SInstanceVisualScene) == 8,
              "instance entries");
static_assert(sizeof(SNode) == 80 && offsetof(SNode, Rotation) == 24 && offsetof(SNode, Children) == 56 &&
                  offsetof(SNode, Billboard) == 76,
              "node record");
static_assert(sizeof(SVisualScene) == 16, "visual scene record");
static_assert(sizeof(SCollada) == 124 && offsetof(SCollada, Cameras) == 36 && offsetof(SCollada, Images) == 52 &&
                  offsetof(SCollada, Materials) == 68 && offsetof(SCollada, Emitters) == 92 &&
                  offsetof(SCollada, Scenes) == 116,
              "root record");

} // namespace collada
} // namespace irr

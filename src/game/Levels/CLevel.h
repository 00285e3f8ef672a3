// Levels/ holds the world of a spot: its scene, collision, fish areas, water and what it reads of play.

// The level of the fishing spot being played: reads the spot's scene file, keeps every list play
// needs about that scene (scenery above and below the water, collision pieces, fish areas, water,
// animated textures, objects drawn in special passes) and answers collision questions on it.
#pragma once

#include "CSingleton.h"
#include "Levels/FishesArea.h"
#include "Rendering/TextureAnimation.h"

#include "AABBox3d.h"
#include "CoreArray.h"
#include "CoreMap.h"
#include "CoreString.h"
#include "ECullingTypes.h"
#include "ISceneUserDataSerializer.h"
#include "Line3d.h"
#include "Triangle3d.h"

class CColladaDummySceneNodeFactory;
class Sunray;
class VertexPatch;
class WaterPatch;

namespace irr
{
namespace scene
{
class ITriangleSelector;
}
namespace video
{
class ITexture;
}
} // namespace irr

//! An object whose first texture is animated frame by frame.
struct TextureAnimatedMeshEntry
{
    //! The first mesh node of the object's model; not owned.
    irr::scene::ISceneNode* meshNode = nullptr;
    TextureAnimation animation;
};

//! A fish or plant object whose animation stops while its box is out of view.
struct CulledObject
{
    //! The node's world box when the scene was read; never updated.
    irr::core::aabbox3d<float> box;
    irr::scene::ISceneNode* node = nullptr;
};

class CLevel : public irr::scene::ISceneUserDataSerializer, public CSingleton<CLevel>
{
public:
    //! Empty lists; registers the placeholder node factory with the scene manager.
    CLevel();
    ~CLevel() override;
    CLevel(const CLevel&) = delete;
    CLevel& operator=(const CLevel&) = delete;

    // Loading and teardown (LevelLoading.cpp).

    //! Reads the level scene file with this level as its user-data reader and prepares play:
    //! placeholders out, ambient light, fog, texture animations, water, light rays and, on devices
    //! with the render-target reflection, its grid and target.
    void Init(const char* file);
    //! Releases everything Init and the scene reading built; the destructor runs it.
    void DeInit();

    // Small operations on any subtree (CLevel.cpp).

    //! Fills the species name map from the species table; a later record with a name wins.
    void InitFishNameMap();
    void SetAutomaticCulling(irr::scene::ISceneNode* node, irr::scene::E_CULLING_TYPE type);
    //! Sets or clears FogEnable on every material of the subtree.
    void EnableFog(irr::scene::ISceneNode* node, bool on);
    //! Unlit, two-sided, alpha-tested materials for the whole subtree; the flag changes nothing.
    void RemoveLighting(irr::scene::ISceneNode* node, bool flag);

    // Scene reading (LevelSceneReader.cpp).

    void OnCreateNode(irr::scene::ISceneNode* node) override;
    void OnReadUserData(irr::scene::ISceneNode* node, irr::io::IAttributes* userData) override;
    //! A saved scene gets no user data from the level.
    irr::io::IAttributes* createUserData(irr::scene::ISceneNode* node) override;

    // Classifiers of loaded models (LevelClassifiers.cpp).

    void CheckReflection(irr::scene::ISceneNode* node, bool force, bool markId);
    void CheckAlpha(irr::scene::ISceneNode* node, int type, bool force);
    void CheckAdditive(irr::scene::ISceneNode* node);
    void CheckReRend(irr::scene::ISceneNode* node);
    void CheckAFish(irr::scene::ISceneNode* node);
    void CheckAPlants(irr::scene::ISceneNode* node);
    //! Appends, in pre-order, every node of the subtree whose property key is "1".
    void GetNodesWithProperty(irr::scene::ISceneNode* node, const char* key,
                              irr::core::array<irr::scene::ISceneNode*>& out);
    //! Removes childless "_PIVOT" nodes bottom-up.
    void cleanNode(irr::scene::ISceneNode* node);

    // Play (LevelUpdate.cpp, LevelPasses.cpp).

    //! The frame's work: animation stops out of view, animated textures, water, the reflection
    //! grid and the mission trigger.
    void Update(unsigned int dt);
    //! Draws the reflected scenery mirrored in the water plane: into the reflection target laid
    //! under the frame when the device has one, straight into the frame otherwise.
    void RenderReflection();
    //! Draws the transparent objects after the scene, nearest first.
    void RenderTransparentObjects();
    //! Hides or shows the reflected scenery, the angler's own model excepted.
    void HideNodesToReflect(bool hide);
    void UpdateTransparentObjects(bool visible);
    //! Takes the node's first occurrence, and its children's, off the reflected scenery.
    void RemoveReflection(irr::scene::ISceneNode* node);

    // Collision queries (LevelCollision.cpp).

    bool CollidesWithBottomMesh(const irr::core::line3d<float>& segment, irr::core::vector3d<float>& hit,
                                irr::core::triangle3d<float>& triangle);
    bool CollidesWithBottomMesh(const irr::core::line3d<float>& segment, irr::core::vector3d<float>& hit);
    bool CollidesWithWall(const irr::core::line3d<float>& segment, irr::core::vector3d<float>& hit);
    //! The bottom under the position, cast from height 0; (0, 0, 0) when nothing is hit.
    irr::core::vector3d<float> GetCollisionWithBottom(const irr::core::vector3d<float>& position);
    //! The point of the water surface the view ray aims at from the active camera.
    irr::core::vector3d<float> GetCollisionWithWaterPlane(irr::core::line3d<float> ray);
    //! Keeps the position's y between the bottom (minus bottomMargin) and the surface (minus
    //! topMargin).
    void RestrainPosition(irr::core::vector3d<float>& position, float bottomMargin, float topMargin);

    irr::core::array<irr::scene::ISceneNode*> m_nodesToRemove;
    irr::core::array<irr::scene::ISceneNode*> m_nodesToReflect;
    irr::core::array<irr::scene::ISceneNode*> m_fadingNodes;
    irr::core::array<irr::scene::ISceneNode*> m_transparentObjects;
    WaterPatch* m_waterPatch;
    VertexPatch* m_reflectionPatch;
    irr::core::vector3d<float> m_sunPosition;
    Sunray* m_sunray;
    irr::core::array<irr::scene::ISceneNode*> m_loadedNodes;
    irr::scene::ISceneNode* m_upWaterNode;
    irr::scene::ISceneNode* m_underWaterNode;
    irr::video::ITexture* m_reflectionTexture;
    irr::core::array<int> m_materialTypes;
    irr::core::array<FishesArea*> m_fishesAreas;
    irr::core::array<TextureAnimatedMeshEntry*> m_textureAnimations;
    irr::scene::ISceneNode* m_specularWaterNode;
    irr::core::array<CulledObject> m_culledObjects;
    irr::core::array<irr::scene::ITriangleSelector*> m_upWaterSelectors;
    irr::core::array<irr::core::aabbox3d<float>> m_bottomBoxes;
    CColladaDummySceneNodeFactory* m_dummyNodeFactory;
    irr::scene::ITriangleSelector* m_bottomSelector;
    irr::core::array<irr::scene::ITriangleSelector*> m_wallSelectors;
    irr::core::array<irr::scene::ITriangleSelector*> m_bottomSelectors;
    irr::core::map<irr::core::stringc, const FishInfo*> m_fishNameMap;

private:
    //! A node whose property key is "1" becomes a culled object with its world box (its time reset
    //! to 0 first when asked); otherwise its children are examined.
    void CheckCulled(irr::scene::ISceneNode* node, const char* key, bool resetTime);
    //! The selector of a collision piece's first child mesh, which is hidden; null (logged) when the
    //! piece has no mesh child.
    irr::scene::ITriangleSelector* PieceSelector(irr::scene::ISceneNode* piece, const char* what);
    //! The first wall, in list order, that the segment hits.
    bool HitsWall(const irr::core::line3d<float>& segment, irr::core::vector3d<float>& hit,
                  irr::core::triangle3d<float>& triangle);
    //! Everything of a loaded spot, the placeholder factory excepted.
    void ReleaseSpot();
    //! Replaces a placeholder by its model and classifies the model; the model, or null.
    irr::scene::ISceneNode* ReplacePlaceholder(irr::scene::ISceneNode* placeholder, irr::io::IAttributes* userData);
    void BuildUnderWaterCollision(irr::scene::ISceneNode* model);
    void BuildUpWaterCollision(irr::scene::ISceneNode* model);
    void ReadFishesArea(irr::scene::ISceneNode* node, irr::io::IAttributes* userData);
    void ReadTextureAnimatedMesh(irr::io::IAttributes* userData);
};

// The 3D background shared by the front-end screens: the menu lake and its dock, the camera on its
// looped path, eight fish, the water surface, the reflection list, grid and target, the six map
// layers, the character screen's water plane and the three angler models. The menu loading state
// builds it one step per frame and everything leaving the menus releases it. A static service,
// never instantiated.
#pragma once

#include "BaseTypes.h"
#include "CoreArray.h"
#include "HUD/HUD.h"

class Fish;
class FishesArea;
class LocationMenu;
class VertexPatch;
class WaterPatch;
struct TextureAnimatedMeshEntry;

namespace irr
{
namespace scene
{
class ISceneNode;
}
namespace video
{
class ITexture;
}
} // namespace irr

class MenuServices
{
public:
    MenuServices() = delete;

    //! The step counter's value once every step has run.
    static constexpr int kSteps = 11;
    static constexpr int kFishCount = 8;
    static constexpr int kMapCount = 6;
    //! The map layer of the world map; 0 to 4 are the locations'.
    static constexpr int kWorldMap = 5;
    static constexpr int kCharacterCount = 3;

    //! Runs build step `step` and counts it on; m_init is set once the counter reaches kSteps.
    //! Nothing at all while m_init is set.
    static void Init(int& step);
    //! Releases everything Init built and clears m_init. The camera dummies are left as they are.
    static void DeInit();

    //! Binds the camera dummies "D_cam1" and "D_target1" of the scene and puts the active camera on
    //! them.
    static void SetCamera(irr::scene::ISceneNode* scene);
    //! Moves the active camera to where the dummies are now.
    static void UpdateCameraAnimation();
    static void UpdateFish(irr::u32 dt);
    static void ToggleFishVisibility(bool visible);
    //! The maps shown over a trip hide the angler, the boat's top and the level's scenery above the
    //! water, and show them again when they leave. Nothing without a play state.
    static void ShowPlayScene(bool visible);

    static void LoadWaterPatch();
    static void RemoveWaterPatch();
    static void UpdateWaterpatch(irr::u32 dt);

    //! Lists the mesh nodes of the subtrees marked "ref" in m_nodesToReflect; inside such subtrees
    //! markId also gives every node the id 999.
    static void CheckReflection(irr::scene::ISceneNode* node, bool parentMarked, bool markId);
    //! Gives the mesh and skinned-mesh nodes of the subtrees marked "alpha" alpha-channel
    //! transparency.
    static void CheckNodeAlpha(irr::scene::ISceneNode* node, bool parentMarked);
    //! Takes one listing of each node of the subtree out of m_nodesToReflect.
    static void RemoveReflection(irr::scene::ISceneNode* node);
    //! Draws the listed reflected nodes mirrored at y = 0, through the render target and the
    //! rippling grid where the device has one (MenuReflection.cpp); nothing while
    //! m_renderReflection is off. Call after beginScene and before the scene is drawn.
    static void RenderReflection();
    //! Marks the menu fonts (not) needed and refreshes the fonts.
    static void LoadMenuFonts(bool needed);
    //! What the menu scenes stand against, as the clear colour and the fog: the lake's water seen
    //! from under its surface (the main menu's fish), or the daylight haze over it (the character
    //! menu's dock, above the water).
    static void SetBackdrop(bool underwater);

    static bool m_init;
    //! The menu scene and the dock.
    static irr::scene::ISceneNode* m_pMenuNode[2];
    static irr::core::array<irr::scene::ISceneNode*> m_nodesToReflect;
    static Fish* m_fishes[kFishCount];
    static FishesArea* m_fishesAreas[kFishCount];
    static LocationMenu* m_locationMenu[kMapCount];
    static irr::scene::ISceneNode* m_characterNode[kCharacterCount];
    static irr::scene::ISceneNode* m_cameraTarget;
    static irr::scene::ISceneNode* m_cameraPosition;
    //! The character screen's water plane.
    static irr::scene::ISceneNode* m_textureAnimNode;
    static TextureAnimatedMeshEntry* m_textureAnimation;
    static WaterPatch* m_waterPatch;
    static VertexPatch* m_reflectionPatch;
    //! The reflection's render target; null on devices without it.
    static irr::video::ITexture* m_offscreen;
    // The menu buttons' appearance and the map screens' white fade (MenuButtons.cpp).
    //! Index 0, and the first count buttons hidden and disabled.
    static void InitButtonsAnim(int count, HUD::Button** buttons);
    //! Reveals the current button once its appearance animation shows its last frame.
    static void UpdateButtons(int count, HUD::Button** buttons);
    //! Draws the current button's appearance animation where the button will be.
    static void ButtonsAnimationRender(int count, HUD::Button** buttons);
    //! Whether a screen's buttons are still appearing: the button whose turn it is has not shown
    //! yet and is still in the HUD (a screen left halfway leaves none waiting).
    static bool ButtonsAppearing();
    //! The white overlay at alpha m_fadeTimer, clamped to 0 ... 255 and stored back; between
    //! beginScene2D and endScene2D.
    static void DrawFade();
    //! Index of the button whose appearance animation plays; the count once all have appeared.
    static int m_startShowButtonsIndex;
    //! Alpha of the white fade.
    static int m_fadeTimer;
    //! A map screen is bringing the fade back to clear.
    static bool m_isFading;
    static bool m_renderReflection;

private:
    static void LoadScenes();
    static void AddReflectionTarget();
    static void AddCamera();
    static void AddFish();
    static void AddMaps();
    static void AddWaterPlane();
    static void AddAnglers();
    //! The map animations of the five location layers.
    static void AddMapAnimations();
};

// The menu background built from the sample bundle in the launched game, headless on the virtual
// clock: the step counter, what each step makes (scenes, reflection list and target, camera, fish,
// sprites, fonts, maps, water plane, anglers), its release, and rebuilding it again and again
// through the menu loading state.
#include "game/states/StateRun.h"

#include "Actors/Fish.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GameStates/GSLoadMenu.h"
#include "GlobalServices.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "Levels/CLevel.h"
#include "IMeshBuffer.h"
#include "IMeshSceneNode.h"
#include "IMesh.h"
#include "Levels/FishesArea.h"
#include "Rendering/MeshTexCoords.h"
#include "Menus/LocationMenu.h"
#include "Menus/MenuServices.h"
#include "support/StandInCalls.h"
#include "Rendering/TextureAnimation.h"
#include "Rendering/VertexPatch.h"
#include "Levels/WaterPatch.h"

#include "support/GameObject.h"
#include "support/NullDriverScene.h"
#include "support/TempFolder.h"

#include "host/DeviceFacts.h"
#include "host/FramebufferOES.h"

#include <algorithm>
#include <set>

namespace
{
using irr::scene::ISceneNode;
using states_test::RecordingGame;

// The node type these scenes' mesh nodes report, used below to find meshes with
// getSceneNodesFromType and getSceneNodeFromType.
const irr::scene::ESCENE_NODE_TYPE kMesh = irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 'm'));
// Sprite ids that steps 6 to 8 mark and that are loaded together at the end of step 8; 132 to 136
// and 150 are also the six maps' main images, as the map check below shows.
const int kStepSprites[] = {137, 144, 110, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136,
                            150, 88,  148, 82,  147, 138, 84,  142, 89,  111, 51,  83,  149};
// Fonts 0 to 7 are marked by the build and cleared by LoadMenuFonts(false), while fonts 8 and 9
// keep whatever marks they had.
const int kMenuFonts[] = {0, 1, 2, 3, 4, 5, 6, 7};
// Rows of map animations per location map; map 3 has one row twice.
const size_t kRowsPerMap[5] = {8, 13, 17, 10, 10};

// Counts a layer's animation rows across all four lists, so a row is counted whether it is in
// front or behind, random or looping.
size_t Records(const LocationMenu* map)
{
    return map->m_frontRandom.size() + map->m_frontLooping.size() + map->m_behindRandom.size() +
           map->m_behindLooping.size();
}

// Only direct children of the scene root are counted, which is where the build hangs its scenes,
// so a build that adds nothing, or a rebuild that leaks nodes, shows up here.
size_t RootChildren()
{
    return CVavorivo::s_scene->getRootSceneNode()->getChildren().size();
}

//! The 512 x 512 render targets among the driver's textures.
int ReflectionTargets()
{
    // Adding the bool below counts each 512 x 512 render target as one, so the result is the
    // number of reflection targets the driver still holds.
    int found = 0;
    for (irr::u32 i = 0; i < CVavorivo::s_driver->getTextureCount(); ++i)
    {
        const irr::video::ITexture* texture = CVavorivo::s_driver->getTextureByIndex(i);
        found += texture->isRenderTarget() && texture->getOriginalSize() == irr::core::dimension2d<irr::s32>(512, 512);
    }
    return found;
}

// Each test launches the game to its title screen, which already builds the background; Release
// then undoes that build so a test can step MenuServices::Init by hand from a clean start.
class MenuBackgroundBuildTest : public states_test::StateRun
{
protected:
    //! The game on its title screen, which stands on a built background, on a device of that model.
    RecordingGame& LaunchOn(const char* hardwareModel)
    {
        // The model must be set before the launch, because the launch builds the background and
        // whether the reflection target exists depends on the device.
        host::DeviceFacts::setHardwareModel(hardwareModel);
        RecordingGame& game = LaunchToSplash();
        EXPECT_TRUE(MenuServices::m_init);
        return game;
    }

    //! Releases the background and what the steps load, for a build by hand.
    void Release(RecordingGame& game)
    {
        // The background is released first; then its sprites are unloaded and all ten font marks
        // cleared, and RefreshFonts applies those marks.
        MenuServices::DeInit();
        game.UnloadAllSprites();
        for (int font = 0; font < 10; ++font)
            game.SetFontNeeded(font, false);
        game.RefreshFonts();
        StandInCalls().clear();
    }

    // Checks every pointer the build fills is null again, and that the reflection list has freed
    // its storage as well as being empty, along with the level and player singletons.
    void ExpectReleased()
    {
        EXPECT_FALSE(MenuServices::m_init);
        EXPECT_EQ(nullptr, MenuServices::m_pMenuNode[0]);
        EXPECT_EQ(nullptr, MenuServices::m_pMenuNode[1]);
        for (int i = 0; i < MenuServices::kFishCount; ++i)
        {
            EXPECT_EQ(nullptr, MenuServices::m_fishes[i]);
            EXPECT_EQ(nullptr, MenuServices::m_fishesAreas[i]);
        }
        for (LocationMenu* map : MenuServices::m_locationMenu)
            EXPECT_EQ(nullptr, map);
        for (ISceneNode* angler : MenuServices::m_characterNode)
            EXPECT_EQ(nullptr, angler);
        EXPECT_EQ(nullptr, MenuServices::m_textureAnimNode);
        EXPECT_EQ(nullptr, MenuServices::m_textureAnimation);
        EXPECT_EQ(nullptr, MenuServices::m_waterPatch);
        EXPECT_EQ(nullptr, MenuServices::m_reflectionPatch);
        EXPECT_EQ(nullptr, MenuServices::m_offscreen);
        EXPECT_EQ(0u, MenuServices::m_nodesToReflect.size());
        EXPECT_EQ(0u, MenuServices::m_nodesToReflect.allocated_size());
        EXPECT_EQ(nullptr, CSingleton<CLevel>::s_instance);
        EXPECT_EQ(nullptr, CSingletonFast<CPlayer>::s_instance);
    }
};

TEST_F(MenuBackgroundBuildTest, StepsCountOnBuildOnceAndLoadTheirSpritesAndFontsTogether)
{
    RecordingGame& game = LaunchOn("PC");
    Release(game);
    // Font 8 is marked before the build so the test can show the build leaves marks outside fonts
    // 0 to 7 alone.
    game.SetFontNeeded(8, true);
    game.RefreshFonts();

    // Counters 0 and 5 do no work; any value is counted on.
    const size_t rootChildren = RootChildren();
    // Counters 0 and 5 only advance by one: no scene node is added and the background is not
    // marked built.
    for (int counter : {0, 5})
    {
        int step = counter;
        MenuServices::Init(step);
        EXPECT_EQ(counter + 1, step);
        EXPECT_EQ(nullptr, MenuServices::m_pMenuNode[0]);
        EXPECT_EQ(rootChildren, RootChildren());
        EXPECT_FALSE(MenuServices::m_init);
    }

    int step = 1;
    int calls = 0;
    // The 20-call bound turns a build that never finishes into a failed count instead of an
    // endless loop.
    while (!MenuServices::m_init && calls < 20)
    {
        MenuServices::Init(step);
        ++calls;
        // The sprites are marked in steps 6 to 8 and loaded together at the end of step 8.
        for (int id : kStepSprites)
            EXPECT_EQ(step > 8, game.GetLoadedSprite(id) != nullptr) << "sprite " << id << " after step " << step - 1;
        for (int font : kMenuFonts)
            EXPECT_EQ(step > 8, game.GetFont(font)->IsNeeded()) << "font " << font << " after step " << step - 1;
    }
    // Together with the next line this requires ten calls from step 1 to finish the build and
    // leave the counter at kSteps.
    EXPECT_EQ(10, calls);
    EXPECT_EQ(MenuServices::kSteps, step);
    EXPECT_TRUE(game.GetFont(8)->IsNeeded()) << "fonts 8 and 9 keep their marks";
    EXPECT_FALSE(game.GetFont(9)->IsNeeded());

    // Built: further calls change nothing.
    const size_t built = RootChildren();
    // Once built, Init neither advances the counter (it stays at 1 below) nor adds root children.
    MenuServices::Init(step);
    step = 1;
    MenuServices::Init(step);
    EXPECT_EQ(1, step);
    EXPECT_EQ(built, RootChildren());

    // Passing false clears the marks of fonts 0 to 7 only; fonts 8 and 9 stay as they were.
    MenuServices::LoadMenuFonts(false);
    for (int font : kMenuFonts)
        EXPECT_FALSE(game.GetFont(font)->IsNeeded()) << "font " << font;
    EXPECT_TRUE(game.GetFont(8)->IsNeeded());
    EXPECT_FALSE(game.GetFont(9)->IsNeeded());
}

TEST_F(MenuBackgroundBuildTest, TheBuiltBackgroundHoldsItsScenesCameraFishMapsWaterPlaneAndAnglers)
{
    RecordingGame& game = LaunchOn("PC");
    Release(game);
    // Runs the whole build from step 0 until MenuServices::m_init is set.
    for (int step = 0; !MenuServices::m_init;)
        MenuServices::Init(step);

    // The scenes hang hidden under the root; the dock's reflected meshes are listed.
    ISceneNode* root = CVavorivo::s_scene->getRootSceneNode();
    for (ISceneNode* node :
         {MenuServices::m_pMenuNode[0], MenuServices::m_pMenuNode[1], MenuServices::m_textureAnimNode,
          MenuServices::m_characterNode[0], MenuServices::m_characterNode[1], MenuServices::m_characterNode[2]})
    {
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(root, node->getParent());
        EXPECT_FALSE(node->isVisible());
    }
    EXPECT_GT(MenuServices::m_nodesToReflect.size(), 0u);
    EXPECT_FALSE(MenuServices::m_renderReflection);

    // The camera sits on the dummies and looks along their path.
    ISceneNode* camera = MenuServices::m_pMenuNode[0]->getSceneNodeFromName("D_cam1");
    ISceneNode* target = MenuServices::m_pMenuNode[0]->getSceneNodeFromName("D_target1");
    EXPECT_EQ(camera, MenuServices::m_cameraPosition);
    EXPECT_EQ(target, MenuServices::m_cameraTarget);
    irr::scene::ICameraSceneNode* active = CVavorivo::s_scene->getActiveCamera();
    ASSERT_NE(nullptr, active);
    EXPECT_EQ(camera->getAbsolutePosition(), active->getPosition());
    EXPECT_EQ(target->getAbsolutePosition(), active->getTarget());
    // 0.5235988 is pi / 6 radians, a 30 degree field of view.
    EXPECT_FLOAT_EQ(35000.0f, active->getFarValue());
    EXPECT_FLOAT_EQ(0.5235988f, active->getFOV());

    // Eight fish: species 4 first, the others from the menu list, all in areas of radius 800 round
    // the point a fifth of the way from the camera to its target (areas lie on y = 0).
    const irr::core::vector3df p = camera->getAbsolutePosition(), t = target->getAbsolutePosition();
    // With the camera at (0, -400, -600) and its target at (0, -1900, 7400), the step is (0,
    // -1500, 8000) times 0.2 = (0, -300, 1600), giving the centre (0, -700, 1000); only X and Z
    // are compared because the areas lie on y = 0.
    const irr::core::vector3df centre = p + (t - p) * 0.2f;
    EXPECT_NEAR(0.0f, centre.X, 0.01f) << "the sample scene's camera rests at (0, -400, -600)";
    EXPECT_NEAR(1000.0f, centre.Z, 0.05f) << "and looks at (0, -1900, 7400)";
    const std::set<int> menuSpecies{0, 5, 3, 21, 20};
    std::set<int> drawn;
    for (int i = 0; i < MenuServices::kFishCount; ++i)
    {
        ASSERT_NE(nullptr, MenuServices::m_fishes[i]);
        const int species = MenuServices::m_fishes[i]->GetSpecies();
        // Fish 0 is always species 4; the rest must come from menuSpecies.
        if (i == 0)
            EXPECT_EQ(4, species);
        else
        {
            EXPECT_EQ(1u, menuSpecies.count(species)) << species;
            drawn.insert(species);
        }
        EXPECT_EQ(MenuServices::m_fishesAreas[i], MenuServices::m_fishes[i]->m_area);
        const FishesArea* area = MenuServices::m_fishesAreas[i];
        ASSERT_NE(nullptr, area);
        EXPECT_EQ(0u, area->GetID());
        EXPECT_FLOAT_EQ(800.0f, area->GetRadius());
        EXPECT_NEAR(centre.X, area->GetCenter().X, 0.01f);
        EXPECT_NEAR(centre.Z, area->GetCenter().Z, 0.01f);
    }

    // The six map layers: images, water surfaces, clouds everywhere, the bird on maps 0 and 4,
    // the table's animations, and the water frames on the world map's layer only.
    for (int i = 0; i < MenuServices::kMapCount; ++i)
    {
        SCOPED_TRACE("map " + std::to_string(i));
        const LocationMenu* map = MenuServices::m_locationMenu[i];
        ASSERT_NE(nullptr, map);
        // Maps 0 to 4 take sprites 132 to 136 and map 5 takes 150, and each uses frame 0 as its
        // main image and frame 1 as the image under it.
        ASprite* picture = game.GetLoadedSprite(i < 5 ? 132 + i : 150);
        EXPECT_EQ(picture, map->m_mainMapSprite);
        EXPECT_EQ(0, map->m_mainMapFrame);
        EXPECT_EQ(picture, map->m_underMapSprite);
        EXPECT_EQ(1, map->m_underMapFrame);
        ASSERT_NE(nullptr, map->m_waterMapNode);
        EXPECT_EQ(root, map->m_waterMapNode->getParent());
        EXPECT_TRUE(map->m_cloudsOn);
        EXPECT_EQ(i == 0 || i == 4, map->m_birdsOn);
        // Map 5 gets no animation rows; the others must match kRowsPerMap exactly, so a lost or
        // extra row fails here.
        EXPECT_EQ(i < 5 ? kRowsPerMap[i] : 0u, Records(map));
        EXPECT_EQ(i == MenuServices::kWorldMap, map->m_waterAnimation != nullptr);
    }
    const std::vector<MapAnimation>& waterfall = MenuServices::m_locationMenu[3]->m_frontRandom;
    int twins = 0;
    // Counts neighbouring rows that are both animation 2 at (359, 42) with transform 1 on the same
    // sprite; exactly one such pair means the repeated row was added twice in a row.
    for (size_t i = 0; i + 1 < waterfall.size(); ++i)
    {
        const MapAnimation& a = waterfall[i];
        const MapAnimation& b = waterfall[i + 1];
        twins += a.sprite == b.sprite && a.animation == 2 && b.animation == 2 && a.x == 359 && b.x == 359 &&
                 a.y == 42 && b.y == 42 && a.transform == 1 && b.transform == 1;
    }
    EXPECT_EQ(1, twins) << "map 3 gets its repeated row twice, one after the other";

    // The maps' water is made of separate vertex streams: a scroll moves every v of set 0 exactly.
    {
        // The water node's meshes may sit under dummies, so they are collected by type rather than
        // taken as direct children.
        irr::core::array<ISceneNode*> meshes;
        MenuServices::m_locationMenu[0]->m_waterMapNode->getSceneNodesFromType(kMesh, meshes);
        ASSERT_GT(meshes.size(), 0u);
        irr::scene::IMeshBuffer* buffer =
            static_cast<irr::scene::IMeshSceneNode*>(meshes[0])->getMesh()->getMeshBuffer(0);
        ASSERT_EQ(irr::video::EVT_COMPONENT_ARRAYS, buffer->getVertexType());
        irr::video::S3DVertexComponentArrays interleaved;
        irr::video::S3DVertexComponentArrays::SAccessorEx<irr::core::vector2d, float> uv;
        // The accessor call must report 0 before uv can be read; uv then reads texture set 0
        // straight from the buffer's streams.
        ASSERT_EQ(0, VertexStreamsOf(buffer, interleaved)->getTexCoordAccessor(0, uv));
        std::vector<irr::core::vector2df> before;
        for (irr::u32 i = 0; i < buffer->getVertexCount(); ++i)
            before.push_back(uv[i]);
        // Exact float comparisons show the scroll adds 0.005 to every v and leaves every u as it
        // was.
        MenuServices::m_locationMenu[0]->SetUV(0, 0.005f);
        for (irr::u32 i = 0; i < buffer->getVertexCount(); ++i)
        {
            EXPECT_EQ(before[i].X, uv[i].X);
            EXPECT_EQ(before[i].Y + 0.005f, uv[i].Y);
        }
    }

    // The character screen's water plane: its first mesh node draws with the additive water.
    ASSERT_NE(nullptr, MenuServices::m_textureAnimation);
    // The water animation's mesh node must be the first mesh-type node found under
    // m_textureAnimNode.
    EXPECT_EQ(CVavorivo::s_scene->getSceneNodeFromType(kMesh, MenuServices::m_textureAnimNode),
              MenuServices::m_textureAnimation->meshNode);
    ASSERT_NE(nullptr, MenuServices::m_textureAnimation->meshNode);
    EXPECT_EQ(AnglecrestGame::m_customMaterialType_WaterAdd,
              static_cast<int>(MenuServices::m_textureAnimation->meshNode->getMaterial(0).MaterialType));
    EXPECT_NE(nullptr, MenuServices::m_textureAnimation->animation.GetCurrentFrame());
    ASSERT_NE(nullptr, MenuServices::m_waterPatch);
    EXPECT_NE(nullptr, MenuServices::m_reflectionPatch);
    // The reflection patch is checked only by its vertex count, 31 * 5 = 155.
    EXPECT_EQ(31 * 5, MenuServices::m_reflectionPatch->GetVertexCount());

    // The fish are driven and shown through the service.
    MenuServices::UpdateFish(16);
    MenuServices::ToggleFishVisibility(false);
    for (const Fish* fish : MenuServices::m_fishes)
        EXPECT_FALSE(fish->m_node->isVisible());
    MenuServices::ToggleFishVisibility(true);
    for (const Fish* fish : MenuServices::m_fishes)
        EXPECT_TRUE(fish->m_node->isVisible());

    // Released: everything goes but the camera dummies' pointers.
    MenuServices::DeInit();
    ExpectReleased();
    EXPECT_EQ(camera, MenuServices::m_cameraPosition);
    EXPECT_EQ(target, MenuServices::m_cameraTarget);
}

TEST_F(MenuBackgroundBuildTest, TheReflectionTargetIsMadeOnlyWhereTheDeviceOffersItAndTheViewIsBoundAgain)
{
    struct Case
    {
        const char* model;
        bool target;
    };
    // A PC model gets a reflection target and an iPod1,1 model gets none.
    for (const Case& c : {Case{"PC", true}, Case{"iPod1,1", false}})
    {
        SCOPED_TRACE(c.model);
        // Each case needs a fresh run on the same bundle so its launch reads the model set for
        // that case.
        m_run.reset(new test_support::GameRun());
        m_run->useBundle(s_bundle->root());
        RecordingGame& game = LaunchOn(c.model);
        EXPECT_EQ(c.target, MenuServices::m_offscreen != nullptr);
        EXPECT_EQ(c.target ? 1 : 0, ReflectionTargets());
        if (c.target)
        {
            EXPECT_EQ(irr::core::dimension2d<irr::s32>(512, 512), MenuServices::m_offscreen->getOriginalSize());
        }

        // Step 2 again, with other buffers bound: the view's own (name 1) are bound after it.
        Release(game);
        EXPECT_EQ(0, ReflectionTargets()) << "the release removes the target";
        const host::FramebufferOES* oes = host::FramebufferOES::shared();
        ASSERT_NE(nullptr, oes);
        // Binding 0 beforehand means that any binding of 1 seen after step 2 was made by the step
        // itself.
        oes->bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
        oes->bindRenderbuffer(GL_RENDERBUFFER_OES, 0);
        int step = 2;
        MenuServices::Init(step);
        GLint framebuffer = -1, renderbuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer);
        glGetIntegerv(GL_RENDERBUFFER_BINDING_OES, &renderbuffer);
        // With a target, step 2 binds the view's buffers (name 1) again; without one nothing binds
        // them, so 0 stays.
        EXPECT_EQ(c.target ? 1 : 0, framebuffer);
        EXPECT_EQ(c.target ? 1 : 0, renderbuffer);
        EXPECT_EQ(c.target ? 1 : 0, ReflectionTargets());
        MenuServices::DeInit();
        // The view's buffers are bound again before the run finishes, so the next case starts the
        // way a launch expects.
        oes->bindFramebuffer(GL_FRAMEBUFFER_OES, 1);
        oes->bindRenderbuffer(GL_RENDERBUFFER_OES, 1);
        m_run->finish();
    }
}

TEST_F(MenuBackgroundBuildTest, TwentyRebuildsThroughTheMainMenuLoadingLeaveNothingBehind)
{
    RecordingGame& game = LaunchOn("PC");
    size_t textures = 0, children = 0;
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // A fixed seed picks the same menu fish each cycle, so the texture count can be compared
        // exactly across cycles.
        setRand(7); // the same menu fish, so the same textures, each time
        game.SetState(new GSLoadMenu(GS_MAIN_MENU));
        EXPECT_FALSE(MenuServices::m_init);
        // The loading state must build the whole background within 12 frames, out of a limit of
        // 20.
        EXPECT_EQ(12, FramesWhileOnStack("GSLoadMenu", 20));
        EXPECT_TRUE(MenuServices::m_init);
        if (cycle == 0)
        {
            // The first cycle sets the baseline; any texture or root child left behind by a later
            // rebuild would raise these counts.
            textures = CVavorivo::s_driver->getTextureCount();
            children = RootChildren();
        }
        EXPECT_EQ(textures, CVavorivo::s_driver->getTextureCount());
        EXPECT_EQ(children, RootChildren());
        // Each rebuild must replace the reflection target rather than add a second one.
        EXPECT_EQ(1, ReflectionTargets());
    }
    MenuServices::DeInit();
    ExpectReleased();
}

// Uses a bare game object without a bundle, so the files the steps load are absent.
TEST(MenuBackgroundFaultTest, AFileTheBundleLacksEndsTheProgramWithALineNamingIt)
{
    test_support::TempFolder folder;
    test_support::GameObject game(folder.path("Documents"));
    test_support::NullDriverScene scene;
    CVavorivo::s_driver = scene.driver;
    CVavorivo::s_scene = scene.smgr;
    // Step 1 loads the first menu scene and step 10 the angler model; each is expected to end the
    // process with code 2 and a message naming that file.
    const std::pair<int, const char*> cases[] = {{1, "data does not hold mainMenu_01.bdae: run ./play.sh"},
                                                 {10, "data does not hold FisherWoman.bdae: run ./play.sh"}};
    for (const auto& c : cases)
    {
        int step = c.first;
        // EXPECT_EXIT runs Init in a child process and matches the message as a regular expression
        // on its error output.
        EXPECT_EXIT(MenuServices::Init(step), ::testing::ExitedWithCode(2), c.second);
    }
    // The driver and scene statics are reset so later tests do not find this test's scene.
    CVavorivo::s_driver = nullptr;
    CVavorivo::s_scene = nullptr;
}
} // namespace

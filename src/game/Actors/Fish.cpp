/*
 * Gives each fish of a spot its life cycle: Init loads the species' model into the scene, places
 * the fish and starts its wandering state, then Update runs the top state of the stack each frame
 * and turns the model afterwards. Size and place are drawn at random. In play the place comes from
 * the area's waypoint graph; without a graph, or in the menus, it is a random point in the
 * species' depth band. Attraction to the lure is a sum of table values (species liking,
 * improvement, lure motion) plus nearness. It is recomputed once per period and compared with
 * kTakeAttraction. The tables are statics shared by every fish.
 */
#include "Fish.h"

#include "AnimationManager.h"
#include "CPlayer.h"
#include "FSRandom.h"
#include "Gear.h"
#include "GameStates/GSGame.h"
#include "FishSurroundings.h"
#include "FishingLine.h"
#include "Levels/CLevel.h"
#include "Levels/FishesArea.h"
#include "Progress/ProgressData.h"

#include "BundleFault.h"
#include "CVavorivo.h"
#include "GlobalServices.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"

#include <cmath>
#include <string>

// Static storage starts at zero, so until the tables are filled every lookup adds nothing and
// DistanceAttraction returns 0.
int32_t Fish::AttractionValues[FISH_SPECIES_COUNT][LURE_FAMILY_COUNT];
int32_t Fish::MotionValues[3][3];
int32_t Fish::ImproveValues[4];
int32_t Fish::MaxDistanceValue;
int32_t Fish::CloseDistanceValue;
std::pair<float, float> Fish::AttractedSpeedsFromHQ[FISH_SPECIES_COUNT];

using FishSurroundings::Play;

namespace
{
// Init looks for the skinned mesh node type first and falls back to the plain mesh type.
const irr::scene::ESCENE_NODE_TYPE kSkinnedMeshType =
    irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 's'));
const irr::scene::ESCENE_NODE_TYPE kMeshType = irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 'm'));
//! The bottom of the menus' water, which has no level.
const float kMenuBottom = -350.f;
// The attempt number is checked before the depth test, so at most 20 points can succeed and the
// 21st comes back with false.
const int kPositionAttempts = 21;
// The timer must exceed this, not just reach it, before a new value is computed.
const unsigned int kAttractionPeriod = 1500;
//! Attraction periods after Init or Reset that always give 0.
const int kQuietPeriods = 3;
//! Without a line the lure counts as far away.
const float kNoLureDistance = 1.0e6f;

} // namespace

Fish::Fish(const FishInfo* info)
    : m_info(info), m_node(nullptr), m_biteNode(nullptr), m_geometry(nullptr), m_animManager(nullptr), m_pullSpeed(0.f),
      m_weight(0.f), m_length(0.f), m_energy(0.f), m_speed(0.f), m_sizeClass(0), m_taken(false), m_lureInspected(false),
      m_skipOrientation(false), m_prevPosition(0, 0, 0), m_position(0, 0, 0), m_direction(1, 0, 0),
      m_useYawAngle(false), m_flatOrientation(false), m_yawAngle(0.f), m_area(nullptr), m_waypoint(nullptr),
      m_attraction(0), m_attractionTimer(0), m_attractionTicks(0), m_target(0, 0, 0), m_inCatchScene(false)
{
    m_owner = this;
}

// Delegating leaves the node, the animation manager, the area and the state stack empty.
// Destroying such a copy therefore removes nothing from the scene.
Fish::Fish(const Fish& other) : Fish(other.m_info)
{
    m_pullSpeed = other.m_pullSpeed;
    m_weight = other.m_weight;
    m_length = other.m_length;
    m_energy = other.m_energy;
    m_speed = other.m_speed;
    m_sizeClass = other.m_sizeClass;
    m_taken = other.m_taken;
    m_position = other.m_position;
    m_direction = other.m_direction;
    m_attraction = other.m_attraction;
}

Fish::~Fish()
{
    // The states go while the model is still there: a state's exit may put the fish back in place.
    while (!m_stateStack.empty())
    {
        // The top state goes first, so each state exits while the states below it still exist.
        IState<Fish>* state = m_stateStack.back();
        state->OnExit(this);
        m_stateStack.pop_back();
        delete state;
    }
    if (m_node)
    {
        // remove detaches the node from its parent; drop then releases the reference this fish
        // holds.
        m_node->remove();
        m_node->drop();
        m_node = nullptr;
    }
    delete m_animManager;
    m_animManager = nullptr;
}

void Fish::Init(FishesArea* area)
{
    m_area = area;
    irr::scene::ISceneManager* smgr = CVavorivo::s_scene;
    m_node = m_info ? smgr->loadColladaScene(m_info->model) : nullptr;
    if (m_node)
    {
        smgr->getRootSceneNode()->addChild(m_node);
        // The materials are the model's meshes', under the scene's root node (which has none): the
        // fish is drawn alpha-tested, two-sided and unlit, its painted colours as they are, as the
        // scenery around it. The scenes carry no lights, so a lit fish would show only the dim
        // ambient light.
        CVavorivo::SetNodeMaterialType(m_node, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, false);
        CVavorivo::SetNodeMaterialFlag(m_node, irr::video::EMF_BACK_FACE_CULLING, false);
        CLevel::GetInstance()->EnableFog(m_node, true);

        const irr::scene::ISceneNodeAnimatorList& animators = m_node->getAnimators();
        // Without an animator the manager gets null; the clip is set looping from the start.
        m_animManager = new AnimationManager(animators.empty() ? nullptr : *animators.begin());
        m_animManager->SetLoop(true);
        m_animManager->SetCurrentAnim(9, false);

        // m_geometry drives culling and HalfHeight, so a model without a mesh cannot be placed and
        // is reported just below.
        m_geometry = smgr->getSceneNodeFromType(kSkinnedMeshType, m_node);
        if (!m_geometry)
            m_geometry = smgr->getSceneNodeFromType(kMeshType, m_node);
    }
    IRR_ASSERT(m_info && "a fish without its species");
    // A model that is there but does not read has ended the program in the engine's report already;
    // one the bundle lacks, or one without a mesh, ends it here in the same one line.
    if (!m_node)
        BundleFault("data", std::string("does not hold ") + m_info->model);
    if (!m_geometry)
        BundleFault(std::string("data/") + m_info->model, "is damaged (it holds no mesh)");

    // Placement reads m_area and m_geometry through HalfHeight, so it must come after both are
    // set.
    SetRandomPosition();
    SetState(new FSRandom);
    SetRandomSize();

    m_speed = 0.f;
    m_energy = m_info->energy;
    m_attraction = 0;
    m_attractionTimer = 0;
    m_attractionTicks = 0;
    m_taken = false;
    m_lureInspected = false;
    m_skipOrientation = false;
    m_inCatchScene = false;
    // The mouth node may be missing, and callers have to cope with a null m_biteNode.
    m_biteNode = smgr->getSceneNodeFromName("d_bite", m_node);
}

void Fish::Reset()
{
    // Ticks back at 0 restart the quiet periods, so the next three attraction periods give 0. The
    // timer, m_taken and the position are kept.
    m_inCatchScene = false;
    m_attraction = 0;
    m_lureInspected = false;
    m_attractionTicks = 0;
    m_energy = m_info ? m_info->energy : 0.f;
}

void Fish::SetRandomSize()
{
    if (!m_info)
        return;
    // For example, minLength 10 and maxLength 20 give rMin 0.5 and rMid 0.75. A normal fish draws
    // r in [0.5, 0.75] and a trophy in [0.75, 1]. The length r·maxLength then spans the species'
    // range.
    const float rMin = m_info->minLength / m_info->maxLength;
    const float rMid = rMin + (1.f - rMin) * 0.5f;
    // Trophies only in play once the tutorial is done, one fish in five.
    const bool big = Play() && ProgressData::GetInstance()->IsTutorialComplete() && getRand(0, 4) == 0;
    const float r = big ? getRand(rMid, 1.0f) : getRand(rMin, rMid);

    m_weight = m_info->minWeight + r * (m_info->maxWeight - m_info->minWeight);
    m_length = r * m_info->maxLength;
    // A trophy's scale jumps to 2r against 0.9r. For example, r = 0.8 gives a scale of 1.6, while
    // r = 0.7 gives 0.63.
    const float s = (big ? 2.0f : 0.9f) * r;
    if (m_node)
        m_node->setScale(irr::core::vector3df(s, s, s));

    static const float kClassLimits[] = {4, 11, 21, 36, 51, 76, 101, 201};
    // The class is the index of the first limit the weight is below, plus one. For example, 15 lb
    // is below 21 at index 2, giving class 3; 201 lb or more stays 9.
    m_sizeClass = 9;
    for (int i = 0; i < 8; ++i)
        if (m_weight < kClassLimits[i])
        {
            m_sizeClass = i + 1;
            break;
        }
}

void Fish::SetRandomPosition()
{
    WaypointGraph* graph = m_area && m_info ? m_area->GetWPGraph(F_DEPTH(m_info->depth)) : nullptr;
    // A graph without nodes (made for a missing waypoint file) counts as none.
    const int count = graph ? static_cast<int>(graph->GetNodeCount()) : 0;
    if (count == 0 || !Play())
    {
        // The success flag is ignored, so a failed search still leaves the last attempt as the
        // position.
        CalculateRandomPosition(m_position);
    }
    else
    {
        // The shared cursor advances round-robin, so successive fish take successive waypoints. A
        // negative cursor is brought into range: −6 becomes (−5) % 4 = −1, then 3 when count is 4.
        int next = (graph->m_cursor + 1) % count;
        if (next < 0)
            next += count;
        graph->m_cursor = next;
        m_waypoint = graph->GetNode(static_cast<unsigned int>(next));
        m_position = m_waypoint->GetPosition();
    }
    if (m_node)
        m_node->setPosition(m_position);
}

float Fish::HalfHeight() const
{
    if (!m_geometry)
        return 0.f;
    const irr::core::aabbox3df& box = m_geometry->getBoundingBox();
    // For example, a box 9 units tall gives 4.
    return ((box.MaxEdge.Y - box.MinEdge.Y) - 1.f) * 0.5f;
}

bool Fish::CalculateRandomPosition(irr::core::vector3df& out) const
{
    if (!m_area || !m_info)
        return false;
    const int h = static_cast<int>(HalfHeight());
    const irr::core::vector3df centre = m_area->GetCenter();
    const float k = static_cast<float>(m_info->depth);
    for (int attempt = 1;; ++attempt)
    {
        const int radius = getRand(0, static_cast<int>(m_area->GetRadius()));
        const float angle = static_cast<float>(getRand(0, 360)) * irr::core::DEGTORAD;
        out.X = centre.X + radius * std::cos(angle);
        out.Z = centre.Z + radius * std::sin(angle);
        const float b = Play() ? CLevel::GetInstance()->GetCollisionWithBottom(out).Y : kMenuBottom;
        // With bottom b = −300, h = 10 and depth 0, Y lies between −10 and −90. Depth 1 gives −110
        // to −190. Each depth takes the next third of the column, widened by h at both ends.
        out.Y = getRand(k * b / 3.f - h, h + (k + 1.f) * b / 3.f);
        // A fish whose top would break the surface is pushed down to −h.
        if (out.Y + h > 0.f)
            out.Y = static_cast<float>(-h);
        if (attempt >= kPositionAttempts)
            return false;
        // The water must be at least the model's full height deep here for the point to count.
        if (std::abs(static_cast<int>(b)) >= 2 * h)
            return true;
    }
}

void Fish::RestrainPosition()
{
    const float c = HalfHeight();
    CLevel::GetInstance()->RestrainPosition(m_position, -20.f - c, c);
    if (m_node)
        m_node->setPosition(m_position);
}

int Fish::LureAttraction(int movement) const
{
    const int species = GetSpecies();
    const int family = CSingleton<Gear>::GetInstance()->GetFamilyLureIndex();
    int a = 0;
    // Each part is added only when its index is in range, so an unknown species, family or motion
    // adds nothing.
    if (species >= 0 && species < FISH_SPECIES_COUNT && family >= 0 && family < LURE_FAMILY_COUNT)
        a = AttractionValues[species][family];
    // A family the player does not own (level -1) counts as level 0.
    const int level =
        family >= 0 && family < LURE_FAMILY_COUNT ? ProgressData::GetInstance()->GetTackleImprove(0, family) : 0;
    if (level >= 0 && level < 4)
        a += ImproveValues[level];
    const int motion = m_info ? m_info->motion : -1;
    if (motion >= 0 && motion < 3 && movement >= 0 && movement < 3)
        a += MotionValues[motion][movement];
    return a;
}

int Fish::DistanceAttraction(float distance)
{
    // One point less each full 100 units away, down to 1.
    int d = static_cast<int>(distance * 0.01f);
    if (d > MaxDistanceValue - 1)
        d = MaxDistanceValue - 1;
    if (d < 0)
        d = 0;
    return MaxDistanceValue - d;
}

bool Fish::TakesLure(float distance) const
{
    // For example, a lure value of 65 plus 8 for nearness makes 73, below 80, so the fish does not
    // go for it.
    return LureAttraction(1) + DistanceAttraction(distance) >= kTakeAttraction;
}

bool Fish::UpdateAttractionFactor(unsigned int dt)
{
    m_attractionTimer += dt;
    if (m_attractionTimer <= kAttractionPeriod)
        return false;
    // The timer is reset to 0 rather than reduced, so the overshoot is dropped. With 16 ms frames,
    // a new value comes every 94 frames (1504 ms).
    m_attractionTimer = 0;
    ++m_attractionTicks;

    // Off screen or during the quiet periods the value is 0. Since a computed value is clamped to
    // at least 1, 0 marks a fish with no value this period.
    if (!IsInFrustum(0.f) || m_attractionTicks <= kQuietPeriods)
    {
        m_attraction = 0;
        return false;
    }
    if (Play() && Play()->m_cheatAttract)
    {
        m_attraction = 100;
        return true;
    }

    const FishingLine* line = FishSurroundings::Line();
    int movement = 0;
    // Shaking takes precedence over reeling; a line with neither counts as a still lure.
    if (line && line->m_shaking)
        movement = 2;
    else if (line && line->m_reelForce != irr::core::vector3df(0, 0, 0))
        movement = 1;
    int a = LureAttraction(movement);

    a += DistanceAttraction(line ? m_position.getDistanceFrom(line->m_points[FishingLine::kLure]) : kNoLureDistance);

    // For example, −5 becomes 1 and 130 becomes 100.
    m_attraction = a < 1 ? 1 : (a > 100 ? 100 : a);
    return true;
}

bool Fish::IsFishInInfoArea()
{
    const FishingLine* line = FishSurroundings::Line();
    return m_node && m_node->isVisible() && line &&
           m_position.getDistanceFrom(line->m_points[FishingLine::kLure]) < kInfoReach;
}

bool Fish::IsInFrustum(float) const
{
    // Only the mesh node is tested; the distance argument has no effect.
    return !CVavorivo::s_scene->isCulled(m_geometry);
}

AttractionPattern Fish::GetPattern()
{
    const int index = getRand(0, 3);
    return m_info ? m_info->patterns[index] : AttractionPattern();
}

void Fish::SetVisible(bool visible)
{
    if (m_node)
        m_node->setVisible(visible);
}

void Fish::SetVertexColorEnable(bool enable)
{
    if (m_node)
        CVavorivo::SetNodeMaterialFlag(m_node, irr::video::E_MATERIAL_FLAG(2), !enable);
}

int Fish::GetStrength() const
{
    return m_info ? m_info->strength : 0;
}

int Fish::GetSprId() const
{
    return m_info ? m_info->sprite : 0;
}

int Fish::GetFrameId() const
{
    return m_info ? m_info->frame : 0;
}

void Fish::DebugAttraction()
{
    irr::gui::IGUIEnvironment* gui = CVavorivo::s_scene ? CVavorivo::s_scene->getGUIEnvironment() : nullptr;
    irr::gui::IGUIFont* font = gui ? gui->getBuiltInFont() : nullptr;
    if (!font)
        return;
    const irr::core::position2d<int> at = CVavorivo::GetPositionInScreen(m_position);
    // The text is drawn in white in a 100 × 50 box whose corner is the fish's screen position.
    font->draw(std::to_string(m_attraction).c_str(), irr::core::rect<irr::s32>(at.X, at.Y, at.X + 100, at.Y + 50),
               irr::video::SColor(255, 255, 255, 255));
}

int Fish::GetCurrentFightState() const
{
    // An empty stack reads as 5, the value FSStruggle uses for kIdle.
    return m_stateStack.empty() ? 5 : m_stateStack.back()->m_subState;
}

bool Fish::IsClipLooping() const
{
    return m_animManager ? m_animManager->GetLoop() : true;
}

void Fish::Update(unsigned int dt)
{
    // The flags are cleared before the state runs. A state that wants a yaw, a flat turn or no
    // turn must set them again every frame; otherwise the model follows m_direction.
    m_prevPosition = m_position;
    m_useYawAngle = false;
    m_flatOrientation = false;
    m_skipOrientation = false;

    GetCurrentState()->Update(this, dt);

    if (m_skipOrientation || !m_node)
        return;
    // The previous rotation goes to both direction helpers, which can build on the current turn.
    const irr::core::quaternion previous = m_node->getRotation();
    irr::core::quaternion rotation;
    if (m_useYawAngle)
        rotation = YawRotation(m_yawAngle);
    else if (m_flatOrientation)
        rotation = FlatRotation(m_direction, previous);
    else
        rotation = DirectionRotation(m_direction, previous);
    m_node->setRotation(rotation);
}

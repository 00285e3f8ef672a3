// The animated map picture of the world map and the location maps: an under image, a 3D water
// surface seen through the main image's transparent parts, sprite animations placed on the map
// (looping ones, and ones that play now and then in front of or behind the main image), a bird that
// crosses the map once in a long while and three clouds drifting to the right. It draws through the
// game's sprites and owns no texture.
#pragma once

#include "BaseTypes.h"

#include <vector>

class ASprite;
class TextureAnimation;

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

//! One sprite animation placed on a map.
struct MapAnimation
{
    ASprite* sprite; //!< not owned
    int animation;
    int x; //!< before the layer's offset
    int y;
    int transform; //!< bit 0 mirrors horizontally, bit 1 vertically
    bool loops;    //!< drawn every frame; otherwise played once at random moments
};

class LocationMenu
{
public:
    //! The sprites the layer itself draws: the bird (animation 0) and the clouds (frames 0 to 5).
    static constexpr int kBirdSprite = 82;
    static constexpr int kCloudSprite = 88;
    //! A cloud at or past this x goes back to kCloudRestart.
    static constexpr float kCloudWrap = 530.0f;
    static constexpr float kCloudRestart = -70.0f;

    //! One way across the map for the bird.
    struct BirdPath
    {
        int startX, startY;
        int endX; //!< not used by the flight
        int endY;
        int flagsA, flagsB; //!< drawing anchor flags, or-ed together
        int stepX, stepY;   //!< pixels per drawn frame
    };

    //! The bird's paths and where it is on its flight.
    struct BirdFlight
    {
        BirdFlight();
        BirdPath paths[4];
        float x, y;
        int path;
        //! Clock value the next flight waits for; a flight starts once the clock has passed it by
        //! more than maxDelay.
        irr::u32 nextFlight;
        bool flying;
        int minDelay, maxDelay;
    };

    LocationMenu();
    //! Frees the animation lists and the bird; the owner removes the water-map node first.
    virtual ~LocationMenu();
    LocationMenu(const LocationMenu&) = delete;
    LocationMenu& operator=(const LocationMenu&) = delete;

    void AddClouds() { m_cloudsOn = true; }
    void AddBirds() { m_birdsOn = true; }
    void SetMainMap(ASprite* sprite, int frame);
    void SetUnderMap(ASprite* sprite, int frame);
    //! Places an animation on one of the four lists; an animation the sprite lacks is not added.
    void AddMapAnimation(ASprite* sprite, int animation, int x, int y, int transform, bool loops, bool behind);

    //! Takes the water surface with the caller's reference: attaches it under the scene root,
    //! hides it and gives its meshes the vertex-alpha water material.
    void SetWaterMapNode(irr::scene::ISceneNode* node);
    void SetWaterMapNodeVisible(bool visible);
    //! Moves the water surface to that x; y and z stay.
    void MoveWaterMapNode(int x);
    //! Scrolls texture coordinate set 0 of the water meshes' first buffer.
    void SetUV(float du, float dv);
    void SetWaterMapNodeTexture(irr::video::ITexture* texture);
    //! Detaches the water surface and drops the layer's reference.
    void RemoveWaterMapNode();

    //! The under image, drawn before the scene.
    void RenderUnder();
    //! Everything drawn after the scene: animations behind, main image, animations in front,
    //! bird and clouds. The alpha fades the animations and the bird only.
    void Render(int alpha);
    //! Moves the clouds on (unless the game is paused) and draws them.
    void RenderClouds(int alpha);
    //! Start the next random animation in front of or behind the main image when it is time.
    void UpdateAnimation();
    void UpdateBehindAnimation();
    //! One frame of the bird's flight, or the wait for the next one.
    void UpdateBirds();

    std::vector<MapAnimation> m_frontRandom;
    std::vector<MapAnimation> m_frontLooping;
    std::vector<MapAnimation> m_behindRandom;
    std::vector<MapAnimation> m_behindLooping;
    ASprite* m_mainMapSprite;
    int m_mainMapFrame;
    ASprite* m_underMapSprite;
    int m_underMapFrame;
    //! Added to every x of the layer.
    int m_offset;
    //! Kept here for the layer's users; the layer does not read it.
    int m_alpha;
    int m_frontIndex;
    irr::u32 m_frontStart;
    int m_frontInterval;
    int m_behindIndex;
    irr::u32 m_behindStart;
    int m_behindInterval;
    float m_cloudX[3];
    BirdFlight* m_bird;
    bool m_cloudsOn;
    bool m_birdsOn;
    //! The water frames the map screens step; set on the world map's layer only, not owned.
    TextureAnimation* m_waterAnimation;
    //! The water surface; the layer holds one reference.
    irr::scene::ISceneNode* m_waterMapNode;

private:
    //! Shared by the front and behind random lists.
    static void UpdateRandom(const std::vector<MapAnimation>& list, int& index, irr::u32& start, int& interval,
                             int minInterval, int maxInterval);
    void DrawRandom(const std::vector<MapAnimation>& list, int index, int alpha) const;
    void DrawLooping(const std::vector<MapAnimation>& list, int alpha) const;
};

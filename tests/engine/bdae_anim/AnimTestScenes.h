// Animations written by the content writer and loaded as an image, for the track tests.
#pragma once

#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/ColladaRegistry.h"
#include "collada/ResIndexWords.h"
#include "collada/animation/CAnimationTrack.h"
#include "collada/animation/IAnimationTrackEx.h"
#include "content/BdaeWriter.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace anim_test
{
using namespace irr;

//! A loaded scene image with its index words linked, as after loading.
class LoadedScene
{
public:
    // Encodes the scene and copies the bytes into a block of 32-bit words. The image is then set,
    // initialised, marked valid and only then has its index words linked, the order a loaded file
    // goes through.
    explicit LoadedScene(const content::BdaeScene& scene)
    {
        const std::string bytes = content::EncodeBdae(scene);
        // Rounds up to whole words; for example, 10 bytes take 3 words. The bytes past the end of
        // the encoding stay zero from the resize.
        m_block.resize((bytes.size() + 3) / 4);
        std::memcpy(m_block.data(), bytes.data(), bytes.size());
        m_image.setImage(m_block.data(), u32(bytes.size()));
        m_image.Init();
        m_image.setValid(true);
        collada::linkIndexWords(m_image, *root(), false);
    }

    // The image's root record, read as the collada root that every accessor below starts from.
    collada::SCollada* root() const { return m_image.root<collada::SCollada>(); }
    const res::File& image() const { return m_image; }
    collada::SAnimation& animation(u32 i) const { return m_image.items(root()->Animations)[i]; }

    //! The track of animation i (null when it gets none), released with the scene.
    collada::CAnimationTrack* track(u32 i = 0)
    {
        collada::CAnimationTrack* t = collada::registry::constructAnimationTrack(m_image, animation(i));
        // A null track is returned but not stored. A stored track is dropped when the scene is
        // destroyed, and since m_tracks is the last member, that happens before the image and the
        // block go.
        if (t)
            m_tracks.emplace_back(t);
        return t;
    }

    //! The keys of animation i as its kind reads them.
    collada::SAnimationKeys keys(u32 i = 0) const
    {
        collada::SAnimationKeys k;
        collada::registry::resolveAnimationKeys(m_image, animation(i), k);
        return k;
    }

    // The shared stateless kind for the animation's kind number; damaged animations have kind 0.
    collada::IAnimationTrackEx* kind(u32 i = 0) const
    {
        return collada::registry::getAnimationTrackEx(collada::registry::getAnimationKind(m_image, animation(i)));
    }

private:
    // Tracks are reference counted, so they are released with drop rather than delete.
    struct Dropper
    {
        void operator()(collada::CAnimationTrack* t) const { t->drop(); }
    };

    std::vector<u32> m_block;
    res::File m_image;
    std::vector<std::unique_ptr<collada::CAnimationTrack, Dropper>> m_tracks;
};

// A single-channel animation of float values. The interpolation defaults to 1; the tests pass 0
// for a stepped sampler.
inline content::BdaeAnimation floatAnimation(s32 type, std::vector<s32> times, std::vector<f32> values,
                                             u32 interpolation = 1)
{
    content::BdaeAnimation a;
    a.channelType = type;
    a.times = std::move(times);
    a.values = std::move(values);
    a.interpolation = interpolation;
    return a;
}

// Byte-valued keys with an optional default value; the interpolation keeps the writer's default.
inline content::BdaeAnimation byteAnimation(s32 type, std::vector<s32> times, std::vector<u8> bytes,
                                            std::vector<u8> defaultValue = {})
{
    content::BdaeAnimation a;
    a.channelType = type;
    a.times = std::move(times);
    a.bytes = std::move(bytes);
    a.defaultValue = std::move(defaultValue);
    return a;
}

inline content::BdaeScene sceneOf(std::vector<content::BdaeAnimation> animations)
{
    content::BdaeScene scene;
    scene.animations = std::move(animations);
    return scene;
}

} // namespace anim_test

// Where the resource file manager reaches the parts of the binary scene module that later work
// builds, and the table of animation track kinds by channel type.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace res
{
class File;
} // namespace res

namespace collada
{
struct SAnimation;
struct SAnimationKeys;
class CAnimationTrack;
class IAnimationTrackEx;

namespace registry
{
//! Index of the stateless track kind for the animation's channel type in the table of shared
//! kinds; 0 when the type has none or the animation's keys do not resolve (no keys, a missing
//! source, too few values). Needs the sampler words linked.
u32 getAnimationKind(const res::File& image, const SAnimation& animation);

//! The shared kind of an index that getAnimationKind gave, or null (0 or unknown).
IAnimationTrackEx* getAnimationTrackEx(u32 kind);

//! Resolves the keys as the animation's channel type reads them; false for an unknown type or
//! keys that do not resolve.
bool resolveAnimationKeys(const res::File& image, const SAnimation& animation, SAnimationKeys& keys);

//! A new track (reference count 1) for the animation's channel type, or null for a type without
//! a track or keys that do not resolve.
CAnimationTrack* constructAnimationTrack(const res::File& image, const SAnimation& animation);
} // namespace registry
} // namespace collada
} // namespace irr

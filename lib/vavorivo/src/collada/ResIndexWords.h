// The post-load step that turns the index words of a scene image (sampler sources, material effects
// and images, effect samplers, surfaces and texture entries, morph targets) into pointer words.
#pragma once

namespace irr
{
namespace res
{
class File;
} // namespace res

namespace collada
{
struct SCollada;

//! Each index word becomes the offset of the record it indexes, or 0 when it is -1 or out of
//! range, and is listed as a pointer word. With linkedBefore (an image processed through another
//! File) the words already hold offsets and are only listed.
void linkIndexWords(res::File& image, SCollada& root, bool linkedBefore);

} // namespace collada
} // namespace irr

// Parses the input as a shader or entity script and reads every block's words as the level's
// materials and texture lists do.
#include "IQ3Shader.h"
#include "loaders/CQ3ScriptParser.h"

#include <cstdint>

using namespace irr;

namespace
{
// Writing each result to a volatile keeps the compiler from dropping the parsing calls as unused
// work.
volatile f32 g_sink;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    scene::CQ3ScriptParser parser;
    // The parser calls the lambda with each group list it builds, and the lambda reads every group
    // through the same helpers the level uses.
    parser.parse(reinterpret_cast<const c8*>(data), static_cast<u32>(size), [](scene::quake3::SVarGroupList*& list) {
        for (u32 g = 0; g < list->VariableGroup.size(); ++g)
        {
            const scene::quake3::SVarGroup& group = list->VariableGroup[g];
            scene::quake3::SBlendFunc blend;
            // "blendfunc" and "alphafunc" are both read into the same blend, so the sink sees
            // whichever the second call leaves.
            scene::quake3::getBlendFunc(group.get("blendfunc"), blend);
            scene::quake3::getBlendFunc(group.get("alphafunc"), blend);
            g_sink = blend.param + (scene::quake3::getCullingFunction(group.get("cull")) ? 1.f : 0.f);
            for (u32 v = 0; v < group.Variable.size(); ++v)
            {
                core::array<video::ITexture*> textures;
                // The position starts at 0 for each variable and is summed with the texture count,
                // so both results of getTextures reach the sink.
                u32 position = 0;
                scene::quake3::getTextures(textures, group.Variable[v].content, position, nullptr, nullptr);
                // The name length after cutExtension is added in as well, so that call's result is
                // also used.
                g_sink = static_cast<f32>(textures.size() + position) +
                         static_cast<f32>(scene::quake3::cutFileExtension(group.Variable[v].name).size());
            }
        }
    });
    return 0;
}

// Reads the input as the material script of a small Ogre mesh of two submeshes: the script is
// written to a file of this process's own, beside the name the mesh is loaded under.
#include "StaticMeshFuzz.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
void put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, unsigned v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::string chunk(unsigned id, const std::string& payload)
{
    std::string out;
    put16(out, id);
    put32(out, static_cast<unsigned>(6 + payload.size()));
    return out + payload;
}

//! One triangle of positions, and submeshes naming the materials "m" and "n".
std::string meshBytes()
{
    std::string element;
    for (unsigned v : {0u, 2u, 1u, 0u, 0u})
        put16(element, v);
    std::string data;
    for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f})
    {
        unsigned bits;
        std::memcpy(&bits, &f, 4);
        put32(data, bits);
    }
    std::string buffer;
    put16(buffer, 0);
    put16(buffer, 12);
    std::string geometry;
    put32(geometry, 3);
    geometry += chunk(0x5100, chunk(0x5110, element)) + chunk(0x5200, buffer + chunk(0x5210, data));
    std::string mesh(1, '\0');
    mesh += chunk(0x5000, geometry);
    for (const char* name : {"m", "n"})
    {
        std::string sub = std::string(name) + "\n\x01";
        put32(sub, 3);
        sub += '\0';
        for (unsigned i : {0u, 1u, 2u})
            put16(sub, i);
        mesh += chunk(0x4000, sub);
    }
    std::string file;
    put16(file, 0x1000);
    return file + "[MeshSerializer_v1.40]\n" + chunk(0x3000, mesh);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string base = "/tmp/ogre_material_fuzz_" + std::to_string(getpid());
    static const std::string mesh = meshBytes();
    const std::string script = base + ".material";
    if (FILE* out = std::fopen(script.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    fuzzStaticModel(reinterpret_cast<const uint8_t*>(mesh.data()), mesh.size(), (base + ".mesh").c_str());
    std::remove(script.c_str());
    return 0;
}

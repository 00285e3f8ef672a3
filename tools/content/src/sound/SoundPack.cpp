/*
 * Writes sounds of the catalogue as ADPCM wave files named <name>.msadpcm in a sound folder under
 * the output directory. Each chosen entry is synthesised into 16-bit samples and then encoded at
 * the pack's rate with its own channel count and block alignment. An unknown name, a synthesis
 * error or a failed write prints a line to stderr and returns false at once, and files already
 * written stay in place.
 */
#include "content/sound/SoundPack.h"

#include "content/ByteWriter.h"
#include "content/sound/AdpcmEncoder.h"
#include "content/sound/SoundSynth.h"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace content
{

bool WriteSounds(const std::string& outDir, const std::vector<std::string>& names)
{
    // An empty name list takes the whole catalogue in its order; otherwise the names' own order is
    // kept, and a name given twice is written twice.
    std::vector<const SoundEntry*> chosen;
    for (const SoundEntry& entry : SoundCatalogue())
        if (names.empty())
            chosen.push_back(&entry);
    for (const std::string& name : names)
    {
        const SoundEntry* found = nullptr;
        // Every name is looked up before any file is written; when the catalogue holds a name
        // twice, the later entry wins.
        for (const SoundEntry& entry : SoundCatalogue())
            if (entry.name == name)
                found = &entry;
        if (!found)
        {
            std::fprintf(stderr, "sounds: no sound \"%s\"\n", name.c_str());
            return false;
        }
        chosen.push_back(found);
    }

    std::error_code error;
    std::filesystem::create_directories(outDir + "/sound", error);
    for (const SoundEntry* entry : chosen)
    {
        const std::string path = outDir + "/sound/" + entry->name + ".msadpcm";
        std::string file;
        try
        {
            file = EncodeAdpcmWave(SynthesiseSound(*entry), entry->channels, kSoundRate, entry->blockAlign);
        }
        catch (const std::exception& error)
        {
            std::fprintf(stderr, "sounds: %s: %s\n", entry->name.c_str(), error.what());
            return false;
        }
        if (!WriteFile(path, file))
        {
            std::fprintf(stderr, "sounds: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace content

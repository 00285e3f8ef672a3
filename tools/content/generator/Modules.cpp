/*
 * Lists the content kinds in the order they run, each with its help text, whether it takes ids,
 * and the function that writes it. Writers that only take an output folder and report success are
 * wrapped in lambdas that turn false into an exception through Require. Ids hands such a writer
 * the ids chosen for its kind.
 */
#include "Module.h"
#include "ClientPacks.h"

#include "CatalogueContent.h"
#include "content/oconf/OnlineConfig.h"
#include "content/sound/SoundPack.h"
#include "content/text/StringPacks.h"

#include <stdexcept>

namespace content
{

namespace
{
// The ids chosen for a kind; empty for the whole kind.
std::vector<std::string> Ids(const Context& c, const char* kind)
{
    // Both a kind absent from the selection and a kind named without ids give an empty list, which
    // the writers read as the whole kind. With "sounds:b,a" the set's sorted order gives {"a",
    // "b"}.
    const auto found = c.selection.kinds().find(kind);
    return found == c.selection.kinds().end() ? std::vector<std::string>()
                                              : std::vector<std::string>(found->second.begin(), found->second.end());
}
} // namespace

const std::vector<Module>& Modules()
{
    // Built on the first call and kept. The lambdas capture nothing, so they convert to the plain
    // function pointer run. The rows run in this order: "strings" before "fonts".
    static const std::vector<Module> modules = {
        {"sprites", "the art sprites' entries of \"spriteslib.bar\" and their pictures in \"data\"; ids 0-4, 51-150",
         true, WriteSprites},
        {"strings", "the string packs \"strings/<code>.bar\"; ids EN FR DE ES IT JA KO SC", true,
         [](Context& c) { Require(WriteStringPacks(c.bundle.outDir(), Ids(c, "strings")), "strings"); }},
        {"fonts", "the glyph sheets' entries of \"spriteslib.bar\" and their pictures in \"data\"; ids 5-50", true,
         WriteFonts},
        {"textures", "the 2D textures in \"data\" no model owns (splash, white, particles); ids are file names", true,
         WriteTextures},
        {"models",
         "the anglers, rods, reels, lines and lures (\".bdae\" in \"data\") and their textures; ids are file names",
         true, WriteModels},
        {"fish", "the fish species' models (\".bdae\" in \"data\") and their textures; ids are file names", true,
         WriteFish},
        {"play",
         "the boat, aim marker, wave, splash, fish-direction arrows and spot intros (\".bdae\" in \"data\") and "
         "their textures; ids are file names",
         true, WritePlayModels},
        {"menu",
         "the menu scene, dock, water planes and map water (\".bdae\" in \"data\") with their textures, and the "
         "frames \"Water_0_00.png\" ... \"Water_0_29.png\"; ids are file names",
         true, WriteMenuModels},
        {"levels",
         "the fishing spots' scenery (\".bdae\" in \"data\") with its textures, buoy frames and scene files "
         "\"Level1A.irr\" ... in \"data\", the waypoint files in \"waypoints\"; ids are file names",
         true, WriteLevels},
        {"missions", "the mission scripts \"scripts.dat\"", false, WriteMissions},
        {"sounds", "the effects and tracks \"sound/<name>.msadpcm\"; ids are their names", true,
         [](Context& c) { Require(WriteSounds(c.bundle.outDir(), Ids(c, "sounds")), "sounds"); }},
        {"oconf", "the online configuration \"oconf.bar\"", false,
         [](Context& c) { Require(WriteOnlineConfig(c.bundle.outDir()), "oconf"); }},
        {"client", "the community client's packs \"kvr_font.pak\", \"kvr_res.pak\", \"kvr_str.pak\", \"kvr_ad.pak\"",
         false, WriteClientPacks},
        {"catalogue",
         "the promotion catalogue's \"vurdata\", \"VurConfig\", \"textures\", \"window\", \"demodata\" and "
         "\"strings.bar\"",
         false, [](Context& c) { Require(catalogue::WriteCatalogueBundle(c.bundle.outDir()), "catalogue"); }},
        // Further content kinds are added here, one row each, in the order they should run (the
        // string packs before the fonts, whose Latin sheets show the letters the texts use). A kind
        // written by a function of the form bool Write...(const std::string& outDir) takes no ids:
        //   {"kind", "...", false, [](Context& c) { Require(WriteKind(c.bundle.outDir()), "kind"); }},
    };
    return modules;
}

// A false result always becomes std::runtime_error, so one failing module stops the run rather
// than leaving its files half written unnoticed.
void Require(bool ok, const char* kind)
{
    if (!ok)
        throw std::runtime_error(std::string("the ") + kind + " module failed");
}

} // namespace content

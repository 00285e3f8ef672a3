// Every generated model read by the independent reader of binary scene images (header,
// relocation table, version, nodes, clips, meshes) against the model table; and the reader's
// own faults on damaged images, so that a silent reader cannot pass.
#include "ModelTable.h"
#include "tools/ContentTestSupport.h"

#include "content/BdaeWriter.h"
#include "content/ZipWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using namespace models_test;

// Writes the lines the model checker reads for one entry. A clip's range is written only when its
// start is not negative.
std::string Rules(const ModelEntry& entry)
{
    std::ostringstream out;
    out << "file " << entry.file << "\nmesh\n";
    for (const std::string& node : entry.nodes)
        out << "node " << node << "\n";
    for (const content::ClipRange& clip : entry.clips)
    {
        out << "clip " << clip.name;
        if (clip.start >= 0)
            out << " " << clip.start << " " << clip.end;
        out << "\n";
    }
    for (const auto& [name, ms] : entry.longer)
        out << "longer " << name << " " << ms << "\n";
    for (const auto& [index, clip] : entry.indexes)
        out << "index " << index << " " << clip.start << " " << clip.end << "\n";
    // Only anglers and fish are expected to carry a skin controller.
    if (entry.kind == Kind::Angler || entry.kind == Kind::Fish)
        out << "skin\n";
    // Every fish expects 49 clips, and clip 28 of FishClips must run 150 longer.
    if (entry.kind == Kind::Fish)
        out << "clips 49\nlonger " << content::FishClips().at(28).name << " 150\n"; // 0 to 39, then nine named
    if (entry.kind == Kind::Lure)
        out << "clips 5\n"; // indexes 0 to 3 and "Menu"
    // Lines are the one kind expected to have no animation track.
    if (entry.kind != Kind::Line)
        out << "animated\n";
    return out.str();
}

//! Whether a line of the report names the file and holds the fault.
bool Reports(const std::string& report, const std::string& file, const std::string& fault)
{
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(file + ": ", 0) == 0 && line.find(fault) != std::string::npos)
            return true;
    return false;
}

std::string Check(const std::string& data, const std::string& table)
{
    // The data file and table paths are single-quoted for the shell. Errors are merged into the
    // output.
    return content_test::Output(content_test::Python() + " " + ANGLECREST_CONTENT_TESTS_DIR +
                                "/python/check_models.py '" + data + "' '" + table + "' 2>&1");
}

TEST(ModelFiles, EveryModelOfTheTableReadsBackWithItsNodesAndClips)
{
    const std::vector<ModelEntry> table = ModelTable();
    // 3 + 15 + 5 + 4 + 18 + 29 = 74 entries, the count the checker must report as ok.
    ASSERT_EQ(table.size(), 3u + 15 + 5 + 4 + 18 + 29);
    std::string rules;
    for (const ModelEntry& entry : table)
        rules += Rules(entry);
    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("table"), rules);
    EXPECT_EQ(Check(content_test::Bundle("data"), folder.path("table")), "ok 74\n");
}

TEST(ModelFiles, ReaderFindsDamagedImagesAndMissingParts)
{
    // A small valid model, then the same file damaged in each way the writer can.
    content::BdaeScene scene;
    content::BdaeClip clip;
    clip.name = "Menu";
    clip.end = 100;
    scene.clips = {clip};
    content::BdaeVisualScene visual;
    visual.id = "scene";
    visual.nodes.resize(1);
    visual.nodes[0].name = "D_Grip";
    scene.visualScenes = {visual};
    scene.sceneInstances = {"#scene"};
    const struct
    {
        const char* file;
        content::BdaeDamage damage;
        const char* fault;
    } cases[] = {
        {"sound.bdae", content::BdaeDamage::None, nullptr},
        {"signature.bdae", content::BdaeDamage::Signature, "no BRES signature"},
        {"count.bdae", content::BdaeDamage::CountPastEnd, "outside the image"},
        {"misaligned.bdae", content::BdaeDamage::MisalignedEntry, "misaligned"},
        {"duplicate.bdae", content::BdaeDamage::DuplicateEntry, "repeated"},
        {"header.bdae", content::BdaeDamage::HeaderEntry, "header or table word"},
        {"target.bdae", content::BdaeDamage::HeaderTarget, "outside the records"},
    };
    content::ZipWriter zip;
    std::string rules;
    for (const auto& c : cases)
    {
        // Each kind of damage gets its own entry in the archive, with the same rules.
        zip.add(c.file, content::EncodeBdae(scene, c.damage), true);
        rules += std::string("file ") + c.file + "\nnode D_Grip\nclip menu 0 100\n";
    }
    // The version is set only after the loop, so version.bdae alone carries it. Its rules ask for
    // a node, a clip, an index, a clip count, a skin, a mesh and animation that this scene lacks,
    // so each must be reported.
    scene.version = "0,0,0,323";
    zip.add("version.bdae", content::EncodeBdae(scene), true);
    rules += "file version.bdae\nnode D_cam1\nclip idle\nindex 0 0 99\nclips 2\nskin\nmesh\nanimated\n";
    // Listed in the table but never added to the archive, so the checker must report it missing.
    rules += "file absent.bdae\n";

    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("data"), zip.finish());
    test_support::writeBytes(folder.path("table"), rules);
    const std::string report = Check(folder.path("data"), folder.path("table"));
    // The undamaged copy must not appear on any report line at all.
    EXPECT_EQ(report.find("sound.bdae"), std::string::npos) << report;
    for (const auto& c : cases)
    {
        if (!c.fault)
            continue;
        EXPECT_TRUE(Reports(report, c.file, c.fault)) << c.file << "\n" << report;
    }
    for (const char* fault : {"version '0,0,0,323'", "no node D_cam1", "no clip idle", "clip 0 missing", "1 clips",
                              "no skin controller", "no mesh", "no animation track"})
        EXPECT_TRUE(Reports(report, "version.bdae", fault)) << fault << "\n" << report;
    EXPECT_TRUE(Reports(report, "absent.bdae", "missing")) << report;
}

} // namespace

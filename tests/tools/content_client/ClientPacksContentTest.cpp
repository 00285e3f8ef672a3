// The community client's packs in the built bundle, read by the independent Python readers of
// this folder, the picture checker and the font's own metrics; and written identically twice.
#include "ClientPacks.h"
#include "content/ByteWriter.h"
#include "tools/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Script(const std::string& name)
{
    return std::string(ANGLECREST_CONTENT_TESTS_DIR) + "/content_client/" + name;
}

// The checker's output and exit status.
int RunCheck(const std::string& arguments, std::string& output)
{
    // The folder is removed when RunCheck returns, so the output is read into the caller's string
    // before that.
    test_support::TempFolder folder;
    const std::string out = folder.root() + "/out.txt";
    // Both streams go to the file, so the caller's << output shows the checker's diagnostics
    // whenever the status is not zero.
    const int status =
        test_support::runCommand(content_test::Python() + " " + arguments + " > '" + out + "' 2>&1");
    output = test_support::readBytes(out);
    return status;
}

TEST(ClientPacksContentTest, PacksSpritesAndPicturesReadBack)
{
    std::string output;
    EXPECT_EQ(RunCheck(Script("check_client_packs.py") + " '" + content_test::Bundle() + "'", output), 0) << output;
}

TEST(ClientPacksContentTest, EveryTextCarriesExactlyTheDirectivesTheClientFills)
{
    std::string output;
    EXPECT_EQ(RunCheck(Script("check_client_texts.py") + " '" + content_test::Bundle("kvr_str.pak") + "'", output), 0)
        << output;
    // The exact text is pinned, so a language dropped or a changed count fails even when the exit
    // status is zero.
    EXPECT_EQ(output, "EN 247\nDE 247\nFR 247\nIT 247\nSP 247\n");
}

TEST(ClientPacksContentTest, TextsFitTheirPlacesInEveryLanguage)
{
    std::string output;
    EXPECT_EQ(RunCheck(Script("check_client_places.py") + " '" + content_test::Bundle() + "'", output), 0) << output;
    EXPECT_EQ(output, "EN ok\nDE ok\nFR ok\nIT ok\nSP ok\n");
}

TEST(ClientPacksContentTest, GlyphWidthsFollowTheFacesAdvances)
{
    // fc-match prints the path of the font file it picks for the name. The assertion stops the
    // test before an empty path reaches the checker.
    const std::string face = content_test::Output("fc-match -f '%{file}' 'DejaVu Sans'");
    ASSERT_FALSE(face.empty());
    std::string sizes;
    // One "size+tightening" argument per client font, in the order of ClientFontSizes.
    for (int i = 0; i < content::kClientFontCount; ++i)
        sizes += " " + std::to_string(content::ClientFontSizes()[i]) + "+" +
                 std::to_string(content::ClientFontTightening()[i]);
    std::string output;
    EXPECT_EQ(RunCheck(Script("check_client_fonts.py") + " '" + content_test::Bundle("kvr_font.pak") + "' '" + face +
                           "'" + sizes,
                       output),
              0)
        << output;
    EXPECT_NE(output.find("font14 20"), std::string::npos) << output;
}

TEST(ClientPacksContentTest, AdvertisementIsAPngAfterSeventeenZeroBytes)
{
    const std::string pack = test_support::readBytes(content_test::Bundle("kvr_ad.pak"));
    ASSERT_GT(pack.size(), 17u);
    // The 17 zero bytes are split off, and only the rest is written out as the PNG for pngcheck.
    EXPECT_EQ(pack.substr(0, 17), std::string(17, '\0'));
    test_support::TempFolder folder;
    const std::string png = folder.root() + "/ad.png";
    ASSERT_TRUE(content::WriteFile(png, pack.substr(17)));
    // pngcheck -q prints only problems. With stdout discarded, only its exit status decides.
    EXPECT_EQ(test_support::runCommand("pngcheck -q '" + png + "' > /dev/null"), 0);
}

TEST(ClientPacksContentTest, TwoRunsWriteTheSameBytes)
{
    test_support::TempFolder first, second;
    ASSERT_EQ(content_test::RunGenerator("--out '" + first.root() + "' --only client"), 0);
    ASSERT_EQ(content_test::RunGenerator("--out '" + second.root() + "' --only client"), 0);
    for (const char* name : {"kvr_font.pak", "kvr_res.pak", "kvr_str.pak", "kvr_ad.pak"})
    {
        const std::string bytes = test_support::readBytes(first.root() + "/" + name);
        // Two empty files would also compare equal, so each file must hold bytes.
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_TRUE(bytes == test_support::readBytes(second.root() + "/" + name)) << name;
        // The build's bundle must hold the same pack, which ties it to the current generator.
        EXPECT_TRUE(bytes == test_support::readBytes(content_test::Bundle(name))) << name;
    }
}
} // namespace

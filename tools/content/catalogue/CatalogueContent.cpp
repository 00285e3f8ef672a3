#include "CatalogueContent.h"

#include "CatalogueArt.h"

#include "CatalogueFiles.h"
#include "CatalogueTexts.h"
#include "ServiceReplies.h"

#include "Picture.h"
#include "Utf8.h"
#include "content/ByteWriter.h"
#include "content/oconf/OnlineConfig.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace content::catalogue
{

const char* const kGameCode = "ANGC";
const char* const kCatalogueVersion = "1.4.0";

namespace
{
// Where the packages and demo files lie on the promotion server.
const std::string kPackageFolder = "/VurPackages/";
// The final address the redirector answers for every buy and video link: the store page of the
// server's own tree (a server answers it with its own port).
const std::string kStorePage = "store/anglecrest-more-games.html";
const std::string kFinalLink = "http://127.0.0.1/" + kStorePage;

using Painter = CatalogueArt;

// The demo texts are UTF-8 files; the sample texts use no characters beyond 16 bits.
std::string Utf8(const char16_t* text)
{
    std::string out;
    for (const char16_t* p = text; *p; ++p)
    {
        irr::u8 bytes[4];
        out.append(reinterpret_cast<const char*>(bytes), irr::core::encodeUTF8(*p, bytes));
    }
    return out;
}

// One advertised game of the sample configuration.
struct SampleGame
{
    const char* code;
    const char* demoCode;
    const char16_t* name;
    const char16_t* second;
    const char16_t* description;
    int priorities[4];
    Scene scene;
};

const SampleGame kTide = {"TIDE", "TIDF", u"Tide Runner", u"Racing",
                          u"Race speedboats through harbours, reefs and river mouths. Twelve courses, "
                          u"four seasons of weather and a tide that turns while you race.",
                          {1, 1, 1, 1}, Scene::Harbour};
const SampleGame kPeak = {"PEAK", "PEAF", u"Peak Climber", u"Adventure",
                          u"Plan each route, pick your holds and reach the summit before the weather "
                          u"closes in. Thirty walls from sea cliffs to glaciers.",
                          {2, 2, 0, 2}, Scene::Summit};
const SampleGame kOrbit = {"ORBT", "XXXX", u"Orbit Keeper", u"Puzzle",
                           u"Keep a ring of satellites in orbit: nudge, boost and dock them around "
                           u"a growing station. Sixty puzzles in five orbits.",
                           {3, 0, 2, 0}, Scene::Orbit};

PackageParts Parts(const Painter& painter, const SampleGame& game)
{
    PackageParts parts;
    parts.splash = painter.cover(game.scene, Utf8(game.name));
    parts.icon = painter.icon(game.scene, false);
    parts.name = game.name;
    parts.second = game.second;
    parts.description = game.description;
    parts.screenshots[0] = painter.screenshot(game.scene, 0, false);
    parts.screenshots[1] = painter.screenshot(game.scene, 1, true);
    // The third screenshot shows the first again: a package refers back to pictures it holds.
    parts.screenshots[2] = parts.screenshots[0];
    return parts;
}

// The packages shipped in "textures": Tide Runner in every language, Orbit Keeper for English
// speakers in the United States only.
std::string TideName(const std::string& language)
{
    return std::string(kTide.code) + "_" + language + ".Vur";
}
const std::string kOrbitName = "ORBT_EN_US.Vur";
const std::string kPeakName = "PEAK_EN.Vur";

// The stores the catalogue's languages are sold in, beside the United States and "XX" (a device
// whose locale names no country): each with its share of the American ratings, its currency's
// price for each American price point, and its language's word for a free version's price.
struct Market
{
    const char* country;
    double share;
    const char* const* prices; // for $0.99, $1.99, $2.99 and $4.99
    const char* free;          // a free version's price, in the market's language
};
const char* const kDollarPoints[4] = {"$0.99", "$1.99", "$2.99", "$4.99"};
const char* const kPounds[4] = {"\u00A30.79", "\u00A31.49", "\u00A31.99", "\u00A33.99"};
const char* const kEuros[4] = {"0,99 \u20AC", "1,99 \u20AC", "2,99 \u20AC", "4,99 \u20AC"};
const char* const kYen[4] = {"\u00A5120", "\u00A5250", "\u00A5350", "\u00A5600"};
const char* const kWon[4] = {"\u20A91,200", "\u20A92,500", "\u20A93,300", "\u20A95,900"};
const char* const kYuan[4] = {"\u00A56", "\u00A512", "\u00A518", "\u00A530"};
const Market kMarkets[] = {
    {"GB", 0.35, kPounds, "Free"},       // the United Kingdom
    {"FR", 0.2, kEuros, "Gratuit"},      // France
    {"DE", 0.3, kEuros, "Gratis"},       // Germany
    {"ES", 0.12, kEuros, "Gratis"},      // Spain
    {"IT", 0.1, kEuros, "Gratis"},       // Italy
    {"JP", 0.25, kYen, "\u7121\u6599"},  // Japan
    {"KR", 0.06, kWon, "\uBB34\uB8CC"},  // South Korea
    {"CN", 0.15, kYuan, "\u514D\u8D39"}, // China
};

// A list of the American value, each market's and the one without a country.
CountryList Pairs(const std::string& us, const std::string& other,
                  const std::function<std::string(const Market&)>& local)
{
    CountryList list = {{"US", us}};
    for (const Market& market : kMarkets)
        list.emplace_back(market.country, local(market));
    list.emplace_back("XX", other);
    return list;
}

// Ratings (half stars): every market rates as the players without a country do.
CountryList Ratings(const std::string& us, const std::string& other)
{
    return Pairs(us, other, [&](const Market&) { return other; });
}

// Rating counts: each market's share of the American count.
CountryList Counts(const std::string& us, const std::string& other)
{
    return Pairs(us, other, [&](const Market& m) { return std::to_string(long(std::stol(us) * m.share)); });
}

// The market's price at the American price point.
std::string LocalPrice(const Market& market, const std::string& us)
{
    for (int i = 0; i < 4; ++i)
        if (us == kDollarPoints[i])
            return market.prices[i];
    throw std::logic_error("no local prices for " + us);
}

CountryList Prices(const std::string& us, const std::string& other)
{
    return Pairs(us, other, [&](const Market& m) { return LocalPrice(m, us); });
}

// The free version's price: the word for free, in the market's language (the price line shows on
// the buy button and beside the name in the list, where a sentence would not fit).
CountryList FreePrices()
{
    return Pairs("Free", "Free", [](const Market& m) { return std::string(m.free); });
}

// The configuration of the three games; `downloaded` is the newer one the server sends, with
// other ratings and prices than the one shipped in the bundle.
std::string Config(const Painter& painter, bool downloaded)
{
    const std::string d = downloaded ? "1" : "";
    std::vector<ConfigGame> games(3);
    ConfigGame& tide = games[0];
    tide.code = kTide.code;
    tide.demoCode = kTide.demoCode;
    std::copy(std::begin(kTide.priorities), std::end(kTide.priorities), tide.priorities);
    tide.lists[0] = Counts("1240" + d, "385");
    tide.lists[1] = Ratings("9", downloaded ? "8" : "7");
    tide.lists[2] = Counts("5210", "1302" + d);
    tide.lists[3] = Ratings("8", "7");
    tide.lists[4] = FreePrices();
    tide.lists[5] = Prices(downloaded ? "$1.99" : "$2.99", downloaded ? "1.99 EUR" : "2.99 EUR");
    tide.md5 = Md5Capitals(BuildPackage(Parts(painter, kTide)));
    tide.address = kPackageFolder + TideName("EN");

    ConfigGame& peak = games[1];
    peak.code = kPeak.code;
    peak.demoCode = kPeak.demoCode;
    std::copy(std::begin(kPeak.priorities), std::end(kPeak.priorities), peak.priorities);
    peak.lists[0] = Counts("860", "210" + d);
    peak.lists[1] = Ratings("8", "8");
    peak.lists[2] = Counts("3400", "990");
    peak.lists[3] = Ratings("7", downloaded ? "7" : "6");
    peak.lists[4] = FreePrices();
    peak.lists[5] = Prices("$4.99", "4.99 EUR");
    peak.md5 = Md5Capitals(BuildPackage(Parts(painter, kPeak)));
    peak.address = kPackageFolder + kPeakName;
    peak.fileName = kPeakName;

    // No free version: the free version's lists stay empty.
    ConfigGame& orbit = games[2];
    orbit.code = kOrbit.code;
    orbit.demoCode = kOrbit.demoCode;
    std::copy(std::begin(kOrbit.priorities), std::end(kOrbit.priorities), orbit.priorities);
    orbit.lists[0] = Counts("97", "40");
    orbit.lists[1] = Ratings("6", downloaded ? "7" : "6");
    orbit.lists[5] = Prices("$0.99", "0.99 EUR");
    orbit.md5 = Md5Capitals(BuildPackage(Parts(painter, kOrbit)));
    orbit.address = kPackageFolder + kOrbitName;
    return BuildConfig(games);
}

// The demo files of a free version: its icon, then a title and a description per language (the
// game's own English texts in each, as its package has them; the manifest below sets the copies
// apart by trailing spaces).
std::vector<FileRecord> DemoFiles(const Painter& painter, const SampleGame& game)
{
    std::vector<FileRecord> files;
    const std::string code = game.demoCode;
    files.push_back({code + "_icon.png", painter.icon(game.scene, true)});
    for (const std::string& language : LanguageCodes())
    {
        files.push_back({code + "_gametitle_" + language + ".txt", Utf8(game.name) + " Free"});
        files.push_back({code + "_gamedescription_" + language + ".txt",
                         Utf8(game.description) + " Try the first levels free."});
    }
    return files;
}

// The download check of the demo files: a language's set is accepted when the first
// occurrence of the decimal sum of its three sizes begins 3 characters after the first
// occurrence of its code.
bool ManifestAccepts(const std::string& manifest, const std::string& language, size_t sum)
{
    const size_t code = manifest.find(language);
    const size_t number = manifest.find(std::to_string(sum));
    return code != std::string::npos && number != std::string::npos && number == code + 3;
}

// The manifest "<code>.fsz" ("EN:<sum>" per language, one a line). Descriptions whose sums would
// be found at another language's line are lengthened by a space until every language passes.
std::string DemoManifest(std::vector<FileRecord>& files)
{
    const size_t languages = LanguageCodes().size();
    for (int round = 0; round < 1000; ++round)
    {
        std::string manifest;
        std::vector<size_t> sums;
        for (size_t i = 0; i < languages; ++i)
        {
            sums.push_back(files[0].data.size() + files[1 + 2 * i].data.size() + files[2 + 2 * i].data.size());
            manifest += LanguageCodes()[i] + ":" + std::to_string(sums.back()) + "\n";
        }
        bool accepted = true;
        for (size_t i = 0; i < languages; ++i)
            if (!ManifestAccepts(manifest, LanguageCodes()[i], sums[i]))
            {
                files[2 + 2 * i].data += ' ';
                accepted = false;
            }
        if (accepted)
            return manifest;
    }
    throw std::logic_error("no demo manifest passes the download check");
}

// The top deals: this week's prices on the redirector's web page, each game with a page of its
// own that the list links to.
struct Deal
{
    const SampleGame* game;
    const char* price;
    const char* was;
    const char* note;
};
const Deal kDeals[] = {{&kTide, "$1.99", "$2.99", "Save 33% this week"},
                       {&kPeak, "$4.99", "$6.99", "New walls in the spring update"},
                       {&kOrbit, "$0.99", "$1.99", "Half price until Sunday"}};

std::string DealPageName(const SampleGame& game)
{
    std::string name = game.code;
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name + ".html";
}

std::string TopDealsPage()
{
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Top deals</title>"
                       "<style>body{font-family:sans-serif}</style></head>\n<body>\n"
                       "<h1>Top deals</h1>\n<p>This week&rsquo;s best prices on our games.</p>\n";
    for (const Deal& deal : kDeals)
        page += "<h2>" + Utf8(deal.game->name) + "</h2>\n<p>" + Utf8(deal.game->second) + " &middot; " +
                deal.note + "</p>\n<p><b>Now " + deal.price + "</b> (was " + deal.was + ")</p>\n<p><a href=\"" +
                DealPageName(*deal.game) + "\">More about " + Utf8(deal.game->name) + " &rsaquo;</a></p>\n";
    return page + "<p>Prices in US dollars; offers end Sunday at midnight.</p>\n</body></html>\n";
}

std::string DealPage(const SampleGame& game)
{
    for (const Deal& deal : kDeals)
        if (deal.game == &game)
            return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Utf8(game.name) +
                   "</title></head>\n<body>\n<h1>" + Utf8(game.name) + "</h1>\n<h3>" + Utf8(game.second) +
                   "</h3>\n<p>" + Utf8(game.description) + "</p>\n<p><b>Now " + deal.price + "</b> (was " +
                   deal.was + "). " + deal.note + ".</p>\n<p><a href=\"index.php\">&lsaquo; All top deals</a></p>\n"
                   "</body></html>\n";
    return "";
}

// The store page the buy and video links end on: every game with its price and its deal's page.
std::string StorePage()
{
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>More games</title>"
                       "<style>body{font-family:sans-serif}</style></head>\n<body>\n<h1>More games</h1>\n";
    for (const Deal& deal : kDeals)
        page += "<h2>" + Utf8(deal.game->name) + "</h2>\n<p>" + Utf8(deal.game->description) + "</p>\n<p><b>" +
                deal.price + "</b> &middot; <a href=\"../redir/topdeals/" + DealPageName(*deal.game) +
                "\">This week&rsquo;s deal &rsaquo;</a></p>\n";
    return page + "</body></html>\n";
}

// The page pictures: 23 in the catalogue's order, then two per language.
std::vector<std::string> WindowPictures(const Painter& painter)
{
    struct Size
    {
        int width, height;
    };
    static const Size kSizes[23] = {
        {24, 24},   // arrow up (a list row's accessory: the row's price keeps the room beside it)
        {100, 30},  // buy
        {60, 30},   // back
        {100, 30},  // video
        {320, 480}, // page background
        {30, 30},   {30, 30}, {30, 30}, {30, 30}, // tab icons: best sellers, new, catalogue, feedback
        {320, 240}, // screenshot background
        {256, 256}, // cover-flow background
        {320, 2},   // line
        {116, 111}, // star (the what's-new page shows it at this size)
        {320, 44},  // header
        {80, 30},   // OK
        {30, 30},   // for-you tab icon
        {16, 16},   {16, 16}, {16, 16}, // rating stars: full, half, empty
        {64, 64},   // icon holder
        {204, 33},  // the list's paid/free switch
        {240, 320}, // portrait screenshot background
        {32, 32},   // new
    };
    std::vector<std::string> pictures;
    for (int i = 0; i < 23; ++i)
        pictures.push_back(painter.window(i, kSizes[i].width, kSizes[i].height));
    for (size_t language = 0; language < LanguageCodes().size(); ++language)
        for (int k = 0; k < 2; ++k)
            pictures.push_back(painter.language(k));
    return pictures;
}

bool Write(const std::string& folder, const std::string& name, const std::string& bytes)
{
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!WriteFile(path.string(), bytes))
    {
        std::fprintf(stderr, "catalogue: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

std::string OnlineSetting(const std::string& key)
{
    for (const auto& entry : OnlineConfigEntries())
        if (entry.first == key)
            return entry.second;
    return "";
}
} // namespace

bool WriteCatalogueBundle(const std::string& outDir)
{
    const Painter painter(outDir);
    std::vector<std::pair<std::string, PackageParts>> shipped;
    for (const std::string& language : LanguageCodes())
        shipped.emplace_back(TideName(language), Parts(painter, kTide));
    shipped.emplace_back(kOrbitName, Parts(painter, kOrbit));

    std::vector<std::vector<FileRecord>> demo = {DemoFiles(painter, kTide)};
    DemoManifest(demo[0]);

    return Write(outDir, "vurdata", BuildVurData(kGameCode, kCatalogueVersion, LanguageCodes())) &&
           Write(outDir, "VurConfig", Config(painter, false)) &&
           Write(outDir, "textures", BuildPackFile(shipped)) &&
           Write(outDir, "window", BuildBlobs(WindowPictures(painter))) &&
           Write(outDir, "demodata", BuildDemoData(demo)) && Write(outDir, "strings.bar", BuildStringsBar());
}

bool WriteCatalogueServer(const std::string& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const Painter painter(dir);
    bool ok = Write(dir, "getAdvertisedGames140.php", Config(painter, true));
    // Every game's package as a file of its own, at the address the configuration gives.
    for (const auto& named : {std::make_pair(TideName("EN"), &kTide), std::make_pair(kPeakName, &kPeak),
                              std::make_pair(kOrbitName, &kOrbit)})
        ok = ok && Write(dir, kPackageFolder.substr(1) + named.first, BuildPackage(Parts(painter, *named.second)));
    // The demo files of the free version the bundle does not hold, and their manifest.
    std::vector<FileRecord> demo = DemoFiles(painter, kPeak);
    const std::string manifest = DemoManifest(demo);
    for (const FileRecord& file : demo)
        ok = ok && Write(dir, kPackageFolder.substr(1) + file.name, file.data);
    ok = ok && Write(dir, kPackageFolder.substr(1) + kPeak.demoCode + ".fsz", manifest);
    // The connectivity poke, the redirector's answers (a directory index answers "/redir/?...")
    // and the top-deals page.
    ok = ok && Write(dir, "empty.txt", "") && Write(dir, "redir/index.html", kFinalLink) &&
         Write(dir, kStorePage, StorePage()) &&
         Write(dir, "redir/iphoneloading.php", "ok\n") &&
         Write(dir, "redir/topdeals/index.php", TopDealsPage());
    for (const SampleGame* game : {&kTide, &kPeak, &kOrbit})
        ok = ok && Write(dir, "redir/topdeals/" + DealPageName(*game), DealPage(*game));
    // The web service's server configuration (function 1).
    ok = ok && Write(dir, "ope/ServerConfig.php",
                     "f|1|r|s|QuorvoURL|" + OnlineSetting("QuorvoURL") + "|type|1|QVPHPVerNo|" +
                         OnlineSetting("QVPHPVerNo") + "|configured|1|");
    // The web service's canned replies, by function id, for a handler that answers the
    // service URL's requests.
    for (const auto& reply : ServiceReplies(painter.avatar()))
        ok = ok && Write(dir, "service/" + std::to_string(reply.first) + ".txt", reply.second);
    return ok;
}

} // namespace content::catalogue

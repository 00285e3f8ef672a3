#include "ServiceReplies.h"

namespace content::catalogue
{

namespace
{
// The game's icon as the service sends it: a 57 x 57 PNG (a yellow fish over deep water on a
// rounded square), in standard Base64.
const char* const kGameIconPng =
    "iVBORw0KGgoAAAANSUhEUgAAADkAAAA5CAYAAACMGIOFAAACWUlEQVR42t3bx3LUQBQF0PsRAxgbxjhgjI2x2bMGE00wYDBg"
    "gokGfoKcY5FzLnLOxZqP4CNYs7lIU4XQaOZZ6lZr0LypOis99X1X6x4g5lfY9515B5tfYe831qvYchP2fKUW1QuOfaE2FSUn"
    "jn2mNuUFd3+iVkHJSbs+UqtQyQ/UqlSwYed7aoeGHe+oHSZvf0vtvJJvqB0at72mdmgcfUXt0DT6ktqhaesLaocpW55TO6/k"
    "M2qHqZufUjsUNz2hdiiOPKYGv3/MFZ+heeQR651f0Cc9R/PGh8xaaYEMzw5KCjOYtuEBXQiHmXKVJ816Je8zjTTlKpdMlynN"
    "o2X9PdpwWS7KNld6By3Dd2kqy4LBwhaZ0r5oHb5DE+FDC8V/sihaLTPJfBRa191mUtFDsy5p/FGEvdG29haTyntJaW+0Dd1k"
    "EnkoEVtS2B3tQzeYVN5LSnujfc11JpX7ksLemL76Gk3UcmnTTGlnr+RVmqpNQfNMaV90rLpCG1kWtM2V3kHH4GWm4bRcykxp"
    "HjMGL9GFNOVc5Umz6Fx5kVnzF8jy7L+kGXSuuMB6F5QUnmPm8vPUwC8pPfNKnqN26Fp2ltqha+AMtUP3wGm68PMXA67OdJWB"
    "7qWnaCscKklzvqsM+EOzlpw0kiQ46n9moHzohEg+2Oyd8eZt3kkyD5sv1rP4uBGbDNOc8c4pXVjqWXQsWag3l0bicg4zgmtn"
    "sxceZVh0MPrchVplhEoeoVZl10F7FxymNhWXenv7D1Gbqle0+/oPUovYC/d98w+wXln9fWLOvP3Mu7gOfwBLaKr+VrjUngAA"
    "AABJRU5ErkJggg==";

// Standard Base64 with padding, as the service encodes the texts players write.
std::string Base64(const std::string& bytes)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        unsigned int v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
    }
    return out;
}
} // namespace

std::vector<std::pair<int, std::string>> ServiceReplies(const std::string& avatarPng)
{
    // Success data as the kit's components parse it; "—" functions answer with no data. What players
    // write (the titles and bodies of type-2 messages, and of the sent ones) travels in Base64; the
    // icon reply is "i|<Base64 picture>|s|<short text>", the length the client decodes it by.
    const std::string welcome = Base64("Welcome");
    // The general conditions: "d" the text (lines broken by '\n'; never a '|'), "t" their time.
    const std::string conditions =
        "d|Terms of use of the Anglecrest community\n\n"
        "1. Your account. Choose a user name that offends no one and keep your password to yourself. "
        "You are responsible for what is done with your account.\n\n"
        "2. Fair play. Scores, trophies and catches must come from your own play. Accounts that cheat "
        "lose their scores and may be closed.\n\n"
        "3. Respect. Be kind in messages and chat rooms: no insults, threats, spam or personal data of "
        "others. Report players who break these rules.\n\n"
        "4. Your data. We keep your user name, e-mail address, country, picture, friends and messages to "
        "run the community. We never sell them. You may close your account at any time.\n\n"
        "5. Changes. When these terms change, you are asked to accept them again before you log in.|"
        "t|2026-01-01 00:00:00|";
    const std::string tightLines = Base64("Tight lines");
    const std::pair<int, std::string> kData[] = {
        {0, "x|y|z|1|"},         // scores sent: rank
        {11, ""},                // registered
        // ranking rows: position, name, score
        {12, "n|1|ann|3120|2|bob|2840|3|tide_runner|2610|4|lakeside_liu|2300|5|angler|2150|6|reel_kim|1980|7|"
             "marta_v|1720|8|jonas|1500|"},
        {13, "4|lakeside_liu|2300|5|angler|2150|6|reel_kim|1980|"}, // ranking around the player
        {14, ""},                // name changed
        {15, "u|42|t|7|"},       // logged in: user id, time stamp
        {16, "t|8|"},            // kept alive
        {17, ""},                // logged out
        {50, ""},
        {52, ""},      // password changed, sent
        {53, "c|US|"}, // country
        {59, ""},
        {60, ""}, // friend asked, removed
        {61, "x|2|y|x^ann^US^4.5,1,2^10^2^Tide Runner^0^US^s3^1:1|y^bob^FR^0,0,0^0^0^^0^FR^s5^|"},
        {62, ""},                                                   // friend confirmed
        {63, "a^Anglecrest^3|b^Tide Runner^0"},                     // game list
        {64, "t|2|a|Lake^North^5|"},                                // user state
        {67, "3.5,2,9|"},                                           // reputation, bad, good
        {68, ""},                                                   // reputation given
        {70, "d|s4|t|2:3|"},                                        // avatar id and suffix
        {71, ""},                                                   // photo uploaded
        {73, "2|"},                                                 // friend count
        {74, "1^1^1^0|2^0^0^0|4^1^0^0|8^0^0^0|16^0^0^0|32^2^1^1|"}, // message counters
        {75, "x|2|y|10^2^" + welcome + "^ann^z^2026-01-01 10:00:00^0|11^4^Tight lines^bob^z^2026-01-02 11:30:00^1|"},
        {76, Base64("Welcome to the lake! See you at the north shore.")}, // message body
        {77, ""},
        {78, ""}, // message sent, deleted
        {81, "u|42|un|angler|e|angler@example.com|ef|1|c|US|a|s3|as|1:1|r|4|p9||p10||p11|0|p12||p13|0|tt|3|"},
        {82, ""},
        {85, ""},
        {86, ""},
        {87, ""}, // info updated, trophies
        {88, "<rss><item><title>Autumn tournament at Stillwater</title><description>Heaviest pike wins"
             "</description><link>http://127.0.0.1/store/anglecrest-more-games.html</link><fileType>png"
             "</fileType><width>200</width><height>146</height><times>3</times></item></rss>"}, // the news
        {90, std::string("i|") + kGameIconPng + "|s|AC"},                 // game icon
        {92, "x|1|y|12^" + tightLines + "^z^ann^2026-01-03 09:15:00^1|"}, // sent headers
        {93, Base64("Thanks for the tip about the reed bed.")},           // sent message body
        {94, ""},                                                         // sent message deleted
        {98, conditions},                                                 // general conditions
        {99, "Be kind in the chat rooms."},                               // attention text
        {102, ""},                                                        // custom avatar deleted
        {103, "s1^0:1^1|s2^0:2^1|s3^1:1^1"},                              // avatar list
    };
    std::vector<std::pair<int, std::string>> replies;
    for (const auto& entry : kData)
        replies.emplace_back(entry.first, "f|" + std::to_string(entry.first) + "|r|s|" + entry.second);
    if (!avatarPng.empty())
        replies.emplace_back(101, "f|101|r|s|d" + Base64(avatarPng)); // a picture, after one letter
    return replies;
}

} // namespace content::catalogue

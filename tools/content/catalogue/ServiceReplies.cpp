#include "ServiceReplies.h"

namespace content::catalogue
{

std::vector<std::pair<int, std::string>> ServiceReplies()
{
    // Success data as the kit's components parse it; "—" functions answer with no data.
    static const std::pair<int, const char*> kData[] = {
        {0, "x|y|z|1|"},                                              // scores sent: rank
        {11, ""},                                                      // registered
        {12, "n|1|pa|2500|"},                                          // ranking rows
        {13, "5|pe|10|6|pf|9|"},                                       // ranking around the player
        {14, ""},                                                      // name changed
        {15, "u|42|t|7|"},                                             // logged in: user id, time stamp
        {16, "t|8|"},                                                  // kept alive
        {17, ""},                                                      // logged out
        {50, ""}, {52, ""},                                            // password changed, sent
        {53, "c|US|"},                                                 // country
        {59, ""}, {60, ""},                                            // friend asked, removed
        {61, "x|2|y|x^ann^US^4.5,1,2^10^2^Tide Runner^0^US^s3^1:1|y^bob^FR^0,0,0^0^0^^0^FR^s5^|"},
        {62, ""},                                                      // friend confirmed
        {63, "a^Anglecrest^3|b^Tide Runner^0"},                        // game list
        {64, "t|2|a|Lake^North^5|"},                                   // user state
        {67, "3.5,2,9|"},                                              // reputation, bad, good
        {68, ""},                                                      // reputation given
        {70, "d|s4|t|2:3|"},                                           // avatar id and suffix
        {71, ""},                                                      // photo uploaded
        {73, "2|"},                                                    // friend count
        {74, "1^1^1^0|2^0^0^0|4^1^0^0|8^0^0^0|16^0^0^0|32^2^1^1|"},   // message counters
        {75, "x|2|y|10^2^Welcome^ann^z^2026-01-01 10:00:00^0|11^4^Tight lines^bob^z^2026-01-02 11:30:00^1|"},
        {76, "Welcome to the lake! See you at the north shore."},      // message body
        {77, ""}, {78, ""},                                            // message sent, deleted
        {81, "u|42|un|angler|e|angler@example.com|ef|1|c|US|a|s3|as|1:1|r|4|tt|3|"},
        {82, ""}, {85, ""}, {86, ""}, {87, ""},                        // info updated, trophies
        {90, "i|icon|s|Anglecrest|v|1|"},                              // game icon
        {92, "x|1|y|12^Tight lines^z^ann^2026-01-03 09:15:00^1|"},     // sent headers
        {93, "Thanks for the tip about the reed bed."},                // sent message body
        {94, ""},                                                      // sent message deleted
        {99, "Be kind in the chat rooms."},                            // attention text
        {102, ""},                                                     // custom avatar deleted
        {103, "s1^0:1^1|s2^0:2^1|s3^1:1^1"},                           // avatar list
    };
    std::vector<std::pair<int, std::string>> replies;
    for (const auto& entry : kData)
        replies.emplace_back(entry.first, "f|" + std::to_string(entry.first) + "|r|s|" + entry.second);
    return replies;
}

} // namespace content::catalogue

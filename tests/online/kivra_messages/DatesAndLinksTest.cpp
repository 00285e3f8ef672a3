// The dates of the lists in the client's languages, checked against what date(1) prints for the
// same fields, and the web link found in a message body.
#include "NEW_STYLE_Game/KivraStateMessage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

//! What date(1) prints for the time in the format.
std::string datePrints(const char* format)
{
    std::string command = std::string("TZ=UTC date -d '2009-05-01 13:45:09' '+") + format + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char line[64];
        while (std::fgets(line, sizeof line, pipe))
            out += line;
        pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

TEST(MessageDates, FieldsInTheLanguagesOrderAsDatePrintsThem)
{
    const struct
    {
        int language;
        const char* dateFormat;
    } cases[] = {{0, "%m/%d/%Y %T"}, {1, "%m/%d/%Y %T"}, {2, "%d.%m.%Y %T"}, {3, "%d/%m/%Y %T"}, {5, "%d/%m/%Y %T"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        const std::string expected = datePrints(c.dateFormat);
        ASSERT_FALSE(expected.empty());
        char buffer[32] = {};
        KivraStateMessage::GetDateTimeStrByLang("2009-05-01 13:45:09", buffer, sizeof buffer, c.language);
        EXPECT_EQ(buffer, expected);
    }
}

TEST(MessageDates, StaysWithinTheBufferAndLeavesItForBadInput)
{
    char small[8];
    std::memset(small, 'x', sizeof small);
    KivraStateMessage::GetDateTimeStrByLang("2009-05-01 13:45:09", small, 6, 0);
    EXPECT_STREQ(small, "05/01");
    EXPECT_EQ(small[6], 'x') << "nothing written past the size";

    // More than six numbers: the rest is not read; an unknown language or no time leaves the buffer.
    char buffer[32] = "kept";
    KivraStateMessage::GetDateTimeStrByLang("2009-05-01 13:45:09 7 8 9 10 11 12", buffer, sizeof buffer, 2);
    EXPECT_STREQ(buffer, "01.05.2009 13:45:09");
    std::strcpy(buffer, "kept");
    KivraStateMessage::GetDateTimeStrByLang("2009-05-01 13:45:09", buffer, sizeof buffer, 6);
    KivraStateMessage::GetDateTimeStrByLang("", buffer, sizeof buffer, 0);
    KivraStateMessage::GetDateTimeStrByLang(nullptr, buffer, sizeof buffer, 0);
    KivraStateMessage::GetDateTimeStrByLang("2009-05-01 13:45:09", buffer, 0, 0);
    EXPECT_STREQ(buffer, "kept");
}

TEST(MessageLinks, OnlyHttpInAnyCaseRunningToTheNextBlank)
{
    const struct
    {
        const char* body;
        int start;
        int end;
    } cases[] = {{"abcd HTTP://xyz more", 5, 15},
                 {"see http://a.b/c\nnext", 4, 16},
                 {"http://end", 0, 10},
                 {"tab\thttp://x\ty", 4, 12},
                 {"ends with http://", -1, -1},
                 {"https://secure.example", -1, -1},
                 {"", -1, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.body);
        int start = 9;
        int end = 9;
        KivraStateMessage::checkHttpLink(c.body, start, end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

} // namespace

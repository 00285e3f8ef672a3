// The game's script words as a script reads them: the tutorial step's number and the words that
// take no arguments are checked when the script is read, and the angler's words hold nothing true
// while there is no angler.
#include "ScriptWords.h"

#include "Actors/CPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct WordsCase
{
    std::vector<std::string> words;
    bool accepted;
};

TEST(ScriptWordsTest, ConditionArgumentsAreCheckedWhenRead)
{
    host::ScriptVocabulary vocabulary;
    RegisterScriptWords(vocabulary);
    const WordsCase cases[] = {
        {{"tutorial-step", "0"}, true},
        {{"tutorial-step", "10"}, true},
        {{"tutorial-step", "7"}, true},
        {{"tutorial-step", "11"}, false},
        {{"tutorial-step", "-1"}, false},
        {{"tutorial-step", "1x"}, false},
        {{"tutorial-step", "x"}, false},
        {{"tutorial-step", ""}, false},
        {{"tutorial-step"}, false},
        {{"tutorial-step", "1", "2"}, false},
        {{"catch-ready"}, true},
        {{"catch-ready", "now"}, false},
        {{"bite"}, true},
        {{"hooked", "fish"}, false},
    };
    for (const WordsCase& c : cases)
    {
        std::string what;
        const bool made = static_cast<bool>(vocabulary.makeCondition(c.words, what));
        const std::string line = c.words.size() > 1 ? c.words[0] + " " + c.words[1] : c.words[0];
        EXPECT_EQ(made, c.accepted) << line;
        EXPECT_EQ(what.empty(), c.accepted) << line << ": " << what;
    }
}

TEST(ScriptWordsTest, AnglerWordsHoldNothingWithoutAnAngler)
{
    ASSERT_EQ(CSingletonFast<CPlayer>::s_instance, nullptr);
    host::ScriptVocabulary vocabulary;
    RegisterScriptWords(vocabulary);
    for (const char* word : {"bite", "hooked", "fish-at-boat", "catch-ready"})
    {
        std::string what;
        const host::ScriptVocabulary::Condition condition = vocabulary.makeCondition({word}, what);
        ASSERT_TRUE(condition) << word << ": " << what;
        EXPECT_FALSE(condition()) << word;
    }

    std::string what;
    std::unique_ptr<host::ScriptGesture> tap = vocabulary.makeGesture({"tap-fish"}, what);
    ASSERT_NE(tap, nullptr) << what;
    host::PlatformEvents queue;
    std::string failure;
    EXPECT_EQ(tap->poll(0, queue, failure), host::ScriptGesture::Progress::Failed);
    EXPECT_EQ(failure, "the angler is not reeling");
}
} // namespace

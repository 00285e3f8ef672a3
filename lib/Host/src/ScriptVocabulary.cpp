/*
 * Keeps named condition and gesture makers for a script reader. makeCondition and makeGesture look
 * up the first word, pass the rest as arguments and put any error text in what. A screen condition
 * is wrapped so that it also needs takesTouches() to be true. Seeding, capturing and describing
 * are passed on to callbacks that may be unset.
 */
#include "host/ScriptVocabulary.h"

namespace host
{

namespace
{
// Reserved names that a gesture may not take; condition names are not checked against this list.
const char* const kCommands[] = {"touch", "accel",  "orientation", "resign", "active", "terminate", "memory",
                                 "text",  "return", "backspace",   "wait",   "seed",   "capture"};
}

bool ScriptVocabulary::isWord(const std::string& text)
{
    // One to 64 ASCII letters, digits, '-' or '_': "tap-2" passes, while "tap 2" and "" do not.
    if (text.empty() || text.size() > 64)
        return false;
    for (char c : text)
    {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

bool ScriptVocabulary::isCommand(const std::string& name)
{
    for (const char* command : kCommands)
        if (name == command)
            return true;
    return false;
}

bool ScriptVocabulary::addCondition(const std::string& name, ConditionMaker maker)
{
    if (!isWord(name) || !maker)
        return false;
    // Adding a name again replaces its maker and removes its screen mark; addScreenCondition marks
    // it again afterwards.
    m_conditions[name] = std::move(maker);
    m_screens.erase(name);
    return true;
}

bool ScriptVocabulary::addScreenCondition(const std::string& name, ConditionMaker maker)
{
    if (!addCondition(name, std::move(maker)))
        return false;
    m_screens.insert(name);
    return true;
}

bool ScriptVocabulary::addGesture(const std::string& name, GestureMaker maker)
{
    if (!isWord(name) || isCommand(name) || !maker)
        return false;
    m_gestures[name] = std::move(maker);
    return true;
}

ScriptVocabulary::Condition ScriptVocabulary::makeCondition(const std::vector<std::string>& words,
                                                            std::string& what) const
{
    if (words.empty())
        return what = "a condition is needed", Condition();
    const auto found = m_conditions.find(words[0]);
    if (found == m_conditions.end())
        return what = "unknown condition '" + words[0] + "'", Condition();
    // The maker gets only the words after the name: ["visible", "menu"] calls it with ["menu"].
    Condition condition = found->second(std::vector<std::string>(words.begin() + 1, words.end()), what);
    // The generic message is used only when the maker failed without giving its own.
    if (!condition && what.empty())
        what = "bad arguments for condition '" + words[0] + "'";
    if (!condition || !m_screens.count(words[0]))
        return condition;
    // The vocabulary outlives the scripts read with it.
    return [this, condition]() { return condition() && takesTouches(); };
}

std::unique_ptr<ScriptGesture> ScriptVocabulary::makeGesture(const std::vector<std::string>& words,
                                                             std::string& what) const
{
    if (words.empty())
        return what = "a gesture is needed", nullptr;
    const auto found = m_gestures.find(words[0]);
    if (found == m_gestures.end())
        return what = "unknown gesture '" + words[0] + "'", nullptr;
    std::unique_ptr<ScriptGesture> gesture =
        found->second(std::vector<std::string>(words.begin() + 1, words.end()), what);
    if (!gesture && what.empty())
        what = "bad arguments for gesture '" + words[0] + "'";
    return gesture;
}

void ScriptVocabulary::seed(uint32_t value) const
{
    // With no seed callback the value is ignored.
    if (m_seed)
        m_seed(value);
}

bool ScriptVocabulary::capture(const std::string& name, std::string& error) const
{
    // Without a capture callback this fails with a message rather than succeeding.
    if (!m_capture)
        return error = "nothing to capture with", false;
    return m_capture(name, error);
}

std::string ScriptVocabulary::describe() const
{
    return m_describe ? m_describe() : std::string();
}

} // namespace host

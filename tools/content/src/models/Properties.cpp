/*
 * Checks property text of the form key=value;key=value. Each entry needs a non-empty key of
 * lower-case letters, and a value within kMaxPropertyValue that holds no "=". The game's keys and
 * the text's own keys must each appear as one entry at most. Every place a key's name occurs must
 * be the start of its own entry. On failure the optional reason gets a message.
 */
#include "content/models/Properties.h"

#include <algorithm>
#include <sstream>

namespace content
{
namespace models
{

const std::vector<std::string>& GamePropertyKeys()
{
    static const std::vector<std::string> keys = {"col", "ref", "alpha", "add", "rerend", "fish", "plant", "wall"};
    return keys;
}

bool CheckPropertyText(const std::string& text, std::string* reason)
{
    auto fail = [&](const std::string& why)
    {
        if (reason)
            *reason = "property text \"" + text + "\": " + why;
        return false;
    };
    // The entries, each with where it starts.
    std::vector<std::pair<std::string, size_t>> keys;
    size_t start = 0;
    // Using <= makes the loop read the text after the last ";" too, so empty text or a trailing
    // ";" gives an empty entry, which fails the key=value test.
    while (start <= text.size())
    {
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string entry = text.substr(start, end - start);
        const size_t equals = entry.find('=');
        if (equals == std::string::npos || equals == 0)
            return fail("entry \"" + entry + "\" is not key=value");
        const std::string key = entry.substr(0, equals);
        if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            return fail("key \"" + key + "\" is not lower-case letters");
        // The value's length is what follows the "=": for "col=abc", 7 - 3 - 1 = 3.
        if (entry.size() - equals - 1 > kMaxPropertyValue || entry.find('=', equals + 1) != std::string::npos)
            return fail("the value of \"" + key + "\" is too long or holds \"=\"");
        keys.push_back({key, start});
        start = end + 1;
    }
    // Every place a key's name occurs must be the start of that key's one entry.
    std::vector<std::string> wanted = GamePropertyKeys();
    // Adding the text's own keys puts unknown keys through the same checks; a key listed twice is
    // only checked twice.
    for (const auto& [key, at] : keys)
        wanted.push_back(key);
    for (const std::string& key : wanted)
    {
        int entries = 0;
        for (const auto& [own, at] : keys)
            entries += own == key;
        if (entries > 1)
            return fail("\"" + key + "\" repeated");
        // Searching the whole text catches a key name inside a value or inside a longer key: in
        // "fish=1;plant=fishy", "fish" is found again at 13, which starts no entry, so the text
        // fails.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
        {
            const bool own =
                std::any_of(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key && k.second == at; });
            if (!own)
                return fail("\"" + key + "\" occurs inside another word");
        }
    }
    return true;
}

} // namespace models
} // namespace content

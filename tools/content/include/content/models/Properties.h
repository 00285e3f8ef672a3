// The property texts of model nodes: "key=value" entries joined by ";". The game reads a key by
// the first place its name occurs anywhere in the text, so a key must never occur inside another
// word of the text, neither one of the node's own keys nor one the game looks for elsewhere.
#pragma once

#include <string>
#include <vector>

namespace content
{
namespace models
{

//! The longest property value the game's buffers take.
constexpr size_t kMaxPropertyValue = 62;

//! The keys the game looks up on scene nodes.
const std::vector<std::string>& GamePropertyKeys();

//! True when the text reads back exactly as written: every entry "key=value" with a key of
//! lower-case letters and a value of at most kMaxPropertyValue characters, no key twice, and
//! every game key and every key of the text occurring only at the start of its own entry (a game
//! key the text does not hold, nowhere). False with a reason otherwise.
bool CheckPropertyText(const std::string& text, std::string* reason);

} // namespace models
} // namespace content

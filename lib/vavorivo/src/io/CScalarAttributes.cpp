/*
 * Parses bool attribute text: only the exact "true" reads true.
 */
#include "io/CScalarAttributes.h"

#include <cstring>

namespace irr
{
namespace io
{
void CBoolAttribute::setString(const c8* text)
{
    m_value = text && std::strcmp(text, "true") == 0;
}
} // namespace io
} // namespace irr

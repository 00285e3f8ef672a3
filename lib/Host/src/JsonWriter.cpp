/*
 * Builds indented JSON text in `m_text` through nested begin/end calls and keyed value writers.
 * `m_first` holds one flag per open object or array, and each flag stays true until that container
 * gets its first member. `key` uses these flags to place commas and line breaks, indenting two
 * spaces per open level. Begin and end calls must be balanced, and an empty container closes on
 * its own line as "{}" or "[]".
 */
#include "host/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace host
{

void JsonWriter::newline()
{
    m_text += '\n';
    m_text.append(m_first.size() * 2, ' ');
}

// A null key writes a bare value, as needed for array elements or a top-level value.
void JsonWriter::key(const char* key)
{
    if (!m_first.empty())
    {
        if (!m_first.back())
            m_text += ',';
        // From the second member on, a comma separates each member from the one before.
        m_first.back() = false;
        newline();
    }
    if (key)
        m_text += quote(key) + ": ";
}

void JsonWriter::beginObject(const char* k)
{
    key(k);
    m_text += '{';
    m_first.push_back(true);
}

void JsonWriter::endObject()
{
    // An empty container closes right after its opening bracket, with no line break in between.
    const bool empty = m_first.back();
    m_first.pop_back();
    if (!empty)
        newline();
    m_text += '}';
}

void JsonWriter::beginArray(const char* k)
{
    key(k);
    m_text += '[';
    m_first.push_back(true);
}

void JsonWriter::endArray()
{
    const bool empty = m_first.back();
    m_first.pop_back();
    if (!empty)
        newline();
    m_text += ']';
}

void JsonWriter::field(const char* k, const std::string& value)
{
    key(k);
    m_text += quote(value);
}

void JsonWriter::field(const char* k, const char* value)
{
    field(k, std::string(value ? value : ""));
}

void JsonWriter::field(const char* k, double value)
{
    key(k);
    m_text += number(value);
}

void JsonWriter::field(const char* k, int value)
{
    key(k);
    m_text += std::to_string(value);
}

void JsonWriter::field(const char* k, bool value)
{
    key(k);
    m_text += value ? "true" : "false";
}

void JsonWriter::null(const char* k)
{
    key(k);
    m_text += "null";
}

void JsonWriter::numbers(const char* k, const std::vector<double>& values)
{
    key(k);
    m_text += '[';
    for (size_t i = 0; i < values.size(); ++i)
        m_text += (i ? ", " : "") + number(values[i]);
    m_text += ']';
}

// Writes six significant digits, so 3.14159265 becomes "3.14159"; NaN and infinities become null
// because JSON cannot express them.
std::string JsonWriter::number(double value)
{
    if (!std::isfinite(value))
        return "null";
    // -0.0 compares equal to 0.0, so this assignment replaces it with positive zero.
    if (value == 0.0)
        value = 0.0; // no "-0"
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string JsonWriter::quote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Only quotes, backslashes and control bytes are escaped; bytes of 0x80 and above, such as
        // UTF-8 sequences, pass through unchanged.
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else if (byte < 0x20)
        {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", byte);
            out += buffer;
        }
        else
            out += c;
    }
    return out + "\"";
}

} // namespace host

// A small writer of indented JSON, fields in the order written, used by the view tree's dumps.
// Numbers are written with six significant digits, so dumps compare as text.
#pragma once

#include <string>
#include <vector>

namespace host
{

class JsonWriter
{
public:
    void beginObject(const char* key = nullptr);
    void endObject();
    void beginArray(const char* key = nullptr);
    void endArray();
    void field(const char* key, const std::string& value);
    void field(const char* key, const char* value);
    void field(const char* key, double value);
    void field(const char* key, int value);
    void field(const char* key, bool value);
    //! A field whose value is null.
    void null(const char* key);
    //! An array of numbers on one line.
    void numbers(const char* key, const std::vector<double>& values);

    const std::string& text() const { return m_text; }
    static std::string quote(const std::string& text);
    static std::string number(double value);

private:
    void key(const char* key);
    void newline();

    std::string m_text;
    std::vector<bool> m_first; //!< per open object or array: nothing written in it yet
};

} // namespace host

// The tokenizer and block parser shared by level shader scripts and level entity text. Every word
// is lower-cased; a line's first word names a variable and the rest of the line is its content;
// braces open and close groups. Each closed outermost block hands its groups to a callback.
#pragma once

#include "IQ3Shader.h"

#include <functional>

namespace irr
{
namespace scene
{
class CQ3ScriptParser
{
public:
    enum E_TOKEN
    {
        Q3_TOKEN_END_DATA,
        Q3_TOKEN_START_LIST,
        Q3_TOKEN_END_LIST,
        Q3_TOKEN_QUOTED,
        Q3_TOKEN_TOKEN,
        Q3_TOKEN_EOL,
        Q3_TOKEN_COMMENT,
        Q3_TOKEN_LONE_SLASH
    };

    //! Receives the groups of a closed block; it grabs them to keep them.
    typedef std::function<void(quake3::SVarGroupList*&)> tCallback;

    //! Parses size bytes of text; what is unfinished at the end is lost.
    void parse(const c8* text, u32 size, const tCallback& callback);

    //! Reads the next token of the text given to parse (exposed for tests).
    E_TOKEN nextToken();

    const core::stringc& token() const { return m_token; }

    //! Sets the text that nextToken reads from its start.
    void setText(const c8* text, u32 size);

private:
    bool atEnd() const { return m_pos >= m_size; }
    E_TOKEN readQuoted();
    E_TOKEN readWord();

    const c8* m_text = nullptr;
    u32 m_size = 0;
    u32 m_pos = 0;
    core::stringc m_token;
};
} // namespace scene
} // namespace irr

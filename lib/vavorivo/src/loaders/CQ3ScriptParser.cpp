/*
 * Turns shader and entity script text into variable groups. nextToken keeps a read position over
 * the text given to setText and splits it into words, quoted strings, line ends and braces; parse
 * builds an SVarGroupList in which group 0 takes the lines outside braces and each opening brace
 * appends a group. When the outermost block closes, the list goes to the callback and parse starts
 * a fresh one.
 */
#include "loaders/CQ3ScriptParser.h"

#include "MemHint.h"

namespace irr
{
namespace scene
{
namespace
{
bool isSeparator(c8 c)
{
    // A line feed is left out because nextToken reports it as a line end.
    return c == '\t' || c == ' ' || c == '\r';
}

quake3::SVarGroupList* newGroupList()
{
    quake3::SVarGroupList* list = new (MemHint(0)) quake3::SVarGroupList();
    // Group 0 exists from the start so lines before the first brace have a place.
    list->VariableGroup.push_back(quake3::SVarGroup());
    return list;
}
} // namespace

void CQ3ScriptParser::setText(const c8* text, u32 size)
{
    m_text = text;
    // A null text gets size 0, so atEnd holds at once.
    m_size = text ? size : 0;
    m_pos = 0;
}

CQ3ScriptParser::E_TOKEN CQ3ScriptParser::nextToken()
{
    m_token = "";
    while (!atEnd() && isSeparator(m_text[m_pos]))
        ++m_pos;
    if (atEnd())
        return Q3_TOKEN_END_DATA;

    const c8 c = m_text[m_pos++];
    switch (c)
    {
    // A NUL byte ends the data even before size bytes are read.
    case 0:
        return Q3_TOKEN_END_DATA;
    case '\n':
        return Q3_TOKEN_EOL;
    case '{':
        return Q3_TOKEN_START_LIST;
    case '}':
        return Q3_TOKEN_END_LIST;
    case '"':
        return readQuoted();
    case '/':
    {
        if (atEnd())
            return Q3_TOKEN_END_DATA;
        const c8 next = m_text[m_pos++];
        // A slash followed by a blank, tab or carriage return is a token of its own, which parse
        // ignores.
        if (isSeparator(next))
            return Q3_TOKEN_LONE_SLASH;
        if (next == '/')
        {
            // A line comment takes its line end with it.
            while (!atEnd())
                if (m_text[m_pos++] == '\n')
                    return Q3_TOKEN_COMMENT;
            return Q3_TOKEN_END_DATA;
        }
        m_token.append(next);
        return readWord();
    }
    default:
        m_token.append(c);
        return readWord();
    }
}

CQ3ScriptParser::E_TOKEN CQ3ScriptParser::readQuoted()
{
    // No escapes: the next quote ends the string, and one still open at the data end is lost.
    while (!atEnd())
    {
        const c8 c = m_text[m_pos++];
        if (c == '"')
            return Q3_TOKEN_QUOTED;
        m_token.append(c);
    }
    return Q3_TOKEN_END_DATA;
}

CQ3ScriptParser::E_TOKEN CQ3ScriptParser::readWord()
{
    // Only tabs, blanks and carriage returns end a word: a line feed becomes part of it.
    while (!atEnd())
    {
        const c8 c = m_text[m_pos++];
        // With "\r\n" line ends the CR ends the word and the LF then gives a line end: "a b\r\n"
        // reads as word, word, line end.
        if (isSeparator(c))
            return Q3_TOKEN_TOKEN;
        m_token.append(c);
    }
    return Q3_TOKEN_END_DATA;
}

void CQ3ScriptParser::parse(const c8* text, u32 size, const tCallback& callback)
{
    setText(text, size);
    quake3::SVarGroupList* groups = newGroupList();
    quake3::SVariable pending;
    u32 active = 0;
    u32 previous = 0;

    for (;;)
    {
        const E_TOKEN kind = nextToken();
        if (kind == Q3_TOKEN_END_DATA)
            break;
        switch (kind)
        {
        case Q3_TOKEN_TOKEN:
        case Q3_TOKEN_QUOTED:
            // Example: "blendFunc GL_ONE GL_ZERO" then a line end gives name "blendfunc" and
            // content "gl_one gl_zero".
            m_token.make_lower();
            if (pending.name.empty())
                pending.name = m_token;
            else
            {
                if (!pending.content.empty())
                    pending.content.append(' ');
                pending.content.append(m_token);
            }
            break;
        case Q3_TOKEN_EOL:
            // Only a line end stores the variable; a line without a word adds nothing.
            if (!pending.name.empty())
                groups->VariableGroup[active].Variable.push_back(pending);
            pending = quake3::SVariable();
            break;
        case Q3_TOKEN_START_LIST:
            groups->VariableGroup.push_back(quake3::SVarGroup());
            previous = active;
            active = groups->VariableGroup.size() - 1;
            // A half line before the brace is discarded, so a shader name must end its own line.
            pending = quake3::SVariable();
            break;
        case Q3_TOKEN_END_LIST:
            // In a fresh list the first brace opens group 1, so active 1 means the outermost block
            // is closing.
            if (active == 1)
            {
                callback(groups);
                // The callback grabs what it keeps; this drop gives up the parser's reference.
                groups->drop();
                groups = newGroupList();
                previous = 0;
            }
            // previous remembers only the group that was active before the latest brace.
            active = previous;
            pending = quake3::SVariable();
            break;
        default:
            break;
        }
    }
    // An unclosed block at the end goes with this last list.
    groups->drop();
}
} // namespace scene
} // namespace irr

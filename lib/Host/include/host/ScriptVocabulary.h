// The words a program lends its input scripts: conditions a script can wait for, gestures it can
// play, and what "seed" and "capture" do. The host knows none of the program's meanings; a script
// that names a word the program did not register is refused at its line.
#pragma once

#include "host/PlatformEvents.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace host
{

//! A gesture being played: asked once a frame, from the frame it starts, to add its events.
class ScriptGesture
{
public:
    enum class Progress
    {
        Running,
        Done,
        Failed
    };

    virtual ~ScriptGesture() = default;

    //! Adds the events due by nowMillis. Failed fills failure with what went wrong.
    virtual Progress poll(uint64_t nowMillis, PlatformEvents& queue, std::string& failure) = 0;
};

class ScriptVocabulary
{
public:
    using Condition = std::function<bool()>;
    //! Makes a condition from the words after its name; on wrong words returns an empty function
    //! and says why in what.
    using ConditionMaker = std::function<Condition(const std::vector<std::string>& arguments, std::string& what)>;
    //! Makes a gesture from the words after its name; on wrong words returns null and says why.
    using GestureMaker =
        std::function<std::unique_ptr<ScriptGesture>(const std::vector<std::string>& arguments, std::string& what)>;

    //! Registers a condition; false for a name that is not a word (letters, digits, '-' and '_').
    bool addCondition(const std::string& name, ConditionMaker maker);
    //! Registers a condition that names a screen: it holds only while the program also takes
    //! touches (setTakesTouches), so that a wait for a screen is not met on a screen still coming
    //! in, whose first taps would be lost.
    bool addScreenCondition(const std::string& name, ConditionMaker maker);
    //! Registers a gesture; false for a name that is not a word or is one of the script's commands.
    bool addGesture(const std::string& name, GestureMaker maker);

    //! What "seed <n>" does; without it a script with a seed line is refused.
    void setSeed(std::function<void(uint32_t)> seed) { m_seed = std::move(seed); }
    //! What "capture <name>" does; without it a script with a capture line is refused.
    void setCapture(std::function<bool(const std::string& name, std::string& error)> capture)
    {
        m_capture = std::move(capture);
    }
    //! Whether the program takes touches now; without it every screen condition holds as it is.
    void setTakesTouches(std::function<bool()> takes) { m_takesTouches = std::move(takes); }
    bool takesTouches() const { return !m_takesTouches || m_takesTouches(); }
    //! Describes the program's state when a wait fails (for example its state stacks).
    void setDescribe(std::function<std::string()> describe) { m_describe = std::move(describe); }

    //! words[0] names a registered condition, the rest are its arguments.
    Condition makeCondition(const std::vector<std::string>& words, std::string& what) const;
    //! words[0] names a registered gesture, the rest are its arguments; null for an unknown name.
    std::unique_ptr<ScriptGesture> makeGesture(const std::vector<std::string>& words, std::string& what) const;
    bool hasGesture(const std::string& name) const { return m_gestures.count(name) != 0; }

    bool canSeed() const { return static_cast<bool>(m_seed); }
    bool canCapture() const { return static_cast<bool>(m_capture); }
    void seed(uint32_t value) const;
    bool capture(const std::string& name, std::string& error) const;
    std::string describe() const;

    //! A word: 1 … 64 letters, digits, '-' or '_'. Capture names must be words too.
    static bool isWord(const std::string& text);
    //! The commands of the script itself, which no gesture may take.
    static bool isCommand(const std::string& name);

private:
    std::map<std::string, ConditionMaker> m_conditions;
    std::set<std::string> m_screens; //!< the conditions that name a screen
    std::function<bool()> m_takesTouches;
    std::map<std::string, GestureMaker> m_gestures;
    std::function<void(uint32_t)> m_seed;
    std::function<bool(const std::string&, std::string&)> m_capture;
    std::function<std::string()> m_describe;
};

} // namespace host

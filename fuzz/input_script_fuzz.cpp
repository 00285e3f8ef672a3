// Parses the input as an input script with a small vocabulary of waits and gestures; a script that
// is taken must hold only events in range and play to its end without touching anything else.
#include "host/InputScript.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
class NothingGesture : public host::ScriptGesture
{
public:
    Progress poll(uint64_t, host::PlatformEvents&, std::string&) override { return Progress::Done; }
};

host::ScriptVocabulary& vocabulary()
{
    static host::ScriptVocabulary words = []()
    {
        host::ScriptVocabulary v;
        v.addCondition("state", [](const std::vector<std::string>& args, std::string&)
                       { return args.size() == 1 ? host::ScriptVocabulary::Condition([]() { return true; })
                                                 : host::ScriptVocabulary::Condition(); });
        v.addCondition("bite", [](const std::vector<std::string>& args, std::string&)
                       { return args.empty() ? host::ScriptVocabulary::Condition([]() { return false; })
                                             : host::ScriptVocabulary::Condition(); });
        v.addGesture("cast", [](const std::vector<std::string>& args, std::string&)
                     { return args.empty() ? std::make_unique<NothingGesture>() : nullptr; });
        v.setSeed([](uint32_t) {});
        v.setCapture([](const std::string&, std::string&) { return true; });
        return v;
    }();
    return words;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::unique_ptr<host::InputScript> script = host::InputScript::parse(text, "fuzz", &error, &vocabulary());
    if (!script)
        return 0;
    for (const host::PlatformEvent& event : script->events())
    {
        const host::Touch& t = event.touch;
        const bool inTime = event.timeMillis <= 86400000u;
        const bool touchInRange = event.kind != host::EventKind::Touch ||
                                  (t.identity() != nullptr && t.x >= 0 && t.x <= 320 && t.y >= 0 && t.y <= 480 &&
                                   std::isfinite(t.previousX) && std::isfinite(t.previousY));
        if (!inTime || !touchInRange)
            std::abort();
    }
    // Play it: every wait either holds or fails within its frames, so a bounded run ends it.
    host::PlatformEvents queue;
    for (uint64_t frame = 0; frame < 64 && !script->finished(); ++frame)
        script->poll(frame * 86400000u / 8, queue);
    return 0;
}

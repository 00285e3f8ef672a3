// Parses the input as an input script; a script that is taken must hold only events in range.
#include "host/InputScript.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::unique_ptr<host::InputScript> script = host::InputScript::parse(text, "fuzz", &error);
    if (!script)
        return 0;
    uint64_t last = 0;
    for (const host::PlatformEvent& event : script->events())
    {
        const host::Touch& t = event.touch;
        const bool ordered = event.timeMillis >= last && event.timeMillis <= 86400000u;
        const bool touchInRange = event.kind != host::EventKind::Touch ||
                                  (t.identity() != nullptr && t.x >= 0 && t.x <= 320 && t.y >= 0 && t.y <= 480 &&
                                   std::isfinite(t.previousX) && std::isfinite(t.previousY));
        if (!ordered || !touchInRange)
            std::abort();
        last = event.timeMillis;
    }
    return 0;
}

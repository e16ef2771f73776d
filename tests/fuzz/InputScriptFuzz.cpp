// Any bytes as an input script: the parser never crashes and every action it accepts is in range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzTarget.h"
#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wr::QuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = wr::InputScript::Parse(text, "fuzz.txt");
    if (auto* script = std::get_if<wr::InputScript>(&parsed))
        for (const auto& action : script->Actions())
            if (!(action.time >= 0) || !std::isfinite(action.point.x) || !std::isfinite(action.point.y))
                std::abort();
    return 0;
}

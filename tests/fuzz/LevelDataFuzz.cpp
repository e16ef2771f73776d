// Any bytes as a level record: the loader never crashes, and a record it loads writes out and reads back
// as the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzTarget.h"
#include "LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wr::QuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto level = wr::LevelData::FromJson(text, "fuzz.json");
    if (!level)
        return 0;
    auto again = wr::LevelData::FromJson(level->ToJson(), "fuzz.json");
    if (!again || again->ToJson() != level->ToJson())
        std::abort();
    return 0;
}

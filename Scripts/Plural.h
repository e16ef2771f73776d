#pragma once
// Plural: a count with its noun in the right number ("1 snake", "3 snakes"), for every text that shows one.
#include <string>
#include <string_view>

namespace wr {

class Plural {
public:
    static std::string Count(long long count, std::string_view one, std::string_view many) {
        return std::to_string(count) + " " + std::string(count == 1 ? one : many);
    }
};

}  // namespace wr

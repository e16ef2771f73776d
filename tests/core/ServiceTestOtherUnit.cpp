// The other file's `struct Cache`, for ServiceTest: of the same name, but a type of its own.
#include <string>

#include "core/Engine.h"

namespace wr {
namespace {

struct Cache : IService {
    std::string text = "a layout unlike the other Cache's";
};

}  // namespace

IService& OtherUnitsCache() {
    return Engine::Current().Service<Cache>();
}

}  // namespace wr

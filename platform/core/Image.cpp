#include "core/Image.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace wr {

void* AllocateZeroed(std::size_t bytes) {
    void* memory = std::calloc(bytes, 1);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // An atlas page touched shelf by shelf faults in a few huge pages instead of thousands of small ones.
    constexpr std::uintptr_t Huge = std::uintptr_t{2} << 20;
    if (memory && bytes >= 2 * Huge) {
        auto start = (reinterpret_cast<std::uintptr_t>(memory) + Huge - 1) & ~(Huge - 1);
        auto end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) & ~(Huge - 1);
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);  // only advice: failure is fine
    }
#endif
    return memory;
}

}  // namespace wr

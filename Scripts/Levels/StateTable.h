#pragma once
// The states a breadth-first search of a level has seen, shared by LevelSearch and LevelSolver::Shortest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "LevelModel.h"

namespace wr {

// Every state seen, packed into one arena, with a hash table of their numbers for finding repeats.
class StateTable {
public:
    explicit StateTable(std::size_t blocks) : stride(blocks * 2 + 17) {}

    std::size_t Size() const { return parents.size(); }

    /// Adds the state unless it is known; returns whether it was new.
    bool Add(const LevelModel::State& state, std::uint32_t parent) {
        Pack(state);
        if ((parents.size() + 1) * 2 > slots.size())
            Grow();
        std::size_t slot = Find(key);
        if (slots[slot] != Free)
            return false;
        slots[slot] = static_cast<std::uint32_t>(parents.size());
        arena.insert(arena.end(), key.begin(), key.end());
        parents.push_back(parent);
        return true;
    }
    LevelModel::State Get(std::uint32_t index, std::size_t blocks) const {
        const std::uint8_t* bytes = arena.data() + std::size_t{index} * stride;
        LevelModel::State state;
        state.origins.resize(blocks);
        if (blocks > 0)  // an empty vector's data may be null
            std::memcpy(state.origins.data(), bytes, blocks * 2);
        std::memcpy(&state.left, bytes + blocks * 2, 8);
        std::memcpy(&state.broken, bytes + blocks * 2 + 8, 8);
        state.removes = bytes[blocks * 2 + 16];
        return state;
    }
    std::uint32_t Parent(std::uint32_t index) const { return parents[index]; }
    /// The number of a known state, or Free.
    std::uint32_t IndexOf(const LevelModel::State& state) {
        Pack(state);
        return slots.empty() ? Free : slots[Find(key)];
    }

    static constexpr std::uint32_t Free = UINT32_MAX;  // no state: the start's parent, a free slot

private:
    void Pack(const LevelModel::State& state) {
        key.resize(stride);
        std::size_t blocks = state.origins.size();
        if (blocks > 0)
            std::memcpy(key.data(), state.origins.data(), blocks * 2);
        std::memcpy(key.data() + blocks * 2, &state.left, 8);
        std::memcpy(key.data() + blocks * 2 + 8, &state.broken, 8);
        key[blocks * 2 + 16] = state.removes;
    }
    std::size_t Hash(const std::uint8_t* bytes) const {
        return std::hash<std::string_view>{}({reinterpret_cast<const char*>(bytes), stride});
    }
    std::size_t Find(const std::vector<std::uint8_t>& bytes) const {
        std::size_t mask = slots.size() - 1;
        for (std::size_t slot = Hash(bytes.data()) & mask;; slot = (slot + 1) & mask) {
            std::uint32_t index = slots[slot];
            if (index == Free ||
                std::memcmp(arena.data() + std::size_t{index} * stride, bytes.data(), stride) == 0)
                return slot;
        }
    }
    void Grow() {
        slots.assign(std::max<std::size_t>(1024, slots.size() * 2), Free);
        std::size_t mask = slots.size() - 1;
        for (std::uint32_t index = 0; index < parents.size(); ++index) {
            std::size_t slot = Hash(arena.data() + std::size_t{index} * stride) & mask;
            while (slots[slot] != Free)
                slot = (slot + 1) & mask;
            slots[slot] = index;
        }
    }

    std::size_t stride;
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> arena;
    std::vector<std::uint32_t> parents, slots;
};

}  // namespace wr

#pragma once
// FrameList: the members that one moment of the frame still calls, in the order they joined. Each member
// keeps its place in the list in a field of its own, so it leaves at once: its place goes null, a loop
// under way skips it, and the gaps close between frames.
#include <cstddef>
#include <vector>

#include "core/Assert.h"

namespace wr {

template <class T>
class FrameList {
public:
    explicit FrameList(std::size_t T::*placeField) : place(placeField) {}

    void Add(T* member) {
        WR_ASSERT(!Holds(member), "a member joins a frame list once");
        member->*place = members.size();
        members.push_back(member);
    }
    /// Takes the member out if it is in; its place stays null until Compact.
    void Remove(T* member) {
        if (Holds(member)) {
            members[member->*place] = nullptr;
            hasGaps = true;
        }
    }
    /// Closes the gaps and tells every member its new place.
    void Compact() {
        if (!hasGaps)
            return;
        std::erase(members, nullptr);
        for (std::size_t i = 0; i < members.size(); ++i)
            members[i]->*place = i;
        hasGaps = false;
    }

    std::size_t Size() const { return members.size(); }
    /// The member at that place, or null where one has left.
    T* At(std::size_t index) const {
        T* member = members[index];
        WR_ASSERT(!member || member->*place == index, "a frame list's member knows its place");
        return member;
    }

private:
    // A member that left keeps its old place, which may since have gone to another.
    bool Holds(const T* member) const {
        std::size_t at = member->*place;
        return at < members.size() && members[at] == member;
    }

    std::vector<T*> members;
    std::size_t T::*place;
    bool hasGaps = false;
};

}  // namespace wr

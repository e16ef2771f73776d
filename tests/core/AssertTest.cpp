/*
 * Breaks the core's promises on purpose and expects the process to die with a message naming the
 * promise. Each case pairs that wording with a function that breaks it, run in a death test's
 * child process so that the test program survives. A plain test at the end covers the proper use
 * of FrameList: adding, removing and compacting.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "core/Assert.h"
#include "core/Engine.h"
#include "core/FrameList.h"

namespace wr {
namespace {

struct Thing : EngineObject {};

// FrameList keeps a member's index in this field, reached through the pointer-to-member the list
// is built with.
struct Member {
    std::size_t place = 0;
};

// Steps the engine again from inside its own frame.
class Restepper : public Component {
protected:
    // Runs while the outer Step is still going, which is the nesting the last case wants.
    void OnFrame() override { Engine::Current().Step(); }
};

struct BrokenPromise {
    const char* promise;
    std::function<void()> breakIt;
};

class AssertTest : public ::testing::TestWithParam<BrokenPromise> {
protected:
    void SetUp() override {
        // Without assertions the functions would not abort and the death test would fail, so the
        // body is skipped.
        if (!AssertsOn)
            GTEST_SKIP() << "assertions are compiled out in release builds";
        // This style starts the test program afresh for the child instead of continuing from a
        // bare fork, which is sounder when threads are running.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_P(AssertTest, AbortsNamingThePromise) {
    // The text is matched as a regular expression against the child's standard error, so a promise
    // with characters such as brackets or a question mark would need escaping.
    EXPECT_DEATH(GetParam().breakIt(), std::string("assertion failed: ") + GetParam().promise);
}

INSTANTIATE_TEST_SUITE_P(
    Core, AssertTest,
    testing::Values(BrokenPromise{"a released handle names a slot",
                                  [] {
                                      // Index 1073741824 lies far beyond the slots in use.
                                      HandleTable::Release({1u << 30, 1});
                                  }},
                    BrokenPromise{"a handle is released once",
                                  [] {
                                      Thing thing;
                                      HandleTable::Release(
                                          thing.GetHandle());  // its destructor releases it again
                                  }},
                    BrokenPromise{"a member joins a frame list once",
                                  [] {
                                      Member member;
                                      FrameList<Member> list{&Member::place};
                                      list.Add(&member);
                                      list.Add(&member);
                                  }},
                    BrokenPromise{"a frame list's member knows its place",
                                  [] {
                                      Member first, second;
                                      FrameList<Member> list{&Member::place};
                                      list.Add(&first);
                                      list.Add(&second);
                                      // The second member sits at index 1 but now claims 0; At(1)
                                      // compares the two and aborts.
                                      second.place = 0;
                                      list.At(1);
                                  }},
                    BrokenPromise{"no engine step runs inside another", [] {
                                      Engine engine;
                                      SceneObject::Create("Restepper").AddComponent<Restepper>();
                                      engine.Step();
                                  }}));

TEST(FrameListTest, OneLeavesAtOnceAndTheGapsCloseOnCompact) {
    Member a, b, c;
    FrameList<Member> list{&Member::place};
    for (Member* member : {&a, &b, &c})
        list.Add(member);
    // Removing empties the slot and leaves the rest where they are, so a loop by index neither
    // skips nor repeats a neighbour. The size stays 3 until Compact.
    list.Remove(&b);
    list.Remove(&b);  // leaving twice changes nothing
    EXPECT_EQ(list.At(1), nullptr) << "a loop under way skips the one that left";
    ASSERT_EQ(list.Size(), 3u);

    list.Compact();
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.At(1), &c);
    EXPECT_EQ(c.place, 1u);
    // Remove has to check who holds the slot before it clears it, as b may still remember index 1.
    list.Remove(&b);  // its old place is c's now: c stays
    EXPECT_EQ(list.At(1), &c);
}

}  // namespace
}  // namespace wr

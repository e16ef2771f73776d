// Services are told apart by type, never by type name: two files may each have a `struct Cache` of
// their own in an anonymous namespace (the other is in ServiceTestOtherUnit.cpp).
#include <gtest/gtest.h>

#include "core/Engine.h"

namespace wr {

IService& OtherUnitsCache();

namespace {

struct Cache : IService {
    int value = 1;
};

TEST(ServiceTest, SameNamedTypesOfTwoFilesAreTwoServices) {
    Engine engine;
    Cache& mine = engine.Service<Cache>();
    IService& theirs = OtherUnitsCache();
    EXPECT_NE(static_cast<IService*>(&mine), &theirs);
    EXPECT_EQ(&engine.Service<Cache>(), &mine) << "one service a type";
    EXPECT_EQ(&OtherUnitsCache(), &theirs);
}

}  // namespace
}  // namespace wr

#include "resources/VorelBuiltInData.h"
#include <gtest/gtest.h>

TEST (ResourcesBuiltInData, EmptyAndNullNamesFindNothing)
{
    int size = 123;
    EXPECT_EQ (getBuiltInData (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
    size = 123;
    EXPECT_EQ (getBuiltInData ("", size), nullptr);
    EXPECT_EQ (size, 0);
}

#include <gtest/gtest.h>
TEST(StreetContent, Placeholder) {}

#include <gtest/gtest.h>

#include "game/shell/AbbrevationUtility.hpp"

namespace kw {
namespace {

TEST(AbbrevationUtility, ShortensByIntegerDivisionAndKeepsSmallAmounts) {
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {0, "0"},           {500, "500"},
        {12.5, "12.5"},     {999, "999"},
        {999.75, "999.75"}, {1000, "1K"},
        {1999, "1K"},       {2500, "2K"},
        {10000, "10K"},     {999999, "999K"},
        {1000000, "1M"},    {2999999.9, "2M"},
        {1000000000, "1B"}, {25000000000.0, "25B"},
        {-1500, "-1K"},     {-2500, "-2K"},
        {-999, "-999"},     {1234.567, "1K"},
        {0.1, "0.1"},       {123.456789, "123.4568"},  // 7 significant digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace kw

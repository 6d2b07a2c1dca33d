#pragma once
// The names of value-parameterised tests. A case type says what it is in a few words through its
// PrintTo (a named case prints its name), which GoogleTest shows for a failing case; CaseName makes the
// test's name from the same words, so ctest lists "Table/Suite.Test/GpuWindow" and never the bytes of a
// struct.
//
//   struct Case { std::string name; ... };
//   void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::ValuesIn(kCases), testsupport::CaseName());
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testsupport {

// The words as a test name: letters and digits kept, every other run of characters one underscore
// ("an unknown kind" -> "an_unknown_kind", "0.25 of 3" -> "0_25_of_3").
inline std::string TestNameOf(const std::string& words) {
    std::string name;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else if (!name.empty() && name.back() != '_') name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "unnamed" : name;
}

struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return TestNameOf(::testing::PrintToString(info.param));
    }
};

}  // namespace testsupport

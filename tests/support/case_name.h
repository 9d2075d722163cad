// Names for the cases of parameterized tests: each case type has a PrintTo
// that prints its name, and the suite names its cases by what that prints.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace orv::testing {

// A name generator (the fourth argument of INSTANTIATE_TEST_SUITE_P): the
// printed case, what is not a letter or digit made '_'.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name = ::testing::PrintToString(info.param);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

}  // namespace orv::testing

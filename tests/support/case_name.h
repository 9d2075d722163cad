// Names for the cases of parameterized tests: each case type has a PrintTo
// that prints its name, and the suite names its cases by what that prints.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>

namespace orv::testing {

// A name generator (the fourth argument of INSTANTIATE_TEST_SUITE_P): the
// printed case, what is not a letter or digit made '_'.
// A case made of several (::testing::Combine) is named by each of its parts
// in turn, joined by '_'.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return clean(::testing::PrintToString(info.param));
    }
    template <class... Parts>
    std::string operator()(const ::testing::TestParamInfo<std::tuple<Parts...>>& info) const {
        std::string name;
        auto add = [&](const auto& part) { name += (name.empty() ? "" : "_") + clean(::testing::PrintToString(part)); };
        std::apply([&](const Parts&... part) { (add(part), ...); }, info.param);
        return name;
    }

private:
    static std::string clean(std::string name) {
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

}  // namespace orv::testing

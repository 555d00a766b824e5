#pragma once

// Test names for tables of cases: the case's own name with every other character as '_'.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace pendrake::storage::test {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};

} // namespace pendrake::storage::test

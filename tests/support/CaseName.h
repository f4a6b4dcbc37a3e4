#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names each case of a parameterised test after its `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

// Names each case after its `what` text, with every character but letters
// and digits turned into '_'.
struct CaseWhat {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    }
};

// Test names made from a case's own words, for the tables of parameterised tests.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

inline std::string case_name_from(std::string_view words)
{
	std::string name;
	for (char c : words)
		name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
	return name;
}

// For INSTANTIATE_TEST_SUITE_P over any case type with a `name` member.
struct case_name {
	template <class Case>
	std::string operator()(const testing::TestParamInfo<Case> &info) const
	{
		return case_name_from(info.param.name);
	}
};

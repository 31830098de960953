// SPDX-License-Identifier: MIT
// Names for the cases of a parameterised suite, from the description in
// their `what`: letters and digits kept, everything else one underscore,
// cut at a word's end so that a ctest line stays within 120 columns.
#pragma once
#include <cctype>
#include <cstddef>
#include <string>

struct CaseNameFromWhat {
    static constexpr size_t MaxLength = 32;
    template <class Info> std::string operator()(const Info& info) const {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) {
            const bool kept = std::isalnum(static_cast<unsigned char>(*p)) != 0;
            if (kept) name += *p;
            else if (!name.empty() && name.back() != '_') name += '_';
        }
        if (name.size() > MaxLength) {
            const size_t cut = name.rfind('_', MaxLength);
            name.resize(cut == std::string::npos || cut == 0 ? MaxLength : cut);
        }
        while (!name.empty() && name.back() == '_') name.pop_back();
        return name;
    }
};

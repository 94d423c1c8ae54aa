#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vemra::fuzz {

// A broken property is a finding: libFuzzer keeps the input when the target
// aborts.
inline int Verdict(const std::string& problems) {
    if (!problems.empty()) {
        std::fprintf(stderr, "property broken:\n%s", problems.c_str());
        std::abort();
    }
    return 0;
}

}  // namespace vemra::fuzz

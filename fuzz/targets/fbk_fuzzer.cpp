#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzVerdict.h"
#include "Properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vemra::fuzz::Verdict(
        vemra::fuzz::CheckCarlsonFbk(std::string_view(reinterpret_cast<const char*>(data), size)));
}

#include "window/BlockMemory.h"

namespace vemra {

char* AllocateBlock(std::size_t capacity, bool /*full*/, bool& mapped) {
    mapped = false;
    return new char[capacity];
}

void FreeBlock(char* data, std::size_t /*capacity*/, bool /*mapped*/) noexcept {
    delete[] data;
}

}  // namespace vemra

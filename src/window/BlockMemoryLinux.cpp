#include <sys/mman.h>

#include <new>

#include "window/BlockMemory.h"

namespace vemra {

char* AllocateBlock(std::size_t capacity, bool full, bool& mapped) {
    if (full) {
        void* pages = mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (pages == MAP_FAILED) {
            throw std::bad_alloc();
        }
        mapped = true;
        return static_cast<char*>(pages);
    }
    mapped = false;
    return new char[capacity];
}

void FreeBlock(char* data, std::size_t capacity, bool mapped) noexcept {
    if (data == nullptr) {
        return;
    }
    if (mapped) {
        munmap(data, capacity);
        return;
    }
    delete[] data;
}

}  // namespace vemra

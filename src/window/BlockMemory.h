#pragma once

#include <cstddef>

namespace vemra {

// The memory of a pane's block of text. A full block of a long pane takes its
// megabyte from the system with the pages already in place where the system
// allows it (Linux: BlockMemoryLinux.cpp): a 600 000-line listing then costs
// 50 calls instead of the 12 000 page faults of touching fresh memory a page
// at a time, which on a virtual machine are most of the time it takes to
// load. Smaller blocks, and other systems (BlockMemoryHeap.cpp), use the heap.
// `mapped` says which way the block was taken, for FreeBlock. Throws
// std::bad_alloc when there is no memory.
char* AllocateBlock(std::size_t capacity, bool full, bool& mapped);
void FreeBlock(char* data, std::size_t capacity, bool mapped) noexcept;

}  // namespace vemra

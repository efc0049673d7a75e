// Small heap blocks recycled per thread (blockpool.cpp): the objects a
// compilation makes by the dozen and a dropped pattern frees (codes,
// syntax-tree nodes, groups and their captures) take their blocks here
// through class-level operator new and delete.
#pragma once

#include <cstddef>

namespace matchwright::engine {

// A block of at least ASize bytes, aligned as operator new aligns; throws
// std::bad_alloc as it does.
void* TakeBlock(std::size_t ASize);
// Gives back P, a block TakeBlock answered for the same ASize.
void GiveBlock(void* P, std::size_t ASize) noexcept;

}  // namespace matchwright::engine

// Small heap blocks recycled per thread (blockpool.cpp): the objects a
// compilation makes by the dozen and a dropped pattern frees (codes,
// syntax-tree nodes, groups and their captures), and the parts every engine
// object is made of, take their blocks here through class-level operator new
// and delete.
#pragma once

#include <cstddef>

namespace matchwright::engine {

// A block of at least ASize bytes, aligned as operator new aligns; throws
// std::bad_alloc as it does.
void* TakeBlock(std::size_t ASize);
// Gives back P, a block TakeBlock answered for the same ASize.
void GiveBlock(void* P, std::size_t ASize) noexcept;

// A base that gives a class the pool's blocks: for the internal objects
// every engine object creates and frees with it (the automaton container,
// the match engine, ...), so that a short-lived engine object costs no trip
// through the general heap for them. Deleting through a pointer to the
// derived class hands the pool the derived size.
struct TREPooled {
    static void* operator new(std::size_t ASize) { return TakeBlock(ASize); }
    static void operator delete(void* P, std::size_t ASize) noexcept { GiveBlock(P, ASize); }
};

}  // namespace matchwright::engine

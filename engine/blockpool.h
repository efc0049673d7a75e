// Small heap blocks recycled per thread (blockpool.cpp): the objects a
// compilation makes by the dozen and a dropped pattern frees (codes,
// syntax-tree nodes, groups and their captures), and the parts every engine
// object is made of, take their blocks here through class-level operator new
// and delete.
#pragma once

#include <cstddef>
#include <vector>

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

// The pool as a container's allocator, for the small lists a compilation
// fills and drops (the builder's stacks, the state heads, the facts); a list
// grown beyond the pool's sizes takes the general heap as usual. Elements
// may not need more alignment than operator new gives.
template <class T>
struct TREPoolAllocator {
    using value_type = T;
    TREPoolAllocator() = default;
    template <class U>
    TREPoolAllocator(const TREPoolAllocator<U>&) noexcept {}
    // T may itself be a pointer: the list holds pointers, and their size is
    // the element's.
    static constexpr std::size_t kElementSize = sizeof(T);  // NOLINT(bugprone-sizeof-expression)
    T* allocate(std::size_t ACount) { return static_cast<T*>(TakeBlock(ACount * kElementSize)); }
    void deallocate(T* P, std::size_t ACount) noexcept { GiveBlock(P, ACount * kElementSize); }
    template <class U>
    bool operator==(const TREPoolAllocator<U>&) const noexcept {
        return true;
    }
};
template <class T>
using TREPoolVector = std::vector<T, TREPoolAllocator<T>>;

}  // namespace matchwright::engine

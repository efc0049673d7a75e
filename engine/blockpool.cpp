// The pool of small blocks recycled per thread (blockpool.h), and the
// operator new and delete of the codes and syntax-tree nodes (codes.h) that
// draw on it.
//
// A compilation creates a code per leaf and a node per operator, and drops
// every node when it ends; dropping a pattern drops its codes and groups, and
// dropping an engine object its parts (the largest, the match engine, is
// why the lists reach 1024 bytes). The general
// heap keeps only a few freed blocks of each size at hand, so a pattern's
// worth of same-sized blocks takes its slow path on every compilation. Here
// each thread keeps freed blocks in lists by size (a bounded number of bytes
// per list, the rest goes back to the heap) and hands them out again. A
// block freed on another thread joins that thread's lists: any block fits
// any thread. Under AddressSanitizer the pool steps aside, so a code used
// after it was freed is still caught.
#include "blockpool.h"

#include <array>
#include <cstddef>
#include <new>
#include <utility>

#include "codes.h"

#if defined(__SANITIZE_ADDRESS__)
#define MW_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MW_BLOCK_POOL 0
#endif
#endif
#ifndef MW_BLOCK_POOL
#define MW_BLOCK_POOL 1
#endif

namespace matchwright::engine {

namespace {

constexpr std::size_t kGrain = 16;        // block sizes are multiples of this
constexpr std::size_t kClasses = 65;      // lists for blocks up to 1024 bytes
constexpr std::size_t kKeptBytes = 8192;  // per list and thread

// How many blocks of each size class a list keeps: kKeptBytes of them,
// counted once here rather than divided out at every free.
constexpr std::array<std::size_t, kClasses> kKeptBlocks = [] {
    std::array<std::size_t, kClasses> kept{};
    for (std::size_t c = 1; c < kClasses; ++c) kept[c] = kKeptBytes / (c * kGrain);
    return kept;
}();

struct TFreeBlock {
    TFreeBlock* Next;
};

class TCodePool {
public:
    TCodePool() = default;
    TCodePool(const TCodePool&) = delete;
    TCodePool& operator=(const TCodePool&) = delete;
    // Gives every kept block back to the heap; blocks freed later (by
    // objects that outlive the thread's pool) go to the heap directly.
    ~TCodePool() {
        FClosed = true;
        for (TFreeBlock*& head : FHeads)
            while (head != nullptr) ::operator delete(std::exchange(head, head->Next));
    }

    // A kept block of size class AClass, or null.
    void* Take(std::size_t AClass) {
        TFreeBlock* block = FHeads[AClass];
        if (block == nullptr) return nullptr;
        FHeads[AClass] = block->Next;
        --FCounts[AClass];
        return block;
    }
    // Keeps the block P of size class AClass; false when the list is full.
    bool Give(void* P, std::size_t AClass) {
        if (FClosed || FCounts[AClass] >= kKeptBlocks[AClass]) return false;
        FHeads[AClass] = new (P) TFreeBlock{FHeads[AClass]};
        ++FCounts[AClass];
        return true;
    }

private:
    std::array<TFreeBlock*, kClasses> FHeads{};
    std::array<std::size_t, kClasses> FCounts{};
    bool FClosed = false;
};

thread_local TCodePool gPool;

constexpr std::size_t SizeClass(std::size_t ASize) {
    return (ASize + kGrain - 1) / kGrain;
}

}  // namespace

void* TakeBlock(std::size_t ASize) {
    const std::size_t sizeClass = SizeClass(ASize);
    if (!MW_BLOCK_POOL || sizeClass >= kClasses) return ::operator new(ASize);
    if (void* p = gPool.Take(sizeClass)) return p;
    return ::operator new(sizeClass* kGrain);
}

void GiveBlock(void* P, std::size_t ASize) noexcept {
    const std::size_t sizeClass = SizeClass(ASize);
    if (MW_BLOCK_POOL && sizeClass < kClasses && gPool.Give(P, sizeClass)) return;
    ::operator delete(P);
}

void* TRECode::operator new(std::size_t ASize) {
    return TakeBlock(ASize);
}

void TRECode::operator delete(void* P, std::size_t ASize) noexcept {
    GiveBlock(P, ASize);
}

}  // namespace matchwright::engine

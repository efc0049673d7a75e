// An Aho-Corasick automaton over UTF-16 units for large lead sets (word
// lists of up to a hundred thousand alternatives, leadset.h): it finds the
// leftmost start where any of the prefixes occurs in one pass over the text,
// and, for a set that is the whole pattern, which prefix the matcher would
// take there.
//
// The prefixes are spread into words: each position's units give one word
// per unit, as long as the words stay within kMaxWords. When some position
// holds case variants, every unit is replaced by its canonical variant (the
// smallest unit that folds alike), in the words and in the text as it is
// read; a case-sensitive position then also accepts its variants, which only
// adds starts for the attempt to refuse, and Exact says so.
//
// Layout: the root's transitions are a table indexed by the unit; every
// other node's are a sorted run of (unit, target) pairs. Failure links and
// the length of the longest word that ends at each node (through its
// failure chain) are computed once, breadth first.
//
// The tables are immutable once built and large (the root's table alone is
// 256 KB), so engine objects compiled from one pattern share one automaton:
// SharedAhoCorasick hands out the automaton built for an equal lead set
// while one is alive.
//
// This file's interface: TREAhoCorasick and SharedAhoCorasick.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "leadset.h"
#include "platform.h"

namespace matchwright::engine {

class TREAhoCorasick {
public:
    // The most words the prefixes may spread into, and units over all words
    // (fewer when the prefixes are short: eight per position and 65536).
    static constexpr int kMaxWords = 200000;
    static constexpr long kMaxUnits = 3000000;

    // Builds the automaton for ASet's prefixes. False (and the automaton
    // empty) when there are none or they spread too far.
    bool Setup(const TRELeadSet& ASet);
    // Whether every word accepts exactly the units its prefix position does
    // (see above); the whole-pattern answer of BestAt is only exact then.
    bool Exact() const { return FExact; }
    // The leftmost position in [P, AEnd) where a word occurs whole inside
    // [P, AEnd); null when there is none.
    PWideChar FindLeftmost(PWideChar P, PWideChar AEnd) const;
    // The word of the lowest priority that occurs at Q whole inside
    // [Q, AEnd): false when none does; otherwise ALength is its length.
    bool BestAt(PWideChar Q, PWideChar AEnd, int& ALength) const {
        return BestAtWhere(Q, AEnd, ALength, [](int) { return true; });
    }
    // The same among the words whose length AAccept(length) accepts.
    template <typename TAccept>
    bool BestAtWhere(PWideChar Q, PWideChar AEnd, int& ALength, const TAccept& AAccept) const {
        if (FDepth.empty()) return false;
        int best = -1;
        int node = 0;
        for (PWideChar q = Q; q < AEnd; ++q) {
            node = Child(node, Canon(*q));
            if (node < 0) break;
            if (FPriority[node] >= 0 && (best < 0 || FPriority[node] < best) &&
                AAccept(FDepth[node])) {
                best = FPriority[node];
                ALength = FDepth[node];
            }
        }
        return best >= 0;
    }

private:
    char16_t Canon(char16_t AUnit) const { return FFold ? (*FCanon)[AUnit] : AUnit; }
    // The child of ANode by AUnit (canonical); -1 when there is none.
    int Child(int ANode, char16_t AUnit) const;
    // The automaton's move from ANode by AUnit, failure links followed.
    int Step(int ANode, char16_t AUnit) const {
        while (true) {
            const int c = Child(ANode, AUnit);
            if (c >= 0) return c;
            if (ANode == 0) return 0;
            ANode = FFail[ANode];
        }
    }

    std::vector<std::int32_t> FRoot;       // 65536 entries: the root's child per unit, or -1
    std::vector<std::int32_t> FEdgeStart;  // node n's pairs are FEdgeStart[n]..FEdgeStart[n+1]
    std::vector<char16_t> FEdgeUnit;       // ascending within a node
    std::vector<std::int32_t> FEdgeTarget;
    std::vector<std::int32_t> FFail;   // the node of the longest proper suffix; 0 at depth 1
    std::vector<std::int32_t> FDepth;  // units from the root
    std::vector<std::int32_t>
        FOutLen;  // longest word ending here or along the failure chain; 0: none
    std::vector<std::int32_t> FPriority;  // lowest priority of a word ending here; -1: none
    const std::vector<char16_t>* FCanon = nullptr;  // with FFold: unit -> canonical unit
    bool FFold = false;
    bool FExact = true;
};

// The automaton for ASet's prefixes (null when Setup refuses them): the one
// an earlier call built for an equal set when it is still held somewhere,
// else a new one. Takes a lock: for compiling, never for searching.
std::shared_ptr<const TREAhoCorasick> SharedAhoCorasick(const TRELeadSet& ASet);

}  // namespace matchwright::engine

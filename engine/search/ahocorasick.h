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
// Construction: the words are sorted, and the trie is laid down from them
// level by level: the words below a node are a run of the sorted list, and
// its children the runs that agree in the next unit. The nodes are so
// numbered breadth first, each node's children consecutively in the order
// of their units: the transitions of all nodes form one array of units in
// which transition e leads to node e + 1, and the failure links (and the
// length of the longest word that ends at each node through its failure
// chain) follow in one pass over the nodes in order.
//
// Layout: the root's transitions are a table indexed by the unit; every
// other node's are its run of the units' array, ascending.
//
// The tables are immutable once built and large (the root's table alone is
// 256 KB), so engine objects compiled from one pattern share one automaton:
// SharedAhoCorasick hands out the automaton built for an equal lead set
// while one is alive.
//
// This file's interface: TREAhoCorasick and SharedAhoCorasick.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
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
        if (FNodes.empty()) return false;
        int best = -1;
        int node = 0;
        for (PWideChar q = Q; q < AEnd; ++q) {
            node = Child(node, Canon(*q));
            if (node < 0) break;
            const TNode& n = FNodes[node];
            if (n.Priority >= 0 && (best < 0 || n.Priority < best) && AAccept(n.Depth)) {
                best = n.Priority;
                ALength = n.Depth;
            }
        }
        return best >= 0;
    }

private:
    // A word of the prefixes: Length units from Units (in the set, or in
    // FWordUnits while building).
    struct TWord {
        const char16_t* Units;
        std::uint32_t Length;
        std::int32_t Priority;
    };

    // The words of ASet's prefixes, and their units in AUnits; false when
    // there are none or too many.
    bool SpreadWords(const TRELeadSet& ASet, std::vector<TWord>& AWords, long& AUnits);
    // The trie of AWords (AUnits units in all): FNodes and FEdgeUnit.
    void Build(const std::vector<TWord>& AWords, long AUnits);
    // The root's table, the failure links and the output lengths.
    void Link();

    char16_t Canon(char16_t AUnit) const { return FFold ? (*FCanon)[AUnit] : AUnit; }
    // The child of ANode by AUnit (canonical); -1 when there is none.
    int Child(int ANode, char16_t AUnit) const {
        if (ANode == 0) return FRoot[AUnit];
        const char16_t* units = FEdgeUnit.data();
        const std::int32_t first = FNodes[ANode].EdgeStart;
        const std::int32_t last = FNodes[ANode + 1].EdgeStart;
        if (last - first <= 8) {
            for (std::int32_t e = first; e < last; ++e)
                if (units[e] == AUnit) return e + 1;
            return -1;
        }
        const char16_t* it = std::lower_bound(units + first, units + last, AUnit);
        return it != units + last && *it == AUnit ? static_cast<int>(it - units) + 1 : -1;
    }
    // The automaton's move from ANode by AUnit, failure links followed.
    int Step(int ANode, char16_t AUnit) const {
        while (true) {
            const int c = Child(ANode, AUnit);
            if (c >= 0) return c;
            if (ANode == 0) return 0;
            ANode = FNodes[ANode].Fail;
        }
    }

    // What the searches read of a node, together.
    struct TNode {
        // Its transitions are FEdgeUnit[EdgeStart] up to the next node's
        // EdgeStart, leading to nodes EdgeStart + 1 on.
        std::int32_t EdgeStart = 0;
        std::int32_t Fail = 0;       // the node of the longest proper suffix; 0 at depth 1
        std::int32_t Depth = 0;      // units from the root
        std::int32_t OutLen = 0;     // longest word ending here or along the failure chain; 0: none
        std::int32_t Priority = -1;  // lowest priority of a word ending here; -1: none
    };

    std::vector<std::int32_t> FRoot;  // 65536 entries: the root's child per unit, or -1
    // The nodes, root first, breadth first; one entry more, whose EdgeStart
    // ends the last node's run. Empty when Setup refused the set.
    std::vector<TNode> FNodes;
    std::vector<char16_t> FEdgeUnit;                // transition e leads to node e + 1
    std::u16string FWordUnits;                      // while building: the words SpreadWords writes
    const std::vector<char16_t>* FCanon = nullptr;  // with FFold: unit -> canonical unit
    bool FFold = false;
    bool FExact = true;
};

// The automaton for ASet's prefixes (null when Setup refuses them): the one
// an earlier call built for an equal set when it is still held somewhere,
// else a new one. Takes a lock: for compiling, never for searching.
std::shared_ptr<const TREAhoCorasick> SharedAhoCorasick(const TRELeadSet& ASet);

}  // namespace matchwright::engine

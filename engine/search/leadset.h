// The lead set of a pattern: the literal prefixes that every match starts
// with, read off the automaton from its entry. An alternation of literals
// (`agggtaaa|tttaccct`), literals with small classes in them
// (`[cgt]gggtaaa`), case-folded literals and word lists of many thousand
// alternatives all give one; the multi-literal searches (teddy.h,
// ahocorasick.h) find where one of the prefixes occurs.
//
// A prefix is a sequence of positions, each a small set of code units: a
// literal's unit, its case variants under folding, or a class's members.
// Every match of the pattern starts with one of the prefixes, unit for unit,
// so a search for them may skip every other start; it may also report a
// start that no match has (the attempt decides).
//
// This file's interface: TRELeadPrefix, TRELeadSet and CollectLeadSet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace matchwright::engine {

class TRECode;
class TVelRegExp;

// One prefix: positions First..First + Length - 1 of its set (see
// TRELeadSet::Units). Position i lists the units it accepts, ascending and
// without repeats; never empty.
struct TRELeadPrefix {
    int First = 0;   // the set's index of its first position
    int Length = 0;  // positions; at least 1
    // The rank of the alternative (the path through the automaton) the
    // prefix belongs to, in the order the matcher tries them: 0 first.
    int Priority = 0;
    // The prefix is its whole alternative: the path reads nothing else up to
    // the pattern's end, passes no group, holds no surrogate unit, and each
    // position is exactly the units its code accepts; it tests nothing but
    // Before and After. Where it occurs, its tests hold and no alternative
    // before it can match, it is the match.
    bool Whole = false;
    // Zero-width tests the path passes before its first unit (Before) and,
    // when it is Whole, after its last (After): a word boundary or another
    // code of no length that reads nothing but the text and the region. A
    // start where Before fails is no start of this path. Null: none. Not
    // owned (the pattern's codes).
    const TRECode* Before = nullptr;
    const TRECode* After = nullptr;
};

// The prefixes of a pattern, in the order of their alternatives. The
// positions of all of them lie in two flat arrays, a prefix's one after
// another: a set of a hundred thousand words costs a few allocations, and
// a copy of it a few block copies.
struct TRELeadSet {
    std::vector<TRELeadPrefix> Prefixes;
    // Position i's units are PositionUnits[PositionStart[i]] up to
    // PositionUnits[PositionStart[i + 1]]; PositionStart holds one entry
    // more than there are positions (0 first), or none while empty.
    std::u16string PositionUnits;
    std::vector<std::uint32_t> PositionStart;
    // Every prefix is Whole: a match is then the prefix of the lowest
    // priority that occurs, with its tests holding, at the leftmost start
    // where one does; no attempt is needed.
    bool Whole = false;
    // Some prefix has a Before or After test.
    bool Tested = false;
    // Some position holds case variants.
    bool Folded = false;
    int MinLength = 0;  // units of the shortest prefix

    // The units of position AIndex of the set.
    std::u16string_view Units(int AIndex) const {
        const auto i = static_cast<std::size_t>(AIndex);
        return std::u16string_view(PositionUnits)
            .substr(PositionStart[i], PositionStart[i + 1] - PositionStart[i]);
    }
    // The units of APrefix's position AK (0 .. Length - 1).
    std::u16string_view Units(const TRELeadPrefix& APrefix, int AK) const {
        return Units(APrefix.First + AK);
    }
    // Appends a position (its units ascending, without repeats) for the
    // prefix that AddPrefix then closes.
    void AddPosition(std::u16string_view AUnits) {
        if (PositionStart.empty()) PositionStart.push_back(0);
        PositionUnits += AUnits;
        PositionStart.push_back(static_cast<std::uint32_t>(PositionUnits.size()));
    }
    // Closes a prefix of the positions added since the last one; its First
    // and Length are set here.
    void AddPrefix(TRELeadPrefix APrefix) {
        const int positions =
            PositionStart.empty() ? 0 : static_cast<int>(PositionStart.size()) - 1;
        APrefix.First = Prefixes.empty() ? 0 : Prefixes.back().First + Prefixes.back().Length;
        APrefix.Length = positions - APrefix.First;
        Prefixes.push_back(APrefix);
    }
    // Whether APrefix occurs at Q whole inside [Q, AEnd).
    bool OccursAt(const TRELeadPrefix& APrefix, const char16_t* Q, const char16_t* AEnd) const {
        if (AEnd - Q < APrefix.Length) return false;
        for (int k = 0; k < APrefix.Length; ++k)
            if (Units(APrefix, k).find(Q[k]) == std::u16string_view::npos) return false;
        return true;
    }
};

// The most prefixes a set holds, and the most positions in all of them
// (fewer for a short pattern: four per unit of the pattern and a few
// thousand).
inline constexpr int kMaxLeadPrefixes = 100000;
inline constexpr long kMaxLeadUnits = 1500000;

// Reads the lead set of ARegExp's compiled automaton into ASet. False, and
// ASet empty, when some match may start with no known unit (a path without
// a literal or small class first) or the set would be too large.
bool CollectLeadSet(const TVelRegExp& ARegExp, TRELeadSet& ASet);

}  // namespace matchwright::engine

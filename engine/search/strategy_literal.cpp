// The strategies over a pattern's lead set (leadset.h): a vectorised search
// for a few dozen prefixes (teddy.h) and an Aho-Corasick automaton for word
// lists (ahocorasick.h). See strategy.h for the interface and ChooseStrategy
// for when each is taken. Like every scan, they try their starts in
// ascending order, so the first attempt that matches is the leftmost-first
// match; the whole-pattern trie reports the match itself, choosing among the
// prefixes at the leftmost start the one the matcher would try first.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ahocorasick.h"
#include "codes.h"
#include "matcher.h"
#include "scan.h"
#include "strategy.h"
#include "teddy.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

// A unit that ranks above this (scan.h's UnitRank) is common in text.
constexpr int kRareRank = 100;

// Whether the zero-width test ACode (null: none) holds at P.
bool Holds(const TRECode* ACode, PWideChar P) {
    int len = 0;
    return ACode == nullptr || ACode->IsEqual(P, len);
}

// lcmMap or lcmHasLead over a lead set of up to TRETeddy::kMaxPrefixes.
// Where the first prefix that occurs at a start is a whole alternative
// (TRELeadPrefix::Whole), it is the match: every alternative before it
// needs a prefix that is not there. With tests (a word list between word
// boundaries) the prefixes that occur are taken in their order: one whose
// Before fails cannot match there, a whole one whose After fails neither,
// and neither hides the next; the first whole one whose tests hold is the
// match, and one that needs an attempt makes it.
class TPrefixSetStrategy final : public TREStrategy {
public:
    TPrefixSetStrategy(TRELeadCharMode AMode, TRELeadSet ASet)
        : TREStrategy(AMode), FTested(ASet.Tested) {
        FSearch.Setup(std::move(ASet));
        const TRELeadSet& set = FSearch.Set();
        for (const TRELeadPrefix& prefix : set.Prefixes) FAnyWhole |= prefix.Whole;
        // A Before that every prefix shares is tested once per candidate.
        FBefore = set.Prefixes.front().Before;
        for (const TRELeadPrefix& prefix : set.Prefixes)
            if (prefix.Before != FBefore) FBefore = nullptr;
        if (FBefore != nullptr) FFirstUnits = FSearch.FirstUnits();
        if (FTested) {
            FFirstBits.assign(65536 / 64, 0);
            for (std::size_t i = 0; i < set.Prefixes.size(); ++i)
                for (char16_t u : set.Units(set.Prefixes[i], 0)) {
                    FByFirst.emplace_back(u, static_cast<int>(i));
                    FFirstBits[u / 64] |= std::uint64_t{1} << (u % 64);
                }
            std::sort(FByFirst.begin(), FByFirst.end());
            // \b before words that begin with ASCII word characters fails
            // after an ASCII word character, whatever \w's definition.
            auto* boundary = As<TREBoundaryCode>(FBefore);
            FInWord = boundary != nullptr && !boundary->FNegative;
            for (const auto& [unit, index] : FByFirst) FInWord = FInWord && IsAsciiWord(unit);
            // Where a one-unit word makes the search a scan for first units
            // and those are common letters, candidates stand too close for
            // a leap from one to the next to pay: the lazy DFA reads the
            // text once instead (it tests \b itself).
            if (FSearch.UnitScan())
                for (const auto& [unit, index] : FByFirst)
                    FDense = FDense || UnitRank(unit) > kRareRank;
        }
    }
    const char* Name() const override { return FTested ? "prefix-set-tested" : "prefix-set"; }
    bool LeapsByLiteral() const override { return !FDense; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        PWideChar p = AStr;
        while (true) {
            const PWideChar end = RegionEnd(E);
            const PWideChar next = Candidate(p, E.FRegExp->FMatchTopP, end);
            if (next == nullptr) return false;
            if (!IsStart(next, p)) {  // inside a surrogate pair
                p = next + 1;
                continue;
            }
            p = next;
            if (FAnyWhole || FTested) {
                PWideChar matchEnd = nullptr;
                switch (Choose(p, end, matchEnd)) {
                    case TChoice::chMatch: ReportMatch(E, p, matchEnd); return true;
                    case TChoice::chNone: p = NextChar(p, end); continue;
                    case TChoice::chAttempt: break;
                }
            }
            if (Attempt(E, p)) return true;
            if (!NextStart(E, p)) return false;
        }
    }

private:
    enum class TChoice : std::uint8_t { chMatch, chNone, chAttempt };

    // The next position from P on where a prefix may occur. When every
    // prefix shares a Before and the search scans for first units, the
    // test comes before the prefixes are compared (Choose compares them):
    // inside a word, where a word boundary fails, it spares the comparisons
    // at every candidate. Where first units stand close (the words of
    // prose) a look at the next few units finds the candidate before a
    // vector scan would start.
    PWideChar Candidate(PWideChar P, PWideChar ATop, PWideChar AEnd) const {
        if (FFirstUnits == nullptr) return FSearch.Find(P, AEnd);
        constexpr std::ptrdiff_t kNear = 16;
        PWideChar q = P;
        for (const PWideChar near = AEnd - q > kNear ? q + kNear : AEnd; q < near; ++q)
            if (IsFirstUnit(*q) && Passes(q, P, ATop)) return q;
        for (; (q = FindUnitIn(*FFirstUnits, q, AEnd)) < AEnd; ++q)
            if (Passes(q, P, ATop)) return q;
        return nullptr;
    }

    bool IsFirstUnit(char16_t AUnit) const {
        return (FFirstBits[AUnit / 64] >> (AUnit % 64) & 1) != 0;
    }

    static bool IsAsciiWord(char16_t AUnit) {
        return (AUnit >= u'a' && AUnit <= u'z') || (AUnit >= u'A' && AUnit <= u'Z') ||
               (AUnit >= u'0' && AUnit <= u'9') || AUnit == u'_';
    }

    // Whether the candidate Q of a scan from P passes the shared Before.
    bool Passes(PWideChar Q, PWideChar P, PWideChar ATop) const {
        if (FInWord && Q > ATop && IsAsciiWord(Q[-1])) return false;
        return IsStart(Q, P) && Holds(FBefore, Q);
    }

    // What the prefixes that occur at P tell: the match P..AMatchEnd, no
    // match at P, or an attempt.
    TChoice Choose(PWideChar P, PWideChar AEnd, PWideChar& AMatchEnd) const {
        const TRELeadSet& set = FSearch.Set();
        if (!FTested) {
            const int i = FSearch.FirstAt(P, AEnd);
            if (i < 0 || !set.Prefixes[static_cast<std::size_t>(i)].Whole)
                return TChoice::chAttempt;
            AMatchEnd = P + set.Prefixes[static_cast<std::size_t>(i)].Length;
            return TChoice::chMatch;
        }
        if (!Holds(FBefore, P)) return TChoice::chNone;
        // The prefixes whose first position holds *P, in their order.
        const auto from =
            std::lower_bound(FByFirst.begin(), FByFirst.end(), std::pair<char16_t, int>(*P, 0));
        for (auto it = from; it != FByFirst.end() && it->first == *P; ++it) {
            const TRELeadPrefix& prefix = set.Prefixes[static_cast<std::size_t>(it->second)];
            if (!set.OccursAt(prefix, P, AEnd) || !Holds(prefix.Before, P)) continue;
            if (!prefix.Whole) return TChoice::chAttempt;
            const PWideChar end = P + prefix.Length;
            if (!Holds(prefix.After, end)) continue;
            AMatchEnd = end;
            return TChoice::chMatch;
        }
        return TChoice::chNone;
    }

    TRETeddy FSearch;                         // holds the set (Set)
    const TRECode* FBefore = nullptr;         // the Before of every prefix, or null
    const TREUnitSet* FFirstUnits = nullptr;  // with FBefore: FSearch's first units, or null
    // With FTested: (first unit, prefix index) for every unit a prefix may
    // begin with, ascending; and those units as a bit set.
    std::vector<std::pair<char16_t, int>> FByFirst;
    std::vector<std::uint64_t> FFirstBits;
    bool FTested;          // some prefix has a test
    bool FDense = false;   // with FTested: the unit scan finds common units (see above)
    bool FInWord = false;  // FBefore is \b and every first unit an ASCII word character
    bool FAnyWhole = false;
};

// A large lead set: the automaton finds the leftmost start of a prefix.
// With AWhole the pattern is the set itself (TRELeadSet::Whole) and the
// automaton exact: the match is reported without an attempt. Tests that all
// prefixes share (FBefore, FAfter) are checked where a word occurs: a start
// where Before fails is passed over, and of the words there the first in
// the pattern's order whose end passes After is the match.
class TWordTrieStrategy final : public TREStrategy {
public:
    TWordTrieStrategy(TRELeadCharMode AMode, std::shared_ptr<const TREAhoCorasick> ASearch,
                      bool AWhole, const TRECode* ABefore, const TRECode* AAfter)
        : TREStrategy(AWhole ? lcmSimple : AMode),
          FSearch(std::move(ASearch)),
          FWhole(AWhole),
          FBefore(ABefore),
          FAfter(AAfter) {}
    const char* Name() const override {
        if (!FWhole) return "word-trie";
        return FBefore != nullptr || FAfter != nullptr ? "word-trie-whole-tested"
                                                       : "word-trie-whole";
    }
    bool LeapsByLiteral() const override { return true; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        PWideChar p = AStr;
        while (true) {
            const PWideChar end = RegionEnd(E);
            const PWideChar next = FSearch->FindLeftmost(p, end);
            if (next == nullptr) return false;
            if (FWhole) {
                int len = 0;
                if (Holds(FBefore, next) && FSearch->BestAtWhere(next, end, len, [&](int ALength) {
                        return Holds(FAfter, next + ALength);
                    })) {
                    ReportMatch(E, next, next + len);
                    return true;
                }
                p = next + 1;
                continue;
            }
            if (!IsStart(next, p)) {
                p = next + 1;
                continue;
            }
            if (!Holds(FBefore, next)) {
                p = NextChar(next, end);
                continue;
            }
            p = next;
            if (Attempt(E, p)) return true;
            if (!NextStart(E, p)) return false;
        }
    }

private:
    std::shared_ptr<const TREAhoCorasick> FSearch;  // never null; shared (SharedAhoCorasick)
    bool FWhole;
    const TRECode* FBefore;  // the Before every prefix shares, or null
    const TRECode* FAfter;   // with FWhole: the After every prefix shares, or null
};

}  // namespace

std::unique_ptr<TREStrategy> NewPrefixSetStrategy(TRELeadCharMode AMode, TRELeadSet ASet) {
    return std::make_unique<TPrefixSetStrategy>(AMode, std::move(ASet));
}

std::unique_ptr<TREStrategy> NewWordTrieStrategy(TRELeadCharMode AMode, const TRELeadSet& ASet) {
    auto search = SharedAhoCorasick(ASet);
    if (!search) return nullptr;
    // The automaton keeps one word per text, so the tests it checks must be
    // the same for every prefix.
    const TRECode* before = ASet.Prefixes.front().Before;
    const TRECode* after = ASet.Prefixes.front().After;
    bool sameBefore = true;
    bool sameAfter = true;
    for (const TRELeadPrefix& prefix : ASet.Prefixes) {
        sameBefore = sameBefore && prefix.Before == before;
        sameAfter = sameAfter && prefix.After == after;
    }
    if (!sameBefore) before = nullptr;
    const bool whole = ASet.Whole && search->Exact() && sameBefore && sameAfter;
    return std::make_unique<TWordTrieStrategy>(AMode, std::move(search), whole, before,
                                               whole ? after : nullptr);
}

}  // namespace matchwright::engine

// The strategies over a pattern's lead set (leadset.h): a vectorised search
// for a few dozen prefixes (teddy.h) and an Aho-Corasick automaton for word
// lists (ahocorasick.h). See strategy.h for the interface and ChooseStrategy
// for when each is taken. Like every scan, they try their starts in
// ascending order, so the first attempt that matches is the leftmost-first
// match; the whole-pattern trie reports the match itself, choosing among the
// prefixes at the leftmost start the one the matcher would try first.
#include <cstdint>
#include <memory>
#include <vector>

#include "ahocorasick.h"
#include "codes.h"
#include "matcher.h"
#include "strategy.h"
#include "teddy.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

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
    TPrefixSetStrategy(TRELeadCharMode AMode, const TRELeadSet& ASet)
        : TREStrategy(AMode), FPrefixes(ASet.Prefixes), FTested(ASet.Tested) {
        FSearch.Setup(ASet.Prefixes);
        for (const TRELeadPrefix& prefix : ASet.Prefixes) FAnyWhole |= prefix.Whole;
        // A Before that every prefix shares is tested once per candidate.
        FBefore = FPrefixes.front().Before;
        for (const TRELeadPrefix& prefix : ASet.Prefixes)
            if (prefix.Before != FBefore) FBefore = nullptr;
    }
    const char* Name() const override { return FTested ? "prefix-set-tested" : "prefix-set"; }
    bool LeapsByLiteral() const override { return true; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        PWideChar p = AStr;
        while (true) {
            const PWideChar end = RegionEnd(E);
            const PWideChar next = FSearch.Find(p, end);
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

    // What the prefixes that occur at P tell: the match P..AMatchEnd, no
    // match at P, or an attempt.
    TChoice Choose(PWideChar P, PWideChar AEnd, PWideChar& AMatchEnd) const {
        if (!Holds(FBefore, P)) return TChoice::chNone;
        for (int i = FSearch.FirstAt(P, AEnd); i >= 0; i = FSearch.FirstAt(P, AEnd, i + 1)) {
            const TRELeadPrefix& prefix = FPrefixes[static_cast<std::size_t>(i)];
            if (!FTested) {
                if (!prefix.Whole) return TChoice::chAttempt;
                AMatchEnd = P + prefix.Units.size();
                return TChoice::chMatch;
            }
            if (!Holds(prefix.Before, P)) continue;
            if (!prefix.Whole) return TChoice::chAttempt;
            const PWideChar end = P + prefix.Units.size();
            if (!Holds(prefix.After, end)) continue;
            AMatchEnd = end;
            return TChoice::chMatch;
        }
        // Without tests some prefix occurs at a start the search found.
        return FTested ? TChoice::chNone : TChoice::chAttempt;
    }

    TRETeddy FSearch;
    std::vector<TRELeadPrefix> FPrefixes;  // the set's, in the same order
    const TRECode* FBefore = nullptr;      // the Before of every prefix, or null
    bool FTested;                          // some prefix has a test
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
    TWordTrieStrategy(TRELeadCharMode AMode, std::unique_ptr<TREAhoCorasick> ASearch, bool AWhole,
                      const TRECode* ABefore, const TRECode* AAfter)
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
    std::unique_ptr<TREAhoCorasick> FSearch;  // never null
    bool FWhole;
    const TRECode* FBefore;  // the Before every prefix shares, or null
    const TRECode* FAfter;   // with FWhole: the After every prefix shares, or null
};

}  // namespace

std::unique_ptr<TREStrategy> NewPrefixSetStrategy(TRELeadCharMode AMode, const TRELeadSet& ASet) {
    return std::make_unique<TPrefixSetStrategy>(AMode, ASet);
}

std::unique_ptr<TREStrategy> NewWordTrieStrategy(TRELeadCharMode AMode, const TRELeadSet& ASet) {
    auto search = std::make_unique<TREAhoCorasick>();
    if (!search->Setup(ASet)) return nullptr;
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

// The strategies over a pattern's lead set (leadset.h): a vectorised search
// for a few dozen prefixes (teddy.h) and an Aho-Corasick automaton for word
// lists (ahocorasick.h). See strategy.h for the interface and ChooseStrategy
// for when each is taken. Like every scan, they try their starts in
// ascending order, so the first attempt that matches is the leftmost-first
// match; the whole-pattern trie reports the match itself, choosing among the
// prefixes at the leftmost start the one the matcher would try first.
#include <memory>
#include <vector>

#include "ahocorasick.h"
#include "matcher.h"
#include "strategy.h"
#include "teddy.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

// lcmMap or lcmHasLead over a lead set of up to TRETeddy::kMaxPrefixes.
// Where the first prefix that occurs at a start is a whole alternative
// (TRELeadPrefix::Whole), it is the match: every alternative before it
// needs a prefix that is not there.
class TPrefixSetStrategy final : public TREStrategy {
public:
    TPrefixSetStrategy(TRELeadCharMode AMode, const TRELeadSet& ASet) : TREStrategy(AMode) {
        FSearch.Setup(ASet.Prefixes);
        for (const TRELeadPrefix& prefix : ASet.Prefixes) {
            FLength.push_back(prefix.Whole ? static_cast<int>(prefix.Units.size()) : -1);
            FAnyWhole |= prefix.Whole;
        }
    }
    const char* Name() const override { return "prefix-set"; }
    bool LeapsByLiteral() const override { return true; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        PWideChar p = AStr;
        while (true) {
            const PWideChar next = FSearch.Find(p, RegionEnd(E));
            if (next == nullptr) return false;
            if (!IsStart(next, p)) {  // inside a surrogate pair
                p = next + 1;
                continue;
            }
            p = next;
            if (FAnyWhole) {
                const int first = FSearch.FirstAt(p, RegionEnd(E));
                if (first >= 0 && FLength[first] >= 0) {
                    ReportMatch(E, p, p + FLength[first]);
                    return true;
                }
            }
            if (Attempt(E, p)) return true;
            if (!NextStart(E, p)) return false;
        }
    }

private:
    TRETeddy FSearch;
    std::vector<int> FLength;  // per prefix: its length when it is Whole, else -1
    bool FAnyWhole = false;
};

// A large lead set: the automaton finds the leftmost start of a prefix.
// With AWhole the pattern is the set itself (TRELeadSet::Whole) and the
// automaton exact: the match is reported without an attempt.
class TWordTrieStrategy final : public TREStrategy {
public:
    TWordTrieStrategy(TRELeadCharMode AMode, std::shared_ptr<const TREAhoCorasick> ASearch,
                      bool AWhole)
        : TREStrategy(AWhole ? lcmSimple : AMode), FSearch(std::move(ASearch)), FWhole(AWhole) {}
    const char* Name() const override { return FWhole ? "word-trie-whole" : "word-trie"; }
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
                FSearch->BestAt(next, end, len);
                ReportMatch(E, next, next + len);
                return true;
            }
            if (!IsStart(next, p)) {
                p = next + 1;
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
};

}  // namespace

std::unique_ptr<TREStrategy> NewPrefixSetStrategy(TRELeadCharMode AMode, const TRELeadSet& ASet) {
    return std::make_unique<TPrefixSetStrategy>(AMode, ASet);
}

std::unique_ptr<TREStrategy> NewWordTrieStrategy(TRELeadCharMode AMode, const TRELeadSet& ASet) {
    auto search = SharedAhoCorasick(ASet);
    if (!search) return nullptr;
    const bool whole = ASet.Whole && search->Exact();
    return std::make_unique<TWordTrieStrategy>(AMode, std::move(search), whole);
}

}  // namespace matchwright::engine

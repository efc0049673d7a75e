// The concrete search strategies, one class each with its scan (see
// strategy.h for the interface and ChooseStrategy for when each is taken).
// Every scan tries its start positions in ascending order and stops at the
// first attempt that matches, so the leftmost-first answer is the one of
// trying every start; a skip hint or (*COMMIT) of a failed attempt moves or
// ends the scan as it would there.
#include <algorithm>
#include <vector>

#include "codes.h"
#include "matcher.h"
#include "scan.h"
#include "strategy.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

// lcmNone: every start position.
class TEveryStartStrategy final : public TREStrategy {
public:
    TEveryStartStrategy() : TREStrategy(lcmNone) {}
    const char* Name() const override { return "every-start"; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        PWideChar p = AStr;
        do {
            if (Attempt(E, p)) return true;
        } while (NextStart(E, p));
        return false;
    }
};

// lcmSimple: the pattern is one literal; its occurrence is the match.
class TWholeLiteralStrategy final : public TREStrategy {
public:
    explicit TWholeLiteralStrategy(const TRELiteralFact& ALiteral) : TREStrategy(lcmSimple) {
        FSearch.SetFindText(*ALiteral.Text);
        FSearch.SetOptions(ALiteral.Options);
        FSearch.Compile();
    }
    const char* Name() const override { return "whole-literal"; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        if (!FSearch.Exec(AStr, static_cast<int>(RegionEnd(E) - AStr))) return false;
        ReportMatch(E, FSearch.MatchP(), FSearch.MatchP() + FSearch.MatchLength());
        return true;
    }

private:
    TREQuickSearch FSearch;
};

// lcmFirstLiteral and lcmAnchor: attempts start up to FOffset characters
// before each occurrence of the literal, never before a start already tried.
class TLiteralStartStrategy final : public TREStrategy {
public:
    TLiteralStartStrategy(TRELeadCharMode AMode, const TRELiteralFact& ALiteral, int AOffset)
        : TREStrategy(AMode), FOffset(AOffset) {
        FSearch.SetFindText(*ALiteral.Text);
        FSearch.SetOptions(ALiteral.Options);
        FSearch.Compile();
    }
    const char* Name() const override {
        return LeadMode() == lcmAnchor ? "anchor-literal" : "first-literal";
    }
    bool LeapsByLiteral() const override { return true; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        const PWideChar end = RegionEnd(E);
        PWideChar next = AStr;
        while (next <= end && FSearch.Exec(next, static_cast<int>(end - next))) {
            const PWideChar m = FSearch.MatchP();
            // Back over FOffset characters as the codes decode them: a
            // surrogate unit pairs with whatever unit follows it, so a
            // character may end two units back wherever that unit is one.
            PWideChar q = m;
            for (int i = 0; i < FOffset && q > next; ++i)
                q -= q - 2 >= next && IsSurrogate(q[-2]) ? 2 : 1;
            if (!IsStart(q, next)) --q;
            for (; q <= m; q = NextChar(q, end)) {
                const TRunStep step = TryInRun(E, q, end, next);
                if (step == TRunStep::rsMatched) return true;
                if (step == TRunStep::rsCommitted) return false;
                if (step == TRunStep::rsLeaveRun) break;
            }
        }
        return false;
    }

private:
    TREQuickSearch FSearch;
    int FOffset;  // characters from a match's start to the literal
};

// lcmAnchor with a look-behind's literal: an attempt right after each
// occurrence. The occurrence may begin before the search's start (the
// look-behind reads back over it) but not before the region's, and
// occurrences may overlap (`(?<=aa)b` in "aaab").
class TBehindLiteralStrategy final : public TREStrategy {
public:
    explicit TBehindLiteralStrategy(const TRELiteralFact& ALiteral) : TREStrategy(lcmAnchor) {
        FSearch.SetFindText(*ALiteral.Text);
        FSearch.SetOptions(ALiteral.Options);
        FSearch.Compile();
    }
    const char* Name() const override { return "behind-literal"; }
    bool LeapsByLiteral() const override { return true; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        const PWideChar end = RegionEnd(E);
        const PWideChar top = E.FRegExp->FMatchTopP;
        const PWideChar from = AStr - top > FSearch.FPatternLen ? AStr - FSearch.FPatternLen : top;
        PWideChar next = AStr;  // the first start not tried yet
        if (from > end || !FSearch.Exec(from, static_cast<int>(end - from))) return false;
        do {
            PWideChar q = FSearch.MatchP() + FSearch.MatchLength();
            if (q < next || !IsStart(q, AStr)) continue;
            if (Attempt(E, q)) return true;
            next = q + 1;
            const PWideChar skip = TakeSkip(E);
            if (skip != nullptr && skip > q) {
                if (Committed(E)) return false;
                next = skip;
            }
        } while (FSearch.ExecNext());
        return false;
    }

private:
    TREQuickSearch FSearch;
};

// lcmTextTop: one attempt at the search's start.
class TTextTopStrategy final : public TREStrategy {
public:
    TTextTopStrategy() : TREStrategy(lcmTextTop) {}
    const char* Name() const override { return "text-top"; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        PWideChar p = AStr;
        return Attempt(E, p);
    }
};

// lcmLineTop: the search's start, then every position after a line break
// (the units of TVelRegExp::IsLineBreak, found by a unit scan).
class TLineTopStrategy final : public TREStrategy {
public:
    TLineTopStrategy() : TREStrategy(lcmLineTop) {
        FBreaks.Add(0x0A, 0x0D);
        FBreaks.Add(0x85, 0x85);
        FBreaks.Add(0x2028, 0x2029);
    }
    const char* Name() const override { return "line-top"; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        PWideChar p = AStr;
        while (true) {
            if (Attempt(E, p)) return true;
            const PWideChar skip = TakeSkip(E);
            if (Committed(E)) return false;
            // The next line start at or after the skip hint: the position
            // after the next line-break unit.
            const PWideChar end = RegionEnd(E);
            const PWideChar q =
                FindUnitIn(FBreaks, skip != nullptr && skip > p ? skip - 1 : p, end);
            if (q >= end) return false;
            p = q + 1;
        }
    }

private:
    TREUnitSet FBreaks;
};

// lcmHasLead: starts that pass one of the lead codes.
class TLeadTestStrategy final : public TREStrategy {
public:
    TLeadTestStrategy() : TREStrategy(lcmHasLead) {}
    const char* Name() const override { return "lead-codes"; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        PWideChar p = AStr;
        do {
            if (LeadTest(E, p) && Attempt(E, p)) return true;
        } while (NextStart(E, p));
        return false;
    }
};

// An inner literal after a run (see TREStrategyFacts::InnerCodes): the
// literal is found first, then the run of accepted characters before it is
// walked back; a match can only start in that run or at the literal. A
// surrogate unit in the way ends the walk-back at the scan's lower bound
// (a unit there may pair with the next, so characters cannot be told from
// the right), which tries more starts, never fewer.
class TInnerLiteralStrategy final : public TREStrategy {
public:
    TInnerLiteralStrategy(TRELeadCharMode AMode, const TREStrategyFacts& AFacts)
        : TREStrategy(AMode), FCodes(AFacts.InnerCodes), FFirst(AFacts.InnerFirst) {
        FSearch.SetFindText(*AFacts.InnerLiteral.Text);
        FSearch.SetOptions(AFacts.InnerLiteral.Options);
        FSearch.Compile();
    }
    const char* Name() const override { return "inner-literal"; }
    bool LeapsByLiteral() const override { return true; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        const PWideChar end = RegionEnd(E);
        PWideChar next = AStr;
        while (next <= end && FSearch.Exec(next, static_cast<int>(end - next))) {
            const PWideChar m = FSearch.MatchP();
            PWideChar q = RunStart(m, next);
            if (!IsStart(q, next)) --q;
            int len;
            for (; q <= m; q = NextChar(q, end)) {
                if (FFirst != nullptr && !FFirst->IsEqual(q, len)) {
                    next = NextChar(q, end);
                    continue;
                }
                const TRunStep step = TryInRun(E, q, end, next);
                if (step == TRunStep::rsMatched) return true;
                if (step == TRunStep::rsCommitted) return false;
                if (step == TRunStep::rsLeaveRun) break;
            }
        }
        return false;
    }

private:
    // The earliest position at or after AFloor from which every character
    // up to AEnd passes one of the codes.
    PWideChar RunStart(PWideChar AEnd, PWideChar AFloor) const {
        PWideChar q = AEnd;
        int len;
        while (q > AFloor) {
            // A half-width sound mark may belong to the character before it
            // under width folding.
            const char16_t u = q[-1];
            if (IsSurrogate(u) || u == 0xFF9E || u == 0xFF9F ||
                (q - 1 > AFloor && IsSurrogate(q[-2])))
                return AFloor;
            bool accepted = false;
            for (const TRECode* code : FCodes) {
                if (!code->IsEqual(q - 1, len)) continue;
                // A character of another length (width folding absorbs a
                // following sound mark) cannot be told from the right.
                if (len != 1) return AFloor;
                accepted = true;
                break;
            }
            if (!accepted) return q;
            --q;
        }
        return AFloor;
    }

    TREQuickSearch FSearch;
    std::vector<const TRECode*> FCodes;  // the pattern's; not owned
    const TRECode* FFirst;               // a start's test, or null; not owned
};

// lcmHasLead with one code that no lead fact names: starts whose first
// character passes it (the code reads nothing but the text there).
// Whether the character at P stands again right after it, unit for unit
// (TREMatchEngine::FDoubledLead): a back-reference to a group that took
// that one character can match only then.
bool DoubledAt(PWideChar P, PWideChar AEnd) {
    const std::ptrdiff_t len =
        AEnd - P >= 2 && IsHighSurrogate(P[0]) && IsLowSurrogate(P[1]) ? 2 : 1;
    if (AEnd - P < 2 * len) return false;
    return P[len] == P[0] && (len == 1 || P[3] == P[1]);
}

class TFirstCodeStrategy final : public TREStrategy {
public:
    TFirstCodeStrategy(const TRECode* ACode, const TRECode* ABoundary)
        : TREStrategy(lcmHasLead), FCode(ACode), FBoundary(ABoundary) {}
    const char* Name() const override { return "first-code"; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        PWideChar p = AStr;
        while (true) {
            const PWideChar end = RegionEnd(E);
            // Two loops, so that the common one stays as tight as it was.
            if (E.FDoubledLead)
                while (p < end && (!Candidate(p) || !DoubledAt(p, end))) p = NextChar(p, end);
            else
                while (p < end && !Candidate(p)) p = NextChar(p, end);
            if (p >= end) return false;  // the code needs a character
            if (Attempt(E, p)) return true;
            if (!NextStart(E, p)) return false;
        }
    }

private:
    // A word boundary is tested first: inside a word, where \b fails, it
    // spares the attempt at every character.
    bool Candidate(PWideChar P) const {
        int len = 0;
        return (FBoundary == nullptr || FBoundary->IsEqual(P, len)) && FCode->IsEqual(P, len);
    }

    const TRECode* FCode;      // one of the pattern's codes; not owned
    const TRECode* FBoundary;  // the pattern's \b or \B at the start, or null; not owned
};

// lcmMap: starts whose character the lead map accepts. When the map is a
// short list of characters and nothing negative, a unit scan skips every
// position whose first unit is none of theirs (a supplementary character
// by its high surrogate); the map's own test confirms each candidate.
class TLeadMapStrategy final : public TREStrategy {
public:
    explicit TLeadMapStrategy(const TRELeadMap& AMap) : TREStrategy(lcmMap) {
        FScan = MapUnits(AMap, FUnits);
    }
    const char* Name() const override { return FScan ? "lead-units" : "lead-map"; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        const TRELeadMap& map = E.FLeadMap;
        const bool doubled = E.FDoubledLead;
        PWideChar p = AStr;
        while (true) {
            const PWideChar end = RegionEnd(E);
            if (FScan) {
                // Candidates that are no start positions (the low half of a
                // pair) or that the map refuses are passed over.
                const PWideChar from = p;
                if (doubled)
                    while ((p = FindUnitIn(FUnits, p, end)) < end &&
                           (!IsStart(p, from) || !Accepts(map, p, end) || !DoubledAt(p, end)))
                        ++p;
                else
                    while ((p = FindUnitIn(FUnits, p, end)) < end &&
                           (!IsStart(p, from) || !Accepts(map, p, end)))
                        ++p;
            } else if (doubled) {
                while (p < end && (!Accepts(map, p, end) || !DoubledAt(p, end)))
                    p = NextChar(p, end);
            } else {
                // A tight scan over the positions the map rules out.
                while (p < end && !Accepts(map, p, end)) p = NextChar(p, end);
            }
            if (Attempt(E, p)) return true;
            if (!NextStart(E, p)) return false;
        }
    }

private:
    static bool Accepts(const TRELeadMap& AMap, PWideChar P, PWideChar AEnd) {
        // Decoded the way the codes decode, so the map agrees with them.
        int len;
        const UCS4Char c = DecodeInRegion(P, AEnd, len);
        const bool positive = AMap.FPositive && AMap.FMapPositive.Contains(c);
        if (AMap.FNegative) return positive || !AMap.FMapNegative.Contains(c);
        return positive || !AMap.FPositive;
    }

    // Every unit a character of the map can begin with, as the codes decode
    // (DecodeInRegion): a character above U+FFFF from any surrogate unit
    // whose low ten bits are its upper ten, so from its high surrogate and
    // from the low surrogate with the same bits. False when the map has a
    // negative side, is empty or large, or needs too many ranges.
    static bool MapUnits(const TRELeadMap& AMap, TREUnitSet& AUnits) {
        constexpr int kMaxMembers = 512;
        if (AMap.FNegative || !AMap.FPositive || AMap.FMapPositive.Count() > kMaxMembers)
            return false;
        bool any = false;
        return AMap.FMapPositive.ForEachMember([&](UCS4Char c) {
            any = true;
            if (c >= 0x10000) {
                const auto bits = static_cast<char16_t>((c - 0x10000) >> 10);
                return AUnits.Add(0xD800 | bits, 0xD800 | bits) &&
                       AUnits.Add(0xDC00 | bits, 0xDC00 | bits);
            }
            // A lone surrogate is a character of its own at the region's end.
            return AUnits.Add(static_cast<char16_t>(c), static_cast<char16_t>(c));
        }) && any;
    }

    TREUnitSet FUnits;
    bool FScan = false;  // FUnits holds the first unit of every member
};

// lcmMap or lcmHasLead over literals: every match starts with one of a few
// literals. Each literal's next occurrence is kept between the searches of
// one walk (they only move forward), and the earliest is the next start.
class TLiteralSetStrategy final : public TREStrategy {
public:
    TLiteralSetStrategy(TRELeadCharMode AMode, const std::vector<TRELiteralFact>& ALiterals)
        : TREStrategy(AMode), FItems(ALiterals.size()) {
        for (std::size_t i = 0; i < ALiterals.size(); ++i) {
            FItems[i].Search = std::make_unique<TREQuickSearch>();
            FItems[i].Search->SetFindText(*ALiterals[i].Text);
            FItems[i].Search->SetOptions(ALiterals[i].Options);
            FItems[i].Search->Compile();
        }
    }
    const char* Name() const override { return "literal-set"; }
    bool LeapsByLiteral() const override { return true; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        const TVelRegExp& re = *E.FRegExp;
        const PWideChar end = RegionEnd(E);
        if (FTextGeneration != re.FTextGeneration || FRegionEnd != end) {
            FTextGeneration = re.FTextGeneration;
            FRegionEnd = end;
            for (TItem& item : FItems) item.From = nullptr;
        }
        PWideChar p = AStr;
        while (true) {
            const PWideChar next = NextOccurrence(p, end);
            if (next == nullptr) return false;
            if (!IsStart(next, p)) {  // inside a surrogate pair
                p = next + 1;
                continue;
            }
            p = next;
            if (Attempt(E, p)) return true;
            if (!NextStart(E, p)) return false;
        }
    }

private:
    struct TItem {
        std::unique_ptr<TREQuickSearch> Search;
        // The search from From found Next (null: none in From..end); valid
        // for every start at or after From up to Next. From null: unknown.
        PWideChar From = nullptr;
        PWideChar Next = nullptr;
    };

    // The earliest start at or after P where a literal occurs; null: none.
    PWideChar NextOccurrence(PWideChar P, PWideChar AEnd) {
        PWideChar best = nullptr;
        for (TItem& item : FItems) {
            const bool known =
                item.From != nullptr && item.From <= P && (item.Next == nullptr || item.Next >= P);
            if (!known) {
                item.From = P;
                item.Next = item.Search->Exec(P, static_cast<int>(AEnd - P)) ? item.Search->MatchP()
                                                                             : nullptr;
            }
            if (item.Next != nullptr && (best == nullptr || item.Next < best)) best = item.Next;
        }
        return best;
    }

    std::vector<TItem> FItems;
    std::uint64_t FTextGeneration = 0;  // the text and region the positions belong to
    PWideChar FRegionEnd = nullptr;
};

}  // namespace

std::unique_ptr<TREStrategy> NewEveryStartStrategy() {
    return std::make_unique<TEveryStartStrategy>();
}

std::unique_ptr<TREStrategy> NewWholeLiteralStrategy(const TRELiteralFact& ALiteral) {
    return std::make_unique<TWholeLiteralStrategy>(ALiteral);
}

std::unique_ptr<TREStrategy> NewLiteralStartStrategy(TRELeadCharMode AMode,
                                                     const TRELiteralFact& ALiteral, int AOffset) {
    return std::make_unique<TLiteralStartStrategy>(AMode, ALiteral, AOffset);
}

std::unique_ptr<TREStrategy> NewBehindLiteralStrategy(const TRELiteralFact& ALiteral) {
    return std::make_unique<TBehindLiteralStrategy>(ALiteral);
}

std::unique_ptr<TREStrategy> NewTextTopStrategy() {
    return std::make_unique<TTextTopStrategy>();
}

std::unique_ptr<TREStrategy> NewLineTopStrategy() {
    return std::make_unique<TLineTopStrategy>();
}

std::unique_ptr<TREStrategy> NewLeadTestStrategy() {
    return std::make_unique<TLeadTestStrategy>();
}

std::unique_ptr<TREStrategy> NewInnerLiteralStrategy(TRELeadCharMode AMode,
                                                     const TREStrategyFacts& AFacts) {
    return std::make_unique<TInnerLiteralStrategy>(AMode, AFacts);
}

std::unique_ptr<TREStrategy> NewFirstCodeStrategy(const TRECode* ACode, const TRECode* ABoundary) {
    return std::make_unique<TFirstCodeStrategy>(ACode, ABoundary);
}

std::unique_ptr<TREStrategy> NewLeadMapStrategy(const TRELeadMap& AMap) {
    return std::make_unique<TLeadMapStrategy>(AMap);
}

std::unique_ptr<TREStrategy> NewLiteralSetStrategy(TRELeadCharMode AMode,
                                                   const std::vector<TRELiteralFact>& ALiterals) {
    return std::make_unique<TLiteralSetStrategy>(AMode, ALiterals);
}

}  // namespace matchwright::engine

// CollectLeadSet: the lead set read off the automaton; see leadset.h.
//
// The walk follows every path from the entry, alternatives in the order the
// matcher tries them, through group starts and ends and the skip paths of
// optional items, and collects the units each path must read first. A path
// ends at the pattern's end, at a code whose units cannot be listed (a large
// or negated class, a shorthand, width folding, a surrogate under folding)
// or at anything else (a repetition, a verb): what it read until then is
// still a prefix of every match along it. A path that reads nothing first
// makes the whole set useless.
//
// Zero-width tests consume nothing, so the walk passes them: a look-around
// (unless some (*ACCEPT) could end the match inside one), and a code of no
// length such as \b, which the prefix keeps as its Before or After test
// where it stands before the first unit or after the last.
#include "leadset.h"

#include <algorithm>
#include <array>

#include "codes.h"
#include "leadassert.h"
#include "nfa.h"
#include "scan.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {

namespace {

// Positions a prefix keeps at most; longer literals are cut (the rest is
// the attempt's to check).
constexpr std::size_t kMaxPrefixUnits = 64;
// Members a class may have to stand as one position.
constexpr int kMaxClassUnits = 32;
// Transitions the walk visits at most over all paths.
constexpr long kMaxSteps = 8000000;

class TLeadWalk {
public:
    TLeadWalk(const TVelRegExp& ARegExp, TRELeadSet& ASet) : FRegExp(ARegExp), FSet(ASet) {}

    bool Run() {
        FSet = {};
        FSet.Whole = true;
        // A word list writes each of its positions; only a product of
        // alternations (`(?:a|b)(?:c|d)...`) spreads into many more, at a
        // cost that grows with every factor: such a set is not worth it.
        FMaxUnits =
            std::min(kMaxLeadUnits, 4096 + 4 * static_cast<long>(FRegExp.FExpression.size()));
        const TREStateList& states = *FRegExp.FStateList;
        if (FRegExp.FEntryState < 0 || FRegExp.FEntryState >= states.Count()) return false;
        FPending.push_back({states.Get(FRegExp.FEntryState), 0, true});
        while (!FPending.empty()) {
            TPath path = FPending.back();
            FPending.pop_back();
            Truncate(path.Length);
            if (!Follow(path)) {
                FSet = {};
                return false;
            }
        }
        if (FSet.Prefixes.empty()) {
            FSet = {};
            return false;
        }
        FSet.MinLength = FSet.Prefixes[0].Length;
        for (const TRELeadPrefix& p : FSet.Prefixes)
            FSet.MinLength = std::min(FSet.MinLength, p.Length);
        return true;
    }

private:
    // A path still to walk: from T, after the first Length positions of
    // the trail. Paths wait in FPending in the order of their Length (the walk
    // is depth first), so those positions are still the path's when it is
    // taken up: the walk since then only wrote beyond them.
    struct TPath {
        const TRENFAState* T;
        std::size_t Length;
        bool Exact;  // every position is exactly what its code accepts, no group passed
        const TRECode* Before = nullptr;  // the test before the first unit, or null
        const TRECode* After = nullptr;   // a test after the last unit so far, or null
    };

    // Walks one path to its end; alternatives met on the way wait in
    // FPending, so they follow this path (and the ones it branches into) in
    // the matcher's order. False: the set is useless.
    bool Follow(TPath& APath) {
        const TREStateList& states = *FRegExp.FStateList;
        const TRENFAState* t = APath.T;
        while (true) {
            if (t == nullptr || ++FSteps > kMaxSteps) return false;
            if (t->FNext != nullptr)
                FPending.push_back(
                    {t->FNext, TrailLength(), APath.Exact, APath.Before, APath.After});
            if (TrailLength() >= kMaxPrefixUnits) return Finish(APath, false);
            switch (t->FKind) {
                case nkGroupBegin:
                case nkGroupEnd:
                case nkEmpty:
                    APath.Exact = false;
                    t = states.Get(t->FTransitTo);
                    continue;
                case nkAheadMatch:
                case nkAheadNoMatch:
                case nkBehindMatch:
                case nkBehindNoMatch:
                    // Past the body to what follows the construct.
                    t = PastLookAround(FRegExp, t, FAccept);
                    if (t == nullptr) return Finish(APath, false);
                    APath.Exact = false;
                    continue;
                case nkChar:
                case nkNormal: {
                    if (t->FKind == nkNormal && t->FCode->CharLength() == 0 &&
                        t->FCode->MemoUse() == muPlain) {
                        PassTest(t->FCode, APath);
                        t = states.Get(t->FTransitTo);
                        continue;
                    }
                    if (APath.After != nullptr) {
                        // A test between units: the prefix does not check it.
                        APath.Exact = false;
                        APath.After = nullptr;
                    }
                    const std::size_t before = TrailLength();
                    const bool complete = Append(t->FCode, APath);
                    if (!complete) {
                        // Whatever the code listed of itself stays: its units
                        // are still read first.
                        return Finish(APath, false);
                    }
                    if (TrailLength() == before) return Finish(APath, false);
                    t = states.Get(t->FTransitTo);
                    continue;
                }
                case nkEnd: return Finish(APath, true);
                default: return Finish(APath, false);
            }
        }
    }

    // Appends the positions of ACode; false when it could not list them all
    // (those it could are appended).
    bool Append(const TRECode* ACode, TPath& APath) {
        const TRETextCode* text = As<TRECharCode>(ACode);
        if (text == nullptr) text = As<TRELiteralCode>(ACode);
        if (text != nullptr) {
            const TRECompareOptions options = text->FCompareOptions;
            const bool fold = options.Contains(coIgnoreCase);
            if (!(options - TRECompareOptions{coIgnoreCase}).Empty()) return false;
            if (!fold) {
                // A position a unit, as many as the trail takes.
                const std::u16string& units = text->FStrings;
                const std::size_t room = kMaxPrefixUnits - TrailLength();
                const std::size_t n = std::min(units.size(), room);
                std::size_t at = TrailUnits();
                for (std::size_t i = 0; i < n; ++i) {
                    // A lone surrogate half compares by character, not by
                    // unit: the prefix is no longer exact.
                    if (IsSurrogate(units[i])) APath.Exact = false;
                    FTrailUnits[at++] = units[i];
                    FTrailEnd[FTrailLength++] = static_cast<std::uint32_t>(at);
                }
                return n == units.size();
            }
            for (const char16_t& u : text->FStrings) {
                if (TrailLength() >= kMaxPrefixUnits) return false;
                // Under folding a supplementary character has variants the
                // units cannot list.
                if (IsSurrogate(u)) return false;
                std::u16string_view units = FoldVariantsView(u, options);
                if (units.empty()) units = {&u, 1};
                if (units.size() > 1) FSet.Folded = true;
                if (!Push(units)) return false;
            }
            return true;
        }
        if (auto* cls = As<TRECharClassCode>(ACode)) {
            if (!cls->SimpleClass() || cls->FNegative || cls->FMap.Count() > kMaxClassUnits)
                return false;
            // Written straight to the trail's end, sorted there.
            char16_t* const first = FTrailUnits.data() + TrailUnits();
            char16_t* last = first;
            char16_t* const limit = FTrailUnits.data() + FTrailUnits.size();
            const bool bmp = cls->FMap.ForEachMember([&last, limit](UCS4Char c) {
                if (c > 0xFFFF || IsSurrogate(c) || last == limit) return false;
                *last++ = static_cast<char16_t>(c);
                return true;
            });
            if (!bmp || last == first) return false;
            std::sort(first, last);
            last = std::unique(first, last);
            FTrailEnd[FTrailLength++] = static_cast<std::uint32_t>(last - FTrailUnits.data());
            return true;
        }
        return false;
    }

    // A zero-width test on the path: before the first unit it is the
    // prefix's Before, after a unit its After for now. A second test at
    // either place is left to the attempt.
    void PassTest(const TRECode* ACode, TPath& APath) const {
        const TRECode*& slot =
            FTrailLength == 0 && APath.Before == nullptr ? APath.Before : APath.After;
        if (slot != nullptr) {
            APath.Exact = false;
            return;
        }
        slot = ACode;
    }

    bool Finish(TPath& APath, bool AWhole) {
        if (FTrailLength == 0) return false;
        const bool whole = AWhole && APath.Exact;
        if (!whole) FSet.Whole = false;
        FUnits += static_cast<long>(FTrailLength);
        if (static_cast<int>(FSet.Prefixes.size()) >= kMaxLeadPrefixes || FUnits > FMaxUnits)
            return false;
        const TRECode* after = whole ? APath.After : nullptr;
        if (FSet.PositionStart.empty()) {
            // Sized for a list of literals, a position a unit of the
            // pattern (four to a word and its bar), within the set's
            // bounds; a set of classes or case variants grows past that.
            const std::size_t size =
                std::min(FRegExp.FExpression.size(), static_cast<std::size_t>(FMaxUnits));
            FSet.PositionUnits.reserve(size);
            FSet.PositionStart.reserve(size + 1);
            FSet.Prefixes.reserve(
                std::min(size / 4 + 1, static_cast<std::size_t>(kMaxLeadPrefixes)));
            FSet.PositionStart.push_back(0);
        }
        // The trail's positions, as one block, after the set's.
        const auto base = static_cast<std::uint32_t>(FSet.PositionUnits.size());
        FSet.PositionUnits.append(FTrailUnits.data(), TrailUnits());
        const std::size_t from = FSet.PositionStart.size();
        FSet.PositionStart.resize(from + FTrailLength);
        for (std::size_t i = 0; i < FTrailLength; ++i)
            FSet.PositionStart[from + i] = base + FTrailEnd[i];
        FSet.AddPrefix({0, 0, FPriority++, whole, APath.Before, after});
        if (APath.Before != nullptr || after != nullptr) FSet.Tested = true;
        return true;
    }

    // The positions of the path being walked, and their units.
    std::size_t TrailLength() const { return FTrailLength; }
    std::size_t TrailUnits() const { return FTrailLength == 0 ? 0 : FTrailEnd[FTrailLength - 1]; }
    // Appends a position of AUnits (at most kMaxClassUnits); false when the
    // trail is full.
    bool Push(std::u16string_view AUnits) {
        const std::size_t at = TrailUnits();
        if (FTrailLength == FTrailEnd.size() || AUnits.size() > FTrailUnits.size() - at)
            return false;
        std::copy(AUnits.begin(), AUnits.end(),
                  FTrailUnits.begin() + static_cast<std::ptrdiff_t>(at));
        FTrailEnd[FTrailLength++] = static_cast<std::uint32_t>(at + AUnits.size());
        return true;
    }
    // Keeps the first ALength positions.
    void Truncate(std::size_t ALength) { FTrailLength = ALength; }

    const TVelRegExp& FRegExp;
    TRELeadSet& FSet;
    std::vector<TPath> FPending;  // alternatives still to walk, the next one last
    // The positions of the path being walked: position i is FTrailUnits
    // from FTrailEnd[i - 1] (0 for the first) up to FTrailEnd[i], for i
    // below FTrailLength. A trail holds at most kMaxPrefixUnits positions
    // (Follow ends the path there), each of at most kMaxClassUnits units
    // (a class's members; a unit's case variants are fewer).
    std::array<char16_t, kMaxPrefixUnits * kMaxClassUnits> FTrailUnits;
    std::array<std::uint32_t, kMaxPrefixUnits> FTrailEnd;
    std::size_t FTrailLength = 0;
    long FSteps = 0;
    long FUnits = 0;
    long FMaxUnits = 0;  // the positions the set may hold
    int FPriority = 0;
    int FAccept = -1;  // the pattern holds an (*ACCEPT): PastLookAround's cache
};

}  // namespace

bool CollectLeadSet(const TVelRegExp& ARegExp, TRELeadSet& ASet) {
    return TLeadWalk(ARegExp, ASet).Run();
}

}  // namespace matchwright::engine

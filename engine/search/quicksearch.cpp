// TREQuickSearch and TREQuickSearchCollection; see quicksearch.h.
//
// Soundness of the rare-unit scan: a window can only be equal when its unit at
// the rare position folds like the pattern's, which is what the scanned set
// holds (every BMP unit with that folding; surrogates are never chosen under
// folding, and case folding keeps text and pattern unit for unit).
//
// Soundness of the skip table under folding: a shift may only be as large as
// the distance that aligns the character after the window with its last
// occurrence in the pattern. That holds when text and pattern advance unit
// for unit, which case and kana folding keep. Width folding does not (a
// half-width katakana with its sound mark is two text units against one
// pattern unit): under it every start is tried with a comparison that counts
// characters, not units. A window that ends inside a surrogate pair has no
// character of its own after it; there the window moves one unit.
#include "quicksearch.h"

#include <algorithm>

#include "folding.h"
#include "utf16.h"

namespace matchwright::engine {

void TREQuickSearch::Clear() {
    FFindText.clear();
    FPattern = FFindText.c_str();
    FPatternLen = 0;
    FTextTopP = nullptr;
    FTextEndP = nullptr;
    FTextLen = 0;
    FOptions = {};
    FMatchP = nullptr;
    FMatchLength = 0;
    FLastFoundP = nullptr;
    FCompiled = false;
}

void TREQuickSearch::SetFindText(const std::u16string& Value) {
    if (Value == FFindText) return;
    FFindText = Value;
    FPattern = FFindText.c_str();
    FPatternLen = static_cast<int>(FFindText.size());
    FCompiled = false;
}

void TREQuickSearch::SetOptions(TRECompareOptions Value) {
    if (Value == FOptions) return;
    FOptions = Value;
    FCompiled = false;
}

void TREQuickSearch::Compile() {
    // The rare-unit scan, where it is taken, never reads the table.
    const bool rare = FRare.Setup(FPattern, FPatternLen, FOptions);
    FSkipTable.clear();
    if (!rare && FPatternLen > 2) {
        FSkipTable.assign(256, FPatternLen);
        // Later positions overwrite earlier ones: each entry aligns the last
        // occurrence of its byte. Under folding the search looks up the text's
        // folded character, so the pattern's characters go in folded too:
        // not every pattern character arrives folded (an escape such as
        // \x{E9} keeps its value).
        for (int i = 0; i < FPatternLen; ++i) {
            int len = 1;
            const UCS4Char c =
                FOptions.Empty() ? FPattern[i] : GetFoldedCodePoint(FPattern + i, len, FOptions);
            FSkipTable[c & 0xFF] = FPatternLen - i;
        }
    }
    FCompiled = true;
}

bool TREQuickSearch::Exec(PWideChar AStr, int ATextLen) {
    if (!FCompiled) Compile();
    if (ATextLen < 0) ATextLen = 0;
    FTextTopP = AStr;
    FTextLen = ATextLen;
    FTextEndP = AStr + ATextLen;
    FLastFoundP = nullptr;
    return Search(AStr, FOptions);
}

bool TREQuickSearch::ExecNext() {
    if (FMatchP == nullptr || FTextEndP == nullptr) return false;
    PWideChar start = FMatchP + 1;
    if (FLastFoundP != nullptr && start <= FLastFoundP) start = FLastFoundP + 1;
    if (start < FTextTopP) start = FTextTopP;
    if (start > FTextEndP) {
        FMatchP = nullptr;
        return false;
    }
    FTextLen = static_cast<int>(FTextEndP - start);
    return Search(start, FOptions);
}

bool TREQuickSearch::Search(PWideChar AStr, TRECompareOptions AOptions) {
    FMatchP = nullptr;
    const PWideChar end = FTextEndP;
    PWideChar found = nullptr;
    if (FPatternLen > 0 && AOptions.Contains(coIgnoreWidth)) {
        // The text may hold the pattern in more or fewer units than the
        // pattern has: every start is tried, each comparison taking as many
        // units as the characters need.
        for (PWideChar p = AStr; p < end; ++p) {
            const int used = MatchFoldedText(p, end, FPattern, FPatternLen, AOptions);
            if (used >= 0) {
                FMatchP = FLastFoundP = p;
                FMatchLength = used;
                return true;
            }
        }
        return false;
    }
    if (FTextLen < FPatternLen) return false;

    if (FPatternLen == 0) {
        found = AStr;
    } else if (FRare.Ready()) {
        // Every window whose rare unit fits, in order: the first that
        // compares equal is the leftmost occurrence.
        const int m = FPatternLen;
        for (PWideChar p = AStr; (p = FRare.NextCandidate(p, end)) != nullptr; ++p) {
            const bool equal = AOptions.Empty()
                                   ? std::equal(p, p + m, FPattern)
                                   : CompareTextWithOptions(p, FPattern, m, AOptions) == 0;
            if (equal) {
                found = p;
                break;
            }
        }
    } else if (FPatternLen == 1) {
        if (AOptions.Empty()) {
            const char16_t c = FPattern[0];
            for (PWideChar p = AStr; p < end; ++p) {
                if (*p == c) {
                    found = p;
                    break;
                }
            }
        } else {
            int len = 1;
            const UCS4Char c = GetFoldedCodePoint(FPattern, len, AOptions);
            for (PWideChar p = AStr; p < end; p += len) {
                if (GetFoldedCodePoint(p, len, AOptions) == c) {
                    found = p;
                    break;
                }
            }
        }
    } else if (FPatternLen == 2) {
        if (AOptions.Empty()) {
            const char16_t c0 = FPattern[0], c1 = FPattern[1];
            for (PWideChar p = AStr; end - p >= 2; ++p) {
                if (p[0] == c0 && p[1] == c1) {
                    found = p;
                    break;
                }
            }
        } else {
            found = FindTextWithOptions(AStr, static_cast<int>(end - AStr), FPattern, AOptions, 2);
        }
    } else {
        const int m = FPatternLen;
        const int last = FTextLen - m;  // the last start at which the pattern fits
        for (int i = 0; i <= last;) {
            const PWideChar p = AStr + i;
            const bool equal = AOptions.Empty()
                                   ? (p[0] == FPattern[0] && std::equal(p + 1, p + m, FPattern + 1))
                                   : CompareTextWithOptions(p, FPattern, m, AOptions) == 0;
            if (equal) {
                found = p;
                break;
            }
            if (i == last) break;  // no window left; do not read the unit after the run
            const char16_t next = p[m];
            if (AOptions.Empty()) {
                i += FSkipTable[next & 0xFF];
            } else if (IsSurrogate(next)) {
                i += 1;
            } else {
                int len = 1;
                i += FSkipTable[GetFoldedCodePoint(p + m, len, AOptions) & 0xFF];
            }
        }
    }

    if (found == nullptr) return false;
    FMatchP = found;
    FLastFoundP = found;
    FMatchLength = FPatternLen;
    return true;
}

int TREQuickSearchCollection::Add(std::unique_ptr<TREQuickSearch> Value) {
    FItems.push_back(std::move(Value));
    return static_cast<int>(FItems.size()) - 1;
}

TREQuickSearch* TREQuickSearchCollection::GetItem(int Index) const {
    if (Index < 0 || Index >= Count()) throw EVelRegExpRuntime(u"searcher index out of range");
    return FItems[Index].get();
}

void TREQuickSearchCollection::SetItem(int Index, std::unique_ptr<TREQuickSearch> Value) {
    if (Index < 0 || Index >= Count()) throw EVelRegExpRuntime(u"searcher index out of range");
    FItems[Index] = std::move(Value);
}

}  // namespace matchwright::engine

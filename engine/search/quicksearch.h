// Literal search: TREQuickSearch finds one fixed text in a run of the subject
// with the same case, width and kana folding as the matching codes, and
// TREQuickSearchCollection owns several searchers.
//
// The match driver uses a searcher for the pattern's leading literal and a
// collection for the literals every match must contain; every character and
// literal code owns one as well. Patterns of three or more units are searched
// by their rarest unit (scan.h: a vectorised scan for that unit or its case
// variants, then a comparison of the window) when the options are none or
// case folding alone; otherwise patterns of three or more units use the
// Quick Search (Sunday) algorithm over a 256-entry shift table keyed by the
// low byte of the character after the window, and shorter patterns are
// compared position by position.
//
// The pattern is expected in folded form when options are set (the codes'
// texts are folded by the tokenizer); only the text side is folded here.
// A searched run must lie inside a text that has one readable unit after it
// (the engine's texts are std::u16string, which keep a U+0000 there).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform.h"
#include "scan.h"
#include "velregexpbase.h"

namespace matchwright::engine {

class TREQuickSearch {
public:
    TREQuickSearch() = default;
    // FPattern points into FFindText, so a searcher stays where it was made.
    TREQuickSearch(const TREQuickSearch&) = delete;
    TREQuickSearch& operator=(const TREQuickSearch&) = delete;

    // Forgets the pattern, the options and the last search.
    void Clear();
    // Builds the shift table for the current pattern.
    void Compile();
    // Searches ATextLen units from AStr; true when the pattern occurs whole
    // inside them. The position is then MatchP.
    bool Exec(PWideChar AStr, int ATextLen);
    // Searches on from one unit after the last match (matches may overlap).
    // Only valid after a successful Exec or ExecNext.
    bool ExecNext();

    const std::u16string& FindText() const { return FFindText; }
    void SetFindText(const std::u16string& Value);
    TRECompareOptions Options() const { return FOptions; }
    void SetOptions(TRECompareOptions Value);
    // Position of the last match, or null after a failed search.
    PWideChar MatchP() const { return FMatchP; }
    // Units of text the last match covers: the pattern's length, except under
    // width folding, where text and pattern may differ in length.
    int MatchLength() const { return FMatchLength; }
    // 1-based index of the last match counted from the start of the last
    // Exec's run; 0 after a failed search.
    int MatchPos() const {
        return FMatchP == nullptr ? 0 : static_cast<int>(FMatchP - FTextTopP) + 1;
    }

    PWideChar FPattern = u"";  // first unit of FFindText (its U+0000 when empty)
    int FPatternLen = 0;
    // Shift per low byte of the character after the window; 256 entries,
    // valid only when FCompiled, FPatternLen > 2 and the rare-unit scan is
    // not taken (FRare not Ready), else empty.
    std::vector<int> FSkipTable;
    PWideChar FTextTopP = nullptr;  // start of the run given to Exec
    PWideChar FTextEndP = nullptr;  // end of that run
    int FTextLen = 0;               // units from the current search start to FTextEndP
    bool FCompiled = false;         // FSkipTable is up to date
    // Last match, or null. The match driver may move it (to resume a search
    // near a skip point); the next ExecNext starts one unit after it.
    PWideChar FMatchP = nullptr;
    int FMatchLength = 0;  // units of the last match; see MatchLength
    std::u16string FFindText;
    TRECompareOptions FOptions;
    // The rare-unit scan; Ready when Compile found a unit to scan for.
    TRERareUnitLiteral FRare;

private:
    bool Search(PWideChar AStr, TRECompareOptions AOptions);

    // The last occurrence found. ExecNext never starts at or before it, even
    // when FMatchP was moved back, so repeated ExecNext calls always progress.
    PWideChar FLastFoundP = nullptr;
};

// An owning list of searchers; item i is the i-th literal of the driver's
// pre-match test.
class TREQuickSearchCollection {
public:
    // Takes ownership of Value and answers its index.
    int Add(std::unique_ptr<TREQuickSearch> Value);
    // Item Index; raises EVelRegExpRuntime outside 0..Count-1.
    TREQuickSearch* GetItem(int Index) const;
    TREQuickSearch* Items(int Index) const { return GetItem(Index); }
    // Replaces (and frees) item Index.
    void SetItem(int Index, std::unique_ptr<TREQuickSearch> Value);
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

    std::vector<std::unique_ptr<TREQuickSearch>> FItems;  // owned
};

}  // namespace matchwright::engine

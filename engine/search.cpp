// Compiling and searching: TVelRegExp::Compile, Exec, ExecNext, ExecPos,
// SetInputString and the one-call class functions.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>
#include <utility>

#include "codes.h"
#include "gosubstack.h"
#include "groups.h"
#include "matcher.h"
#include "nfa.h"
#include "parser.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {

void TVelRegExp::Compile() {
    if (FCompiled) return;
    FCodeList.clear();
    FBinCodeList.clear();
    FCode = nullptr;
    FGroups->Clear();
    // The old automaton points at the old codes; drop it with them.
    FStateList->Clear();
    FLooptList->Clear();
    {
        TREParser parser(this, FExpression);
        parser.Parse();
        TRENFA nfa(this);
        nfa.Compile(parser.HasGoSub());
        FMatchEngine->Optimize();
    }
    FBinCodeList.clear();
    FCode = nullptr;
    FCompiled = true;
}

namespace {

// What a new text resets: AText is FInputString or the caller's own text.
void AdoptText(TVelRegExp& re, std::u16string_view AText) {
    // Null pointers mean "no text yet" (ExecPos): an empty view may carry one.
    static constexpr char16_t kEmpty[] = u"";
    ++re.FTextGeneration;
    re.FWalkObject = re.FSerial;
    re.FWalkText = re.FTextGeneration;
    re.FModified = true;
    re.FMatchExplosionState->Reset(AText.size() + 1);
    re.FTextTopP = AText.data() != nullptr ? AText.data() : kEmpty;
    re.FTextEndP = re.FTextTopP + AText.size();
    re.FMatchTopP = re.FTextTopP;
    re.FMatchEndP = re.FTextEndP;
    re.FSuccess = false;
    re.FGlobalStartP = re.FGlobalEndP = nullptr;
    // Captures point into the old text.
    re.FGroups->ClearCaptures();
}

}  // namespace

// A copied text goes into the buffer the last one used: a fresh block for
// a large text costs an allocation and a page fault per page, on every
// search of a loop over texts. The same text again (a caller searching one
// text over and over) is not copied at all: comparing only reads, and stops
// at the first difference of another text.
void TVelRegExp::SetInputString(const std::u16string& Value) {
    const bool same =
        &Value == &FInputString ||
        (Value.size() == FInputString.size() &&
         std::memcmp(Value.data(), FInputString.data(), Value.size() * sizeof(char16_t)) == 0);
    if (!same) FInputString.assign(Value);
    AdoptText(*this, FInputString);
}

void TVelRegExp::SetInputString(std::u16string&& Value) {
    if (&Value != &FInputString) FInputString = std::move(Value);
    AdoptText(*this, FInputString);
}

// The held copy is emptied but keeps its buffer: a later copied text reuses
// it, and InputString() never answers a text that is not the one in use.
void TVelRegExp::SetInputView(std::u16string_view Value) {
    FInputString.clear();
    AdoptText(*this, Value);
}

namespace {

// Runs a search from AStr and records its outcome in the engine object.
bool ExecFrom(TVelRegExp& re, PWideChar AStr) {
    re.FSuccess = re.FMatchEngine->Match(AStr);
    if (re.FSuccess) {
        const TRECapture& whole = re.Groups()->Items(0).Capture().Current();
        re.FGlobalStartP = whole.FStartP;
        // The search has just written both ends one pointer at a time: read
        // them one at a time too (a wide load of both cannot be served from
        // the pending stores and waits for them to reach the cache).
        std::atomic_signal_fence(std::memory_order_seq_cst);
        re.FGlobalEndP = whole.FEndP;
        if (re.FOnMatch) re.FOnMatch(&re);
    } else {
        re.FGlobalStartP = re.FGlobalEndP = re.FMatchTopP;
    }
    return re.FSuccess;
}

// The search over the whole of a text just set.
bool ExecText(TVelRegExp& re) {
    re.FMatchTopP = re.FTextTopP;
    re.FMatchEndP = re.FTextEndP;
    const bool result = ExecFrom(re, re.FTextTopP);
    re.FModified = false;
    return result;
}

}  // namespace

bool TVelRegExp::Exec(const std::u16string& AInputStr) {
    FMatchOffset = 1;
    FMatchLength = 0;
    if (!FCompiled) Compile();
    SetInputString(AInputStr);
    return ExecText(*this);
}

bool TVelRegExp::Exec(std::u16string&& AInputStr) {
    FMatchOffset = 1;
    FMatchLength = 0;
    if (!FCompiled) Compile();
    SetInputString(std::move(AInputStr));
    return ExecText(*this);
}

bool TVelRegExp::ExecView(std::u16string_view AInputStr) {
    FMatchOffset = 1;
    FMatchLength = 0;
    if (!FCompiled) Compile();
    SetInputView(AInputStr);
    return ExecText(*this);
}

TREWalkPoint TVelRegExp::WalkPoint() const {
    const auto offset = [this](PWideChar p) { return static_cast<int>(p - FTextTopP); };
    return {offset(FMatchTopP),  offset(FMatchEndP), FStartMatch - 1, offset(FGlobalStartP),
            offset(FGlobalEndP), FWalkObject,        FWalkText};
}

// A walk resumed on the object that last served it, over its text, keeps the
// text: setting it again would empty the memo and make the strategies find
// again what they know of the text (a required literal's last occurrence, a
// literal's next one), at every NextMatch of a facade walk. What they know
// holds for any start in the text and region (ExecPos starts anywhere
// without setting the text), so a resume from an earlier point of the walk
// is served alike. Another walk, or another text, sets the text, and the
// object then serves APoint's walk.
bool TVelRegExp::ExecResume(std::u16string_view AText, const TREWalkPoint& APoint) {
    const bool sameWalk = FCompiled && APoint.WalkObject != 0 && APoint.WalkObject == FWalkObject &&
                          APoint.WalkText == FWalkText && AText.data() == FTextTopP &&
                          AText.size() == static_cast<std::size_t>(FTextEndP - FTextTopP);
    if (!sameWalk) {
        if (!FCompiled) Compile();
        SetInputView(AText);
        if (APoint.WalkObject != 0) {
            FWalkObject = APoint.WalkObject;
            FWalkText = APoint.WalkText;
        }
    }
    // Out-of-range points come only from a point of another text; they are
    // clamped so the walk stays inside this one.
    const int size = static_cast<int>(AText.size());
    const auto at = [this, size](int offset) { return FTextTopP + std::clamp(offset, 0, size); };
    FMatchTopP = at(APoint.RegionTop);
    FMatchEndP = std::max(FMatchTopP, at(APoint.RegionEnd));
    FGlobalStartP = at(APoint.MatchStart);
    FGlobalEndP = at(APoint.MatchEnd);
    FStartMatch = static_cast<int>(at(APoint.AttemptStart) - FTextTopP) + 1;
    FSuccess = true;
    FModified = false;
    return ExecNext();
}

bool TVelRegExp::ExecNext() {
    if (!FCompiled) throw EVelRegExpRuntime(sExecNotCalled, {});
    if (!FSuccess) return false;
    // The next search starts at the previous match's end, but always past
    // both its start and the position its attempt began at: an empty match
    // is not found again, and where (*ACCEPT) or \K puts a match's end
    // before its start (or its start before the attempt's), the walk still
    // moves on and ends.
    const PWideChar attempt = FTextTopP + (FStartMatch - 1);
    const PWideChar floor = std::max(FGlobalStartP, attempt);
    PWideChar p = FGlobalEndP > floor ? FGlobalEndP : floor + 1;
    FMatchOffset = static_cast<int>(p - FTextTopP) + 1;
    if (p > FMatchEndP) {  // stepped past the region's end
        FSuccess = false;
        FGlobalStartP = FGlobalEndP = FMatchTopP;
        return false;
    }
    return ExecFrom(*this, p);
}

bool TVelRegExp::ExecPos(int AOffset, int AMaxLength) {
    FMatchOffset = AOffset;
    FMatchLength = AMaxLength;
    if (AOffset < 1 || FMatchTopP == nullptr) return false;
    if (!FModified) FMatchExplosionState->Clear();
    if (!FCompiled) Compile();
    const long long length = static_cast<long long>(FTextEndP - FTextTopP);
    if (AOffset - 1 > length) {  // a start beyond the end finds nothing
        FSuccess = false;
        FGlobalStartP = FGlobalEndP = FMatchTopP;
        return false;
    }
    PWideChar p = FTextTopP + (AOffset - 1);
    FMatchOffset = AOffset;
    if (AMaxLength > 0) {
        FMatchEndP =
            length < static_cast<long long>(AOffset) + AMaxLength ? FTextEndP : p + AMaxLength;
        FMatchTopP = p;
        FMatchLength = static_cast<int>(FMatchEndP - p);
    } else {
        FMatchEndP = FTextEndP;
        FMatchTopP = FTextTopP;
    }
    return ExecFrom(*this, p);
}

bool TVelRegExp::RegIsMatch(const std::u16string& ARegExpStr, const std::u16string& AInputStr,
                            TREOptions AOptions) {
    TVelRegExp re;
    re.SetOptionsDirect(AOptions);
    re.SetExpression(ARegExpStr);
    re.SetNamedGroupOnly(true);  // a yes-or-no answer needs no captures
    return re.Exec(AInputStr);
}

bool TVelRegExp::RegMatch(const std::u16string& ARegExpStr, const std::u16string& AInputStr,
                          std::vector<std::u16string>& AMatches, TREOptions AOptions) {
    AMatches.clear();
    TVelRegExp re;
    re.SetOptionsDirect(AOptions);
    re.SetExpression(ARegExpStr);
    if (!re.Exec(AInputStr)) return false;
    for (int i = 0; i <= re.GroupCount(); ++i) AMatches.push_back(re.Groups()->Items(i).Strings());
    return true;
}

}  // namespace matchwright::engine

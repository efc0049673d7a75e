// Compiling and searching: TVelRegExp::Compile, Exec, ExecNext, ExecPos,
// SetInputString and the one-call class functions.
#include <algorithm>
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

void TVelRegExp::SetInputString(const std::u16string& Value) {
    SetInputString(std::u16string(Value));
}

void TVelRegExp::SetInputString(std::u16string&& Value) {
    FInputString = std::move(Value);
    ++FTextGeneration;
    FModified = true;
    FMatchExplosionState->Reset(FInputString.size() + 1);
    FTextTopP = FInputString.c_str();
    FTextEndP = FTextTopP + FInputString.size();
    FMatchTopP = FTextTopP;
    FMatchEndP = FTextEndP;
    FSuccess = false;
    FGlobalStartP = FGlobalEndP = nullptr;
    // Captures point into the old text.
    FGroups->ClearCaptures();
}

namespace {

// Runs a search from AStr and records its outcome in the engine object.
bool ExecFrom(TVelRegExp& re, PWideChar AStr) {
    re.FSuccess = re.FMatchEngine->Match(AStr);
    if (re.FSuccess) {
        const TRECapture& whole = re.Groups()->Items(0).Capture().Current();
        re.FGlobalStartP = whole.FStartP;
        re.FGlobalEndP = whole.FEndP;
        if (re.FOnMatch) re.FOnMatch(&re);
    } else {
        re.FGlobalStartP = re.FGlobalEndP = re.FMatchTopP;
    }
    return re.FSuccess;
}

}  // namespace

bool TVelRegExp::Exec(const std::u16string& AInputStr) {
    return Exec(std::u16string(AInputStr));
}

bool TVelRegExp::Exec(std::u16string&& AInputStr) {
    FMatchOffset = 1;
    FMatchLength = 0;
    if (!FCompiled) Compile();
    SetInputString(std::move(AInputStr));
    FMatchTopP = FTextTopP;
    FMatchEndP = FTextEndP;
    const bool result = ExecFrom(*this, FTextTopP);
    FModified = false;
    return result;
}

bool TVelRegExp::ExecNext() {
    if (!FCompiled) throw EVelRegExpRuntime(sExecNotCalled.Text);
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
    const long long length = static_cast<long long>(FInputString.size());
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

// A subject text for tests that drive engine internals at text positions:
// it sets an engine object's text and region bounds (FInputString, FTextTopP,
// FTextEndP, FMatchTopP, FMatchEndP) the way the match engine does before a
// run.
//
// The units live in an allocation of exactly their number plus the U+0000
// after them, so that AddressSanitizer reports any read past the unit at
// FTextEndP or before FTextTopP. (FInputString holds a copy for code that
// reads the text by value; the bounds point into the exact allocation.)
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codes.h"
#include "velregexp.h"

namespace matchwright::engine::testing {

class TTextFixture {
public:
    TTextFixture() { SetText(u""); }
    explicit TTextFixture(const std::u16string& AText) { SetText(AText); }

    // Replaces the subject; the region becomes the whole text and there is no
    // previous match.
    void SetText(const std::u16string& AText) {
        const std::size_t n = AText.size();
        FBuffer = std::make_unique<char16_t[]>(n + 1);
        std::copy(AText.begin(), AText.end(), FBuffer.get());
        FBuffer[n] = u'\0';
        FRegExp.FInputString = AText;
        FRegExp.FTextTopP = FBuffer.get();
        FRegExp.FTextEndP = FBuffer.get() + n;
        FRegExp.FMatchTopP = FRegExp.FTextTopP;
        FRegExp.FMatchEndP = FRegExp.FTextEndP;
        FRegExp.FGlobalStartP = nullptr;
        FRegExp.FGlobalEndP = nullptr;
    }

    // Narrows the region to the units [ATop, AEnd) of the text.
    void SetRegion(int ATop, int AEnd) {
        FRegExp.FMatchTopP = At(ATop);
        FRegExp.FMatchEndP = At(AEnd);
    }

    // The position of unit AIndex (AIndex = length gives FTextEndP).
    PWideChar At(int AIndex) const { return FBuffer.get() + AIndex; }
    // The index of position P.
    int IndexOf(PWideChar P) const { return static_cast<int>(P - FBuffer.get()); }

    TVelRegExp* RegExp() { return &FRegExp; }

    TVelRegExp FRegExp;

private:
    std::unique_ptr<char16_t[]> FBuffer;
};

// Makes a code for a given engine object; the rows of the code tables carry
// one.
using TCodeFactory = std::function<std::unique_ptr<TRECode>(TVelRegExp*)>;

// One row of a (code, text, position) -> (answer, length) table.
struct TPositionCase {
    const char* Name;
    TCodeFactory Make;
    std::u16string Text;
    int Pos;
    bool Answer;
    int Len;             // units consumed when Answer is true
    int RegionTop = 0;   // the region is [RegionTop, RegionEnd)
    int RegionEnd = -1;  // -1: to the end of the text
};

// Runs IsEqual for every row and checks the answer and the length (0 after a
// false answer: every code clears Len first).
inline void ExpectPositionCases(const std::vector<TPositionCase>& ACases) {
    for (const TPositionCase& c : ACases) {
        TTextFixture text(c.Text);
        text.SetRegion(c.RegionTop,
                       c.RegionEnd < 0 ? static_cast<int>(c.Text.size()) : c.RegionEnd);
        std::unique_ptr<TRECode> code = c.Make(text.RegExp());
        int len = -1;
        const bool answer = code->IsEqual(text.At(c.Pos), len);
        EXPECT_EQ(answer, c.Answer) << c.Name;
        EXPECT_EQ(len, c.Answer ? c.Len : 0) << c.Name;
    }
}

}  // namespace matchwright::engine::testing

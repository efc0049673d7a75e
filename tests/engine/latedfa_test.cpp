// The late DFA (strategy.h, LateDfaAllows): where the DFA is left out for
// its cost, it takes over a search whose attempts cost far more than the
// text they pass, and answers the attempts before the leftmost match's
// start without running them. Its answers must be the attempts' own: the
// shared table holds with it taking over at every search, and the long
// texts that make straight patterns quadratic get the same matches with it
// as without any run-time strategy.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "dfatable.h"
#include "matcher.h"
#include "search/strategy.h"
#include "tracing.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {
namespace {

const TRELazyDFA* LateDfaOf(const TVelRegExp& re) {
    return re.FMatchEngine->FStrategy->LateDfa();
}

// Every match of a walk over AText, groups included.
std::string Walk(TVelRegExp& re, const std::u16string& AText) {
    std::string out;
    int guard = 0;
    for (bool found = re.Exec(AText); found && guard < 1000; found = re.ExecNext(), ++guard) {
        for (int g = 0; g <= re.GroupCount(); ++g)
            out += std::to_string(re.Groups()->Items(g).Index()) + "," +
                   std::to_string(re.Groups()->Items(g).Length()) + " ";
        out += "| ";
    }
    return out;
}

std::u16string Repeat(const std::u16string& AUnit, int ACount) {
    std::u16string out;
    for (int i = 0; i < ACount; ++i) out += AUnit;
    return out;
}

TEST(LateDfaTest, TheSharedTableHoldsWithItTakingOverEverySearch) {
    const int served = testing::SharedTableServed(
        [](TVelRegExp& re) { return LateDfaOf(re) != nullptr; }, TREStrategy::SetLateDfaEager);
    EXPECT_GT(served, 20);  // the table reaches the late DFA
}

// Straight patterns whose every attempt reads the rest of a long run: each
// start costs the run's length, and a text of n units n squared over two.
TEST(LateDfaTest, LongRunsThatMakeAttemptsQuadraticGetTheSameMatches) {
    const std::u16string run = Repeat(u"ab", 6000);
    const struct {
        std::u16string Pattern;
        std::u16string Subject;
    } cases[] = {
        {u"[ab]*[cd]", run},                                    // no match: every start fails late
        {u"[ab]*[cd]", run + u"e" + run + u"c" + run},          // the leftmost match far on
        {u"([ab]*)([cd])", u"xy" + run + u"e" + run + u"cab"},  // groups filled by the attempt
        {u"[ab]+c\\b", run + u"cd " + run + u"c"},              // a boundary after the match
        {u"(?m)[ab]*[cd]$", run + u"c" + run + u"\nab" + run},  // a line end after the match
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.Pattern));
        TVelRegExp fast, slow;
        fast.SetExpression(c.Pattern);
        slow.SetExpression(c.Pattern);
        slow.SetOptimizeKind(opNone);
        EXPECT_EQ(Walk(fast, c.Subject), Walk(slow, c.Subject));
        EXPECT_NE(LateDfaOf(fast), nullptr);
        // A region that cuts the run: the DFA reads nothing beyond it.
        const int length = static_cast<int>(c.Subject.size()) / 2;
        std::string regionFast, regionSlow;
        for (auto [re, out] : {std::pair{&fast, &regionFast}, std::pair{&slow, &regionSlow}}) {
            re->SetInputString(c.Subject);
            if (re->ExecPos(3, length))
                *out = std::to_string(re->Groups()->Items(0).Index()) + "," +
                       std::to_string(re->Groups()->Items(0).Length());
        }
        EXPECT_EQ(regionFast, regionSlow);
    }
}

TEST(LateDfaTest, CheapAttemptsAndTracedSearchesKeepToTheBacktracker) {
    // A match every few units: the attempts pay for themselves.
    TVelRegExp cheap;
    cheap.SetExpression(u"[ab]*[cd]");
    int matches = 0;
    for (bool found = cheap.Exec(Repeat(u"abc ", 3000)); found; found = cheap.ExecNext()) ++matches;
    EXPECT_EQ(matches, 3000);
    EXPECT_EQ(LateDfaOf(cheap), nullptr);

    // The debugger must see every attempt.
    struct TCount final : TRETracer {
        int Starts = 0;
        bool Step(const TRETraceStep& AStep) override {
            Starts += AStep.Event == TRETraceEvent::teStart ? 1 : 0;
            return true;
        }
    } tracer;
    TVelRegExp traced;
    traced.SetExpression(u"[ab]*[cd]");
    traced.SetTracer(&tracer);
    EXPECT_FALSE(traced.Exec(Repeat(u"ab", 3000)));
    EXPECT_EQ(LateDfaOf(traced), nullptr);
    EXPECT_GE(tracer.Starts, 6000);
}

}  // namespace
}  // namespace matchwright::engine

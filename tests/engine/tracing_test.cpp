// Watching the engine: the step counts every search keeps and the tracer
// that tools replay. A trace names the construct of the pattern each step
// tries and the text position it tries it at; tracing never changes a result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "velregexp.h"

namespace matchwright::engine {
namespace {

class TKeepAll final : public TRETracer {
public:
    bool Step(const TRETraceStep& AStep) override {
        Steps.push_back(AStep);
        return Steps.size() < Cap;
    }
    std::vector<TRETraceStep> Steps;
    std::size_t Cap = 1000000;
};

// The pattern text a step points at.
std::u16string Construct(const std::u16string& APattern, const TRETraceStep& AStep) {
    if (AStep.PatternStart < 0) return u"";
    return APattern.substr(static_cast<std::size_t>(AStep.PatternStart),
                           static_cast<std::size_t>(AStep.PatternEnd - AStep.PatternStart));
}

TEST(TracingTest, StepsNameTheConstructAndThePosition) {
    const std::u16string pattern = u"a+b";
    TVelRegExp re;
    re.SetExpression(pattern);
    TKeepAll trace;
    re.SetTracer(&trace);
    ASSERT_TRUE(re.Exec(u"xaab"));
    // The prefilter skips "x"; the attempt at 1 tries a+ there and b after
    // the run, and matches at the end.
    std::vector<std::pair<std::u16string, int>> tried;
    for (const TRETraceStep& s : trace.Steps)
        if (s.Event == TRETraceEvent::teStep && s.PatternStart >= 0)
            tried.emplace_back(Construct(pattern, s), s.TextPos);
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried.front(), std::make_pair(std::u16string(u"a+"), 1));
    EXPECT_NE(std::find(tried.begin(), tried.end(), std::make_pair(std::u16string(u"b"), 3)),
              tried.end());
    EXPECT_EQ(trace.Steps.front().Event, TRETraceEvent::teStart);
    EXPECT_EQ(trace.Steps.front().TextPos, 1);
    EXPECT_EQ(trace.Steps.back().Event, TRETraceEvent::teMatch);
    EXPECT_EQ(trace.Steps.back().TextPos, 4);
}

// A run of one code is its own match without an attempt, except under a
// tracer: the debugger is shown the attempt the backtracker makes.
TEST(TracingTest, ARunFoundByTheScanIsStillAttemptedUnderATracer) {
    const std::u16string pattern = u"\\w+";
    TVelRegExp re;
    re.SetExpression(pattern);
    TKeepAll trace;
    re.SetTracer(&trace);
    ASSERT_TRUE(re.Exec(u" ab c"));
    ASSERT_FALSE(trace.Steps.empty());
    EXPECT_EQ(trace.Steps.front().Event, TRETraceEvent::teStart);
    EXPECT_EQ(trace.Steps.front().TextPos, 1);
    EXPECT_EQ(trace.Steps.back().Event, TRETraceEvent::teMatch);
    EXPECT_EQ(trace.Steps.back().TextPos, 3);
    EXPECT_TRUE(std::any_of(trace.Steps.begin(), trace.Steps.end(), [&](const TRETraceStep& s) {
        return s.Event == TRETraceEvent::teStep && Construct(pattern, s) == u"\\w+";
    }));
}

// A literal-led pattern whose end literal the text lacks is rejected without
// an attempt, but under a tracer (the no-match report) its attempts run and
// show how far they got.
TEST(TracingTest, AMissingEndLiteralStillLetsATracerSeeTheAttempts) {
    TVelRegExp re;
    re.SetExpression(u"ab+c");
    re.ResetStepCounts();
    EXPECT_FALSE(re.Exec(u"xabbbd abb"));
    EXPECT_EQ(re.StepCounts().Steps, 0);
    TKeepAll trace;
    re.SetTracer(&trace);
    EXPECT_FALSE(re.Exec(u"xabbbd abb"));
    const int furthest = std::max_element(trace.Steps.begin(), trace.Steps.end(),
                                          [](const TRETraceStep& a, const TRETraceStep& b) {
                                              return a.TextPos < b.TextPos;
                                          })
                             ->TextPos;
    EXPECT_EQ(furthest, 10);
}

TEST(TracingTest, SpansCoverGroupsLoopsAndLookAround) {
    const std::u16string pattern = u"(?<w>\\w+)(?=!)|(?:ab){2}";
    TVelRegExp re;
    re.SetExpression(pattern);
    TKeepAll trace;
    re.SetTracer(&trace);
    ASSERT_TRUE(re.Exec(u"abab hi!"));
    std::vector<std::u16string> seen;
    for (const TRETraceStep& s : trace.Steps) {
        if (s.PatternStart < 0) continue;
        ASSERT_LE(s.PatternStart, s.PatternEnd);
        ASSERT_LE(static_cast<std::size_t>(s.PatternEnd), pattern.size());
        seen.push_back(Construct(pattern, s));
    }
    for (const std::u16string want : {u"(?<w>\\w+)", u"\\w+", u"!", u"(?:ab){2}"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), want), seen.end())
            << std::string(want.begin(), want.end());
    // The look-ahead's body runs one level down.
    bool inside = false;
    for (const TRETraceStep& s : trace.Steps)
        if (Construct(pattern, s) == u"!") inside = inside || s.RunDepth > 0;
    EXPECT_TRUE(inside);
}

TEST(TracingTest, CountsAreKeptWithOrWithoutATracerAndResultsAgree) {
    const struct {
        const char16_t* pattern;
        const char16_t* text;
    } cases[] = {
        {u"(a|ab)(c|bcd)(d*)", u"abcd abcd"},
        {u"(a*)*b(?!x)", u"aaaaaaaaaaaaaaaaaaaa!b"},  // a look-ahead: no DFA
        {u"\\w+\\d(?!x)", u"ab12cd3e"},               // gives back to the digits only
        {u"(?i)k\\b", u"\u212A k"},
        {u"x(?=y)|z", u"xyz"},
    };
    for (const auto& c : cases) {
        TVelRegExp plain;
        plain.SetExpression(c.pattern);
        TVelRegExp traced;
        traced.SetExpression(c.pattern);
        TKeepAll trace;
        traced.SetTracer(&trace);
        bool a = plain.Exec(c.text);
        bool b = traced.Exec(c.text);
        while (a && b) {
            EXPECT_EQ(plain.FGlobalStartP - plain.FTextTopP,
                      traced.FGlobalStartP - traced.FTextTopP);
            EXPECT_EQ(plain.FGlobalEndP - plain.FTextTopP, traced.FGlobalEndP - traced.FTextTopP);
            a = plain.ExecNext();
            b = traced.ExecNext();
        }
        EXPECT_EQ(a, b);
        const TREStepCounts p = plain.StepCounts();
        const TREStepCounts t = traced.StepCounts();
        EXPECT_GT(p.Steps, 0) << std::string(c.pattern, c.pattern + 3);
        EXPECT_EQ(p.Steps, t.Steps);
        EXPECT_EQ(p.Backtracks, t.Backtracks);
        EXPECT_EQ(p.MemoHits, t.MemoHits);
        plain.ResetStepCounts();
        EXPECT_EQ(plain.StepCounts().Steps, 0);
    }
}

TEST(TracingTest, TheMemoCutsAreCountedAndTraced) {
    TVelRegExp re;
    // A choice after the loop: no single code tells where leaving it is
    // hopeless, so every way out is tried and remembered.
    re.SetExpression(u"(a*)*(?:b|c)");
    TKeepAll trace;
    re.SetTracer(&trace);
    // The text holds a b, so the attempts run: each start after the first
    // meets the failures the first one recorded.
    EXPECT_TRUE(re.Exec(std::u16string(20, u'a') + u"!b"));
    EXPECT_GT(re.StepCounts().MemoHits, 0);
    const auto cuts = std::count_if(trace.Steps.begin(), trace.Steps.end(), [](const auto& s) {
        return s.Event == TRETraceEvent::teMemoCut;
    });
    EXPECT_EQ(cuts, re.StepCounts().MemoHits);
}

TEST(TracingTest, ATracerCanStopTheSearch) {
    TVelRegExp re;
    re.SetExpression(u"(a+)+b(?1)?");  // a call: the memo is off and the search long
    TKeepAll trace;
    trace.Cap = 500;
    re.SetTracer(&trace);
    EXPECT_THROW(re.Exec(std::u16string(30, u'a')), EVelRegExpRuntime);
    EXPECT_EQ(trace.Steps.size(), 500U);
    // Without the tracer the object searches again.
    re.SetTracer(nullptr);
    EXPECT_TRUE(re.Exec(u"aab"));
}

}  // namespace
}  // namespace matchwright::engine

// One TRegEx shared by many threads: every thread searches through the same
// object (or a copy of it) at once, each with texts of its own, and every
// answer must equal the one a single thread got before. A search that saw
// another thread's text, captures or walk would answer differently, and a
// data race is reported by ThreadSanitizer, under which the test command
// runs this program too (tools/check.sh, build-tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "groups.h"
#include "patternpool.h"
#include "velregularexpressions.h"

namespace matchwright::facade {
namespace {

// Everything the const members answer for one text, as one string.
std::u16string Answers(const TRegEx& ARegEx, const std::u16string& AText) {
    std::u16string out = ARegEx.IsMatch(AText) ? u"y;" : u"n;";
    for (const TMatch& m : ARegEx.Matches(AText)) {
        out += u"@" + Utf8ToUtf16(std::to_string(m.Index())) + u":";
        for (const TGroup& g : m.Groups()) out += g.Value() + u"|";
        out += m.Result(u"<$1>");
    }
    out += u";";
    // NextMatch walks go on from each match on whatever thread asks.
    for (TMatch m = ARegEx.Match(std::u16string_view(AText)); m.Success(); m = m.NextMatch())
        out += m.Value() + u",";
    out += u";" + ARegEx.Replace(AText, u"[$0]") + u";";
    out += ARegEx.Replace(std::u16string_view(AText),
                          [](const TMatch& m) { return m.Groups()[1].Value(); });
    for (const std::u16string& piece : ARegEx.Split(AText, 3)) out += u"/" + piece;
    return out;
}

TEST(SharedRegExTest, ThreadsSearchingOnePatternAnswerAsOneThreadDoes) {
    // Patterns that take different search strategies: a literal, a word
    // list, the lazy DFA with captures, a back-reference with the memo, a
    // case-folded literal, and one with look-around.
    const char16_t* const patterns[] = {
        u"(needle)",     u"(alpha|beta|gamma|delta)", u"(\\w+)@(\\w+)\\.com", u"\\b(\\w+) \\1\\b",
        u"(?i)(straße)", u"(?<=\\d)([a-z]+)(?=\\d)",
    };
    std::vector<std::u16string> texts;
    for (int i = 0; i < 6; ++i) {
        std::u16string t;
        for (int k = 0; k < 40 + 13 * i; ++k) {
            t += u"x" + std::u16string(1, static_cast<char16_t>(u'0' + (k + i) % 10));
            t += (k % 7 == i) ? u" needle alpha beta " : u" the the STRASSE ";
            t += (k % 5 == 0) ? u"ann@example.com 1abc2 " : u"gamma9 ";
        }
        texts.push_back(std::move(t));
    }
    for (const char16_t* pattern : patterns) {
        SCOPED_TRACE(Utf16ToUtf8(pattern));
        const TRegEx shared(pattern, TRegExOptions{roCompiled});
        std::vector<std::u16string> expected;
        for (const std::u16string& t : texts) expected.push_back(Answers(shared, t));

        constexpr int kThreads = 4;
        constexpr int kRounds = 12;
        std::vector<int> mismatches(kThreads, 0);
        std::vector<std::thread> threads;
        for (int n = 0; n < kThreads; ++n) {
            threads.emplace_back([&, n] {
                // Half the threads use the shared object, half a copy of it.
                const TRegEx copy = shared;
                const TRegEx& re = n % 2 == 0 ? shared : copy;
                for (int round = 0; round < kRounds; ++round) {
                    const std::size_t t = (n + round) % texts.size();
                    if (Answers(re, texts[t]) != expected[t]) ++mismatches[n];
                }
            });
        }
        for (std::thread& t : threads) t.join();
        for (int n = 0; n < kThreads; ++n) EXPECT_EQ(mismatches[n], 0) << "thread " << n;
    }
}

// More threads than the pool has slots search one pattern in bursts, round
// after round: in each round every thread's Replace holds its engine object
// until all the threads' Replaces hold one (the evaluator of the first match
// waits for the others), so as many searches run at once as there are
// threads, however few cores the machine has; then every search ends before
// the next round begins. The pool keeps what it made for them, so the engine
// objects made (each compiles the pattern) stay within one per thread and
// one per slot however many rounds run; a pool that freed the objects beyond
// its slots compiled them again at every round.
TEST(SharedRegExTest, MoreSearchesAtOnceThanSlotsCompileThePatternOnlyOnceEach) {
    std::u16string words;  // a word list: compiling it costs far more than a search
    for (int i = 0; i < 200; ++i)
        words += (i == 0 ? u"" : u"|") + Utf8ToUtf16("w" + std::to_string(i * 7919 % 1000) + "q");
    std::u16string text;
    for (int i = 0; i < 30; ++i) text += Utf8ToUtf16("w" + std::to_string(i * 37 % 1000) + "q x ");
    const int slots = TPatternPool(u"x", TRegExOptions{}).SlotCount();
    for (const int threadCount : {slots + 4, 4 * slots}) {
        SCOPED_TRACE(std::to_string(threadCount) + " threads, " + std::to_string(slots) + " slots");
        const TRegEx shared(u"(?:" + words + u")", TRegExOptions{roCompiled});
        const int expected = shared.Matches(text).Count();
        const std::u16string replaced = shared.Replace(text, u"<$0>");
        ASSERT_GT(expected, 0);
        constexpr int kRounds = 40;
        const std::int64_t madeBefore = TPatternPool::EnginesMade();
        // Threads that reached a round's first match, and that ended a round,
        // over all rounds.
        std::atomic<int> arrived{0}, ended{0};
        const auto waitFor = [&](std::atomic<int>& ACount, int ARound) {
            ACount.fetch_add(1);
            while (ACount.load() < (ARound + 1) * threadCount) std::this_thread::yield();
        };
        std::vector<int> wrong(threadCount, 0);
        std::vector<std::thread> threads;
        for (int n = 0; n < threadCount; ++n)
            threads.emplace_back([&, n] {
                for (int round = 0; round < kRounds; ++round) {
                    bool first = true;
                    const auto wait = [&](const TMatch& AMatch) {
                        if (std::exchange(first, false)) waitFor(arrived, round);
                        return u"<" + AMatch.Value() + u">";
                    };
                    if (shared.Replace(text, wait) != replaced) ++wrong[n];
                    int found = 0;
                    for (TMatch m = shared.Match(text); m.Success(); m = m.NextMatch()) ++found;
                    if (found != expected) ++wrong[n];
                    // Every search of the round ends before the next round.
                    waitFor(ended, round);
                }
            });
        for (std::thread& t : threads) t.join();
        EXPECT_LE(TPatternPool::EnginesMade() - madeBefore, threadCount + slots)
            << "in " << kRounds << " rounds";

        // Unwanted for longer than spares stay: the first search to look at
        // them frees them while other threads take and give back objects.
        for (int i = 0; i < 64; ++i) shared.IsMatch(text);  // a look notes them wanted
        std::this_thread::sleep_for(std::chrono::milliseconds(TPatternPool::kSpareLifeMs + 50));
        threads.clear();
        for (int n = 0; n < threadCount; ++n)
            threads.emplace_back([&, n] {
                for (int walk = 0; walk < 10; ++walk) {
                    int found = 0;
                    for (TMatch m = shared.Match(text); m.Success(); m = m.NextMatch()) ++found;
                    if (found != expected) ++wrong[n];
                }
            });
        for (std::thread& t : threads) t.join();
        for (int n = 0; n < threadCount; ++n) EXPECT_EQ(wrong[n], 0) << "thread " << n;
    }
}

TEST(SharedRegExTest, AMatchWalkedOnAnotherThreadGoesOnFromItself) {
    const TRegEx re(u"\\d+");
    const std::u16string text = u"1 22 333 4444";
    const TMatch first = re.Match(text);
    std::vector<std::u16string> walks(4);
    std::vector<std::thread> threads;
    for (std::u16string& walk : walks)
        threads.emplace_back([&] {
            for (TMatch m = first; m.Success(); m = m.NextMatch()) walk += m.Value() + u",";
        });
    for (std::thread& t : threads) t.join();
    for (const std::u16string& walk : walks) EXPECT_EQ(walk, u"1,22,333,4444,");
}

// Engine objects compiled from one pattern share what compiling made that
// never changes (a word list's automaton is built once for all of them), and
// keep the rest apart: two objects searching at once on two threads each
// find what one object finds alone and count only their own steps, and a
// cancel flag set on one never stops the other.
TEST(SharedRegExTest, EngineObjectsOfOnePatternSearchApart) {
    std::u16string words;  // enough words for the word-trie strategy
    for (int i = 0; i < 120; ++i)
        words += (i == 0 ? u"" : u"|") + Utf8ToUtf16("w" + std::to_string(i * 7919 % 1000) + "q");
    std::u16string wordText, runText, dfaText;
    for (int i = 0; i < 400; ++i) {
        wordText += Utf8ToUtf16("w" + std::to_string(i * 37 % 1000) + "q x ");
        runText += i % 50 == 49 ? u"abc " : u"abababababab";
        dfaText += Utf8ToUtf16("ab" + std::to_string(i) + (i % 3 == 0 ? "c " : " "));
    }
    struct TCase {
        std::u16string Pattern;
        const std::u16string& Text;
        bool CancelStops;  // the walk takes enough steps for the flag to be read
    };
    const TCase cases[] = {
        {u"(?:" + words + u")", wordText, false},
        {u"(a|b|ab)*c", runText, true},
        {u"[a-z]+(\\d+)c", dfaText, false},
    };
    using engine::TVelRegExp;
    // Matches of a walk over AText, as "index:length," each.
    const auto walk = [](TVelRegExp& ARegExp, const std::u16string& AText) {
        std::u16string out;
        for (bool found = ARegExp.Exec(std::u16string_view(AText)); found;
             found = ARegExp.ExecNext())
            out += Utf8ToUtf16(std::to_string(ARegExp.Groups()->Items(0).Index()) + ":" +
                               std::to_string(ARegExp.Groups()->Items(0).Length()) + ",");
        return out;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.Pattern.substr(0, 40)));
        TVelRegExp alone;
        alone.SetExpression(c.Pattern);
        const std::u16string expected = walk(alone, c.Text);
        const std::int64_t expectedSteps = alone.StepCounts().Steps;
        ASSERT_FALSE(expected.empty());

        TVelRegExp first, second;
        first.SetExpression(c.Pattern);
        second.SetExpression(c.Pattern);
        first.Compile();
        second.Compile();
        std::atomic<bool> cancel{true};
        second.SetCancelFlag(&cancel);
        constexpr int kRounds = 8;
        int firstWrong = 0, secondCancelled = 0, secondWrong = 0;
        std::int64_t firstSteps = 0;
        std::thread other([&] {
            for (int round = 0; round < kRounds; ++round) {
                try {
                    if (walk(second, c.Text) != expected) ++secondWrong;
                } catch (const engine::EVelRegExpRuntime&) {
                    ++secondCancelled;
                }
            }
        });
        for (int round = 0; round < kRounds; ++round) {
            first.ResetStepCounts();
            if (walk(first, c.Text) != expected) ++firstWrong;
            firstSteps = first.StepCounts().Steps;
        }
        other.join();
        EXPECT_EQ(firstWrong, 0);
        EXPECT_EQ(firstSteps, expectedSteps);
        EXPECT_EQ(secondWrong, 0);
        // The flag is polled every few thousand steps: a walk of few steps
        // may end before it is read.
        if (c.CancelStops) {
            EXPECT_GT(secondCancelled, 0);
        }
    }
}

}  // namespace
}  // namespace matchwright::facade

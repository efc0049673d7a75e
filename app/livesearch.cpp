// The worker threads' searches; declared in livesearch.h.
#include "livesearch.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>

namespace matchwright::app {

using engine::EVelRegExpCompile;
using engine::TVelRegExp;

namespace {

// Sets up an engine but does not compile the pattern, so a faulty one shows up later, inside the
// caller's try block. The engine keeps the address of ACancel, so the flag must live at least as
// long as the engine does.
std::unique_ptr<TVelRegExp> NewEngine(const TSearchRequest& ARequest,
                                      const std::atomic<bool>& ACancel) {
    auto regExp = std::make_unique<TVelRegExp>();
    regExp->SetExpression(ARequest.Pattern);
    regExp->SetOptionsDirect(ARequest.Options);
    regExp->SetCancelFlag(&ACancel);
    return regExp;
}

// After the cap: counts the matches left without keeping them, until the
// text ends or kCountBudgetMs has passed (then the total is a lower bound).
// The engine's own limits end the count the same way.
void CountOn(TVelRegExp& ARegExp, TLiveResult& AResult, const std::atomic<bool>& ACancel) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kCountBudgetMs);
    // Starts from the matches already kept; ExecNext goes on after the last of them.
    long long total = AResult.MatchCount();
    try {
        while (ARegExp.ExecNext()) {
            ++total;
            // The clock is read at every 64th match only (total 64, 128, 192), as reading it each
            // time would slow the count. A single long ExecNext can therefore overrun the budget.
            if ((total & 63) == 0 && std::chrono::steady_clock::now() > deadline) {
                AResult.TotalIsAtLeast = true;
                break;
            }
        }
    } catch (const Exception&) {
        // A stop reaches this point as an exception like the engine's limits do. It is passed on
        // so that RunLiveSearch reports the search as stopped; a limit just makes the total a
        // lower bound.
        if (ACancel.load()) throw;
        AResult.TotalIsAtLeast = true;
    }
    AResult.Total = total;
}

}  // namespace

// Gives the match that covers APos, or -1. With matches at 2 to 5 and 7 to 9 (ends excluded), 4
// gives match 0. For 5 the first candidate is match 1, but it starts at 7, so the answer is -1. An
// empty match counts at its own position.
int TLiveResult::MatchAt(int APos) const {
    const int count = MatchCount();
    int m = FirstMatchFrom(APos);
    if (m < count && Group(m, 0).Start <= APos) return m;
    return -1;
}

// Binary search for the first match that ends after APos; returns MatchCount() if there is none.
// An empty match at APos ends there and not after it, so it needs the second condition to be
// found.
int TLiveResult::FirstMatchFrom(int APos) const {
    // Matches come in text order and never overlap, so their ends ascend.
    int lo = 0, hi = MatchCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const TSpan& s = Group(mid, 0);
        if (s.End() > APos || (s.Length == 0 && s.Start >= APos))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Turns engine errors and lack of memory into an Outcome, so the caller gets a result in these
// cases too. Matches found before the failure stay in it.
std::shared_ptr<const TLiveResult> RunLiveSearch(const TSearchRequest& ARequest,
                                                 const std::atomic<bool>& ACancel) {
    auto result = std::make_shared<TLiveResult>();
    result->Text = ARequest.Text;
    // Holds a name for group 0 in case compiling fails before the real names are read.
    result->GroupNames.assign(1, std::u16string());
    const auto started = std::chrono::steady_clock::now();
    // Declared outside the try block so that the step counts can still be read after an exception.
    // It stays null if the engine could not be made.
    std::unique_ptr<TVelRegExp> regExp;
    try {
        regExp = NewEngine(ARequest, ACancel);
        regExp->Compile();
        result->GroupCount = regExp->GroupCount();
        result->GroupNames.clear();
        for (int g = 0; g <= result->GroupCount; ++g)
            result->GroupNames.push_back(regExp->GetGroupNameFromIndex(g));
        // The text is searched where it lies: the result keeps it alive.
        bool found = regExp->Exec(std::u16string_view(*ARequest.Text));
        while (found) {
            // The facade's snapshot reads the groups through the public
            // interface; positions there are 1-based, 0 for "did not take part".
            const facade::TGroupCollection groups(*regExp, nullptr, nullptr);
            // The spans of all matches lie in one flat list, GroupCount + 1 for each match with
            // group 0 first. With two groups each match adds three, so match 3, counted from 0,
            // starts at index 9. A group that did not take part still adds an empty span to keep
            // this step.
            for (int g = 0; g <= result->GroupCount; ++g) {
                const facade::TGroup group = groups[g];
                result->Spans.push_back(group.Success() ? TSpan{group.Index() - 1, group.Length()}
                                                        : TSpan{});
            }
            // Tested after all groups of a match are stored, so the list does not end in the
            // middle of one. The second limit bounds the memory for patterns with many groups,
            // where few matches already make many spans.
            if (result->MatchCount() >= kMatchCap || result->Spans.size() >= kSpanCap) {
                result->Capped = true;
                break;
            }
            found = regExp->ExecNext();
        }
        if (result->Capped) CountOn(*regExp, *result, ACancel);
    } catch (const EVelRegExpCompile& e) {
        result->Outcome = TLiveResult::TOutcome::CompileError;
        result->Message = e.Message();
        result->Error = EngineMessageOf(e);
        result->ErrorIndex = e.ErrorIndex;
    } catch (const Exception& e) {
        // The engine reports a stop as an exception too; the cancel flag tells it from a real
        // error.
        result->Outcome =
            ACancel.load() ? TLiveResult::TOutcome::Stopped : TLiveResult::TOutcome::RuntimeError;
        result->Message = e.Message();
        result->Error = EngineMessageOf(e);
    } catch (const std::bad_alloc&) {
        result->Outcome = TLiveResult::TOutcome::RuntimeError;
        result->Message = u"Out of memory";
        result->Error = PlainMessage(QCoreApplication::translate("TLiveResult", "Out of memory"));
    }
    // Counted up to a stop or an error too: how far the engine got.
    if (regExp) result->Counts = regExp->StepCounts();
    result->Milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    return result;
}

TButtonResult RunFirstMatch(const TSearchRequest& ARequest, const std::atomic<bool>& ACancel) {
    TButtonResult result;
    try {
        std::unique_ptr<TVelRegExp> owned = NewEngine(ARequest, ACancel);
        TVelRegExp* regExp = owned.get();
        // The raw pointer is taken before the move empties owned. From here the notifier owns the
        // engine, and the returned TMatch carries it along so that NextMatch can go on with the
        // same engine after this function ends.
        facade::IScopeExitNotifier notifier = facade::MakeScopeExitNotifier(std::move(owned));
        if (!regExp->Exec(std::u16string_view(*ARequest.Text))) {
            result.Match = facade::TMatch(regExp, nullptr, 0, 0, notifier);
        } else {
            const facade::TGroup whole =
                facade::TGroupCollection(*regExp, ARequest.Text, notifier)[0];
            result.Match =
                facade::TMatch(regExp, ARequest.Text, whole.Index(), whole.Length(), notifier);
        }
    } catch (...) {
        result.Error = std::current_exception();
        // A compile error stays an error even if Stop was pressed meanwhile, so the user still
        // learns what is wrong with the pattern.
        result.Stopped = ACancel.load() && !IsCompileError(result.Error);
    }
    return result;
}

// Goes on with the engine held by AMatch. That engine polls the flag given to RunFirstMatch;
// ACancel is read here only to name the cause of an exception, so it must be the same flag.
TButtonResult RunNextMatch(const facade::TMatch& AMatch, const std::atomic<bool>& ACancel) {
    TButtonResult result;
    try {
        result.Match = AMatch.NextMatch();
    } catch (...) {
        result.Error = std::current_exception();
        result.Stopped = ACancel.load();
    }
    return result;
}

// An exception_ptr does not show its type, so it is thrown and caught again to find out. A null
// pointer gives false.
bool IsCompileError(std::exception_ptr AError) {
    try {
        if (AError) std::rethrow_exception(AError);
    } catch (const EVelRegExpCompile&) {
        return true;
    } catch (...) {
    }
    return false;
}

// Collects the matches that start from AFrom up to but not including ATo, both counted from 0. The
// group names stay blank. Unlike RunLiveSearch it sets neither Capped nor a message.
std::shared_ptr<const TLiveResult> RunRangeSearch(const TSearchRequest& ARequest, int AFrom,
                                                  int ATo, const std::atomic<bool>& ACancel) {
    auto result = std::make_shared<TLiveResult>();
    result->Text = ARequest.Text;
    result->GroupNames.assign(1, std::u16string());
    try {
        std::unique_ptr<TVelRegExp> regExp = NewEngine(ARequest, ACancel);
        regExp->Compile();
        result->GroupCount = regExp->GroupCount();
        result->GroupNames.assign(static_cast<std::size_t>(result->GroupCount) + 1, {});
        // ExecPos counts from 1.
        bool found = regExp->ExecPos(std::u16string_view(*ARequest.Text), AFrom + 1);
        while (found) {
            const facade::TGroupCollection groups(*regExp, nullptr, nullptr);
            // Matches come in text order, so the first one at or past ATo ends the search. With
            // ATo = 200 a match starting at 199 is kept whole even if it runs beyond 200, while
            // one starting at 200 is left out.
            if (groups[0].Index() - 1 >= ATo) break;
            for (int g = 0; g <= result->GroupCount; ++g) {
                const facade::TGroup group = groups[g];
                result->Spans.push_back(group.Success() ? TSpan{group.Index() - 1, group.Length()}
                                                        : TSpan{});
            }
            if (result->MatchCount() >= kMatchCap || result->Spans.size() >= kSpanCap) break;
            found = regExp->ExecNext();
        }
    } catch (const Exception&) {
        // A stop ends here as well and is not told apart from an error. The spans found so far
        // stay in the result.
        result->Outcome = TLiveResult::TOutcome::RuntimeError;
    } catch (const std::bad_alloc&) {
        result->Outcome = TLiveResult::TOutcome::RuntimeError;
    }
    return result;
}

}  // namespace matchwright::app

// The Compare pane's run of std::regex (std::wregex, ECMAScript grammar);
// declared in compareengines.h.
//
// std::regex has no limit of its own: its executor recurses once or more
// per character a repetition takes and may backtrack without end. So it
// gets at most TPeerLimits::StdTextCap code points, runs on a thread with a
// big stack, and reads the text through TCountingIterator, which counts
// every step and throws TStdStop once the step budget, the wall-clock limit
// or a cancel says so; the executor holds nothing an exception would leak.
// Nothing here calls a noexcept member of the library that moves an
// iterator (sub_match::length, regex_iterator's ==): a throw there would
// end the program. Positions are read from the iterators' pointers.
#include <pthread.h>

#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <iterator>
#include <regex>

#include "compareengines.h"

namespace matchwright::app {

namespace {

using TClock = std::chrono::steady_clock;

// The stack of the thread std::regex runs on: the recursion over
// StdTextCap code points fits with room to spare.
constexpr std::size_t kStdStackBytes = 256u << 20;

enum class TStdStop : std::uint8_t { Steps, Time, Cancel };

struct TStdBudget {
    long long Steps = 0;
    long long Budget = 0;
    TClock::time_point Deadline;
    const std::atomic<bool>* Cancel = nullptr;

    void Tick() {
        if (++Steps > Budget) throw TStdStop::Steps;
        if ((Steps & 0xFFF) == 0) {
            if (Cancel->load()) throw TStdStop::Cancel;
            if (TClock::now() > Deadline) throw TStdStop::Time;
        }
    }
};

// A pointer into the text that charges the budget for every read and move.
class TCountingIterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = wchar_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const wchar_t*;
    using reference = const wchar_t&;

    TCountingIterator() = default;
    TCountingIterator(const wchar_t* APos, TStdBudget* ABudget) : FPos(APos), FBudget(ABudget) {}

    reference operator*() const {
        FBudget->Tick();
        return *FPos;
    }
    pointer operator->() const { return FPos; }
    TCountingIterator& operator++() {
        FBudget->Tick();
        ++FPos;
        return *this;
    }
    TCountingIterator operator++(int) {
        TCountingIterator old = *this;
        ++*this;
        return old;
    }
    TCountingIterator& operator--() {
        FBudget->Tick();
        --FPos;
        return *this;
    }
    TCountingIterator operator--(int) {
        TCountingIterator old = *this;
        --*this;
        return old;
    }
    bool operator==(const TCountingIterator& AOther) const { return FPos == AOther.FPos; }
    const wchar_t* Base() const { return FPos; }

private:
    const wchar_t* FPos = nullptr;
    TStdBudget* FBudget = nullptr;  // never null in an iterator that is read
};

using TStdMatch = std::match_results<TCountingIterator>;

// Runs ABody on a new thread with a stack of kStdStackBytes and waits for
// it; runs it here when no such thread can be made.
void RunOnBigStack(const std::function<void()>& ABody) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kStdStackBytes);
    pthread_t thread;
    auto entry = [](void* ABodyPtr) -> void* {
        (*static_cast<const std::function<void()>*>(ABodyPtr))();
        return nullptr;
    };
    const bool started =
        pthread_create(&thread, &attr, entry, const_cast<std::function<void()>*>(&ABody)) == 0;
    pthread_attr_destroy(&attr);
    if (started)
        pthread_join(thread, nullptr);
    else
        ABody();
}

// Every match over [ABegin, AEnd) the way std::regex_iterator steps: after an
// empty match, a non-empty match at the same place first, else one further.
void FindAll(const std::wregex& ARegex, const wchar_t* ABegin, const wchar_t* AEnd,
             TStdBudget& ABudget, int AMatchCap, std::vector<std::pair<int, int>>& AFound,
             bool& ACapped) {
    namespace rc = std::regex_constants;
    const TCountingIterator end(AEnd, &ABudget);
    TCountingIterator from(ABegin, &ABudget);
    rc::match_flag_type flags = rc::match_default;
    TStdMatch m;
    while (std::regex_search(from, end, m, ARegex, flags)) {
        const wchar_t* first = m[0].first.Base();
        const wchar_t* last = m[0].second.Base();
        if (static_cast<int>(AFound.size()) >= AMatchCap) {
            ACapped = true;
            return;
        }
        AFound.emplace_back(static_cast<int>(first - ABegin), static_cast<int>(last - ABegin));
        flags |= rc::match_prev_avail;
        if (first != last) {
            from = TCountingIterator(last, &ABudget);
            continue;
        }
        if (last == AEnd) return;
        TStdMatch longer;
        if (std::regex_search(TCountingIterator(last, &ABudget), end, longer, ARegex,
                              flags | rc::match_not_null | rc::match_continuous)) {
            if (static_cast<int>(AFound.size()) >= AMatchCap) {
                ACapped = true;
                return;
            }
            const wchar_t* to = longer[0].second.Base();
            AFound.emplace_back(static_cast<int>(last - ABegin), static_cast<int>(to - ABegin));
            from = TCountingIterator(to, &ABudget);
        } else {
            from = TCountingIterator(last + 1, &ABudget);
        }
    }
}

}  // namespace

TPeerRun RunStd(const std::u16string& APattern, engine::TREOptions AOptions,
                const std::u16string& AText, const std::atomic<bool>& ACancel,
                const TPeerLimits& ALimits) {
    TPeerRun run;
    run.Engine = peStd;
    run.Lacking = LackingOptions(peStd, AOptions);
    const auto start = TClock::now();
    // Code points, a lone surrogate kept as one element; Units[i] is where
    // element i starts in the UTF-16 text.
    const QString pattern = QString::fromStdU16String(APattern);
    const std::wstring wpattern = pattern.toStdWString();
    std::wstring text;
    std::vector<int> units;
    for (std::size_t i = 0; i < AText.size() && static_cast<int>(text.size()) < ALimits.StdTextCap;
         ++i) {
        units.push_back(static_cast<int>(i));
        const char16_t c = AText[i];
        if (QChar::isHighSurrogate(c) && i + 1 < AText.size() &&
            QChar::isLowSurrogate(AText[i + 1])) {
            text.push_back(static_cast<wchar_t>(QChar::surrogateToUcs4(c, AText[i + 1])));
            ++i;
        } else {
            text.push_back(static_cast<wchar_t>(c));
        }
    }
    const int searched = units.empty() ? 0 : units.back() + (text.back() > 0xFFFF ? 2 : 1);
    units.push_back(searched);
    run.TextSearched = searched;
    run.TextCut = searched < static_cast<int>(AText.size());

    namespace rc = std::regex_constants;
    rc::syntax_option_type flags = rc::ECMAScript;
    if (AOptions.Contains(engine::roIgnoreCase)) flags |= rc::icase;
    if (AOptions.Contains(engine::roMultiLine)) flags |= rc::multiline;

    std::vector<std::pair<int, int>> found;
    RunOnBigStack([&] {
        TStdBudget budget{0, ALimits.StdStepBudget,
                          start + std::chrono::milliseconds(ALimits.TimeLimitMs), &ACancel};
        try {
            std::wregex re;
            try {
                re.assign(wpattern, flags);
            } catch (const std::regex_error& e) {
                run.Outcome = e.code() == rc::error_complexity || e.code() == rc::error_stack
                                  ? poStepLimit
                                  : poCompileError;
                run.Message = QString::fromLocal8Bit(e.what()).toStdU16String();
                return;
            }
            FindAll(re, text.data(), text.data() + text.size(), budget, ALimits.MatchCap, found,
                    run.Capped);
        } catch (TStdStop why) {
            run.Outcome = why == TStdStop::Steps  ? poStepLimit
                          : why == TStdStop::Time ? poTimeLimit
                                                  : poCancelled;
        } catch (const std::regex_error& e) {
            run.Outcome = e.code() == rc::error_complexity || e.code() == rc::error_stack
                              ? poStepLimit
                              : poRuntimeError;
            run.Message = QString::fromLocal8Bit(e.what()).toStdU16String();
        } catch (const std::exception& e) {
            run.Outcome = poRuntimeError;
            run.Message = QString::fromLocal8Bit(e.what()).toStdU16String();
        }
    });
    for (const auto& [from, to] : found) {
        const int unitFrom = units[static_cast<std::size_t>(from)];
        run.Matches.push_back({unitFrom, units[static_cast<std::size_t>(to)] - unitFrom});
    }
    run.Milliseconds = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    return run;
}

}  // namespace matchwright::app

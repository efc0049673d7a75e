// The table behind the Quick reference pane: every construct the engine's
// tokenizer accepts, one entry each, with what it means, an example pattern
// that uses it and the names people look for it by. Plain data; the pane
// filters and shows it, and a test compiles every example with the engine,
// so an entry cannot promise a construct the engine refuses.
//
// The words (kind, meaning, names) are English source texts of the
// translation context "QuickRef" (QT_TRANSLATE_NOOP), put into the
// interface's language where they are shown; the pattern syntax is never
// translated.
#pragma once

#include <span>
#include <string_view>

namespace matchwright::app {

struct TQuickRefEntry {
    const char* Category;           // "Escapes", "Groups", ...
    std::u16string_view Construct;  // as the list shows it
    const char* Meaning;
    std::u16string_view Example;  // a whole pattern that compiles
    // What a double-click puts into the pattern; empty: the construct itself.
    std::u16string_view Insert;
    // The first slot of the inserted text, where the caret goes and what it
    // selects for typing over: (?<=|) is {4, 0}, (?<name>) selects the name
    // with {3, 4}. A Start of -1: after the inserted text.
    struct TSlot {
        int Start = -1;
        int Length = 0;
    } Slot;
    // Common names and synonyms, separated by commas, by which the filter
    // finds the entry ("look-behind, lookbehind, behind, ...").
    const char* Names;

    std::u16string_view InsertText() const { return Insert.empty() ? Construct : Insert; }
    // Where the caret goes in InsertText(), from its start.
    int CaretOffset() const {
        return Slot.Start < 0 ? static_cast<int>(InsertText().size()) : Slot.Start;
    }
};

// In the order the pane lists them, grouped by category.
std::span<const TQuickRefEntry> QuickRefEntries();

}  // namespace matchwright::app

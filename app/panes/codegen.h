// Ready-to-paste C++ for the trainer's pattern, options and replacement
// template, written against this project's facade (TRegEx, TMatch). Plain
// functions of their inputs with no widget behind them: the Code pane shows
// what GenerateCode answers, and the codegen test compiles it against the
// facade and compares what it finds with the engine.
//
// The facade has options for case, lines, explicit capture, single line and
// pattern space only; width and kana folding are switched on by a leading
// (?w) / (?k) in the generated pattern, which the engine reads as inline
// options for the whole pattern.
#pragma once

#include <string>
#include <string_view>

#include "velregexpbase.h"

namespace matchwright::app {

// AText as a C++ expression of type std::u16string (or const char16_t[]
// convertible to it) that holds exactly these code units: a u"..." literal in
// printable ASCII, with \\ \" \n \r \t, \? after a ? (no trigraph), \xHH for other control
// characters, \uXXXX and \UXXXXXXXX for the rest and \xHHHH for lone surrogates (which \u may not
// name). A literal is split where a hex escape would swallow the next character; a text with U+0000
// becomes std::u16string(u"...", n), which keeps its length.
std::string CppU16Literal(std::u16string_view AText);

struct TCodeRequest {
    std::u16string Pattern;
    engine::TREOptions Options;
    // The replacement template; without it no replace function is written.
    std::u16string Template;
    bool HasTemplate = false;
};

struct TGeneratedCode {
    std::string Includes;  // the #include lines
    std::string Body;      // declarations that need the includes; no namespace of their own
    std::string Text() const { return Includes + "\n" + Body; }
};

// The pattern as TRegEx MakeRegEx(), every match as FindAll(text) and, with
// a template, ReplaceAll(text); all inline, so the text can go into a header.
TGeneratedCode GenerateCode(const TCodeRequest& ARequest);

// The same pattern for the other engines (codegen_peers.cpp), as comments
// and code to append to GenerateCode's: a QRegularExpression with its
// options, ICU's and std::wregex's calls, each with a note for what the
// pattern or an option cannot mean there.
std::string GeneratePeerCode(const std::u16string& APattern, engine::TREOptions AOptions);

}  // namespace matchwright::app

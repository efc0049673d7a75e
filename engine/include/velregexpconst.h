// The engine's message catalogue: every text an engine error can carry.
//
// Each catalogue entry is a resource string with its number, its identifier
// (the name the code refers to it by) and its Japanese text, kept byte for
// byte. The plain internal texts below the catalogue guard invariants that a
// correctly built engine never breaks.
#pragma once

#include <span>
#include <string>

namespace matchwright::engine {

// One localisable string resource.
struct TResString {
    int Id;
    const char16_t* Text;
};

// One entry a line, as the catalogue lists them.
// clang-format off
inline constexpr TResString sUnmatchedBrace{65200, u"%s { がマッチしません"};
inline constexpr TResString sGroupNumberOutOfRange{65201, u"グループ番号<%d>は範囲を越えています"};
inline constexpr TResString sGroupNameNotFound{65202, u"グループ名<%s>は存在しません"};
inline constexpr TResString sGroupNotReferable{65216, u"グループ番号<%d>はこの位置からは参照できません"};
inline constexpr TResString sInvalidGroupNameFormat{65217, u"グループ名<%s>の書式が間違っています"};
inline constexpr TResString sInvalidGroupNameChar{65218, u"グループ名の中に不正な文字があります"};
inline constexpr TResString sNeverEndingRecursion{65219, u"%s終了しないかもしない再帰があります"};
inline constexpr TResString sVariableLengthLookBehind{65220, u"%s戻り読み内で可変長文字列は使えません"};
inline constexpr TResString sInvalidCondition{65221, u"%s条件式が不正です"};
inline constexpr TResString sTooManyConditionBranches{65222, u"条件構文の分岐が多すぎます"};
inline constexpr TResString sUnterminatedExpression{65223, u"%s正規表現が終了していません"};
inline constexpr TResString sInvalidEscape{65224, u"%sエスケープ文字の書式が間違っています"};
inline constexpr TResString sPosixClassOutsideClass{65225, u"%sPOSIX文字クラスが使えるのは文字クラスの中だけです"};
inline constexpr TResString sCalloutNumberRange{65226, u"%sコールアウト番号は 0 から 255 までです"};
inline constexpr TResString sNothingToRepeat{65227, u"%s繰り返す対象がありません"};
inline constexpr TResString sUnrecognizedCondition{65228, u"%s条件式が認識できません"};
inline constexpr TResString sUnterminatedVerb{65229, u"%sバックトラック制御記号が正しく終了していません"};
inline constexpr TResString sUseGroupName{65230, u"%sグループ番号では参照できません。グループ名を使ってください"};
inline constexpr TResString sExecNotCalled{65231, u"Execメソッドが実行されていません"};
inline constexpr TResString sRepeatCountTooLarge{65232, u"%s繰り返しの数が大きすぎます"};
inline constexpr TResString sMinGreaterThanMax{65233, u"%s最大値より最小値のほうが大きいです"};
inline constexpr TResString sNotPosixClass{65234, u"[:%s:] はPOSIXクラスではありません"};
inline constexpr TResString sInvalidClassRange{65235, u"文字クラスの範囲指定が違います [%s]"};
inline constexpr TResString sMissingGroupName{65236, u"%sグループ名がありません"};
inline constexpr TResString sMissingGroupNumber{65237, u"%sグループ番号がありません"};
inline constexpr TResString sUnterminatedGroupName{65238, u"%sグループが終了していません"};
inline constexpr TResString sUnmatchedParen{65239, u"%s ( がマッチしません"};
inline constexpr TResString sUnterminatedOption{65240, u"%sオプションの指定が終了していません"};
inline constexpr TResString sNotProperty{65241, u"{%s} はプロパティではありません"};
inline constexpr TResString sInvalidProperty{65242, u"%sプロパティが不正です"};
inline constexpr TResString sMissingRightBracket{65243, u"%s ] がありません"};
inline constexpr TResString sZeroLengthRepeat{65244, u"%s長さゼロの繰り返しはできません"};
inline constexpr TResString sExpressionNotTerminated{65245, u"%s正規表現が正しく終了していません"};
inline constexpr TResString sInvalidCharClass{65246, u"%s不正な文字クラスです"};
inline constexpr TResString sDuplicateNameCall{65247, u"多重定義されたグループ名<%s>の部分式は呼び出せません"};
inline constexpr TResString sUnrecognizedExpression{65257, u"%s認識できない正規表現です"};
inline constexpr TResString sNumberExpected{65258, u"%s数値が必要です"};
inline constexpr TResString sHexExpected{65259, u"%s16進数が必要です"};
inline constexpr TResString sCodePointOutOfRange{65260, u"%sコードポイントの範囲を超えています"};
inline constexpr TResString sRepeatInLookAhead{65261, u"先読みでの繰り返しは指定できません"};
inline constexpr TResString sUnmatchedBracket{65262, u"%s [ がマッチしません"};
inline constexpr TResString sMissingRightBrace{65263, u"%s } がありません"};
// Added for the engine's limits: refuses brackets nested deeper than the
// parser's limit instead of exhausting the stack.
inline constexpr TResString sNestingTooDeep{65264, u"%s括弧の入れ子が深すぎます"};
// Likewise for the limits of a run: a run that recursed too deep, and a
// search that backtracked more than its budget allows.
inline constexpr TResString sMatchTooDeep{65265, u"照合の入れ子が深すぎます"};
inline constexpr TResString sMatchLimitExceeded{65266, u"バックトラックの回数が上限を超えました"};
// A search stopped by its caller through the engine object's cancel flag.
inline constexpr TResString sSearchCancelled{65267, u"検索が中断されました"};
// A call that enters a group already running at the same position, with
// nothing consumed since: it would recurse without end.
inline constexpr TResString sRecursionLoop{65268, u"同じ位置で再帰が繰り返されています"};
// A (* that names no backtracking control verb, and a verb whose name after
// the colon is empty.
inline constexpr TResString sUnknownVerb{65269, u"%s不明なバックトラック制御記号です"};
inline constexpr TResString sMissingVerbName{65270, u"%sバックトラック制御記号の名前がありません"};
// clang-format on

// Every catalogue entry in number order.
std::span<const TResString> MessageCatalogue();

// The text of resource AId, empty when there is none with that number.
std::u16string LoadResString(int AId);

// Internal texts outside the catalogue.
inline constexpr const char16_t* sBugStateListNotInitialized = u"bug: StateList not initialized.";
inline constexpr const char16_t* sBugMatchDataNotInitialized = u"bug: MatchData not initialized.";
inline constexpr const char16_t* sBugNoPreMatchMode = u"bug?: no PreMatchMode";
inline constexpr const char16_t* sBugNewCharClassCode = u"[bug?] Error at NewCharClassCode";
inline constexpr const char16_t* sBugNotDefineGroupIndex = u"BUG?: Not Define Group Index";
inline constexpr const char16_t* sAssertionFailed = u"アサートの失敗";
inline constexpr const char16_t* sResultHexExpected = u"16進数が必要";
inline constexpr const char16_t* sResultBraceExpected = u"} が必要";

}  // namespace matchwright::engine

// The Unicode 6.2.0 property database: general category, script, block and
// simple case mapping of every code point U+0000..U+10FFFF, and the table of
// property names that \p{...} accepts.
//
// Category and script come from one shared record per code point, reached in
// two array reads (stage 1 by Ch >> 7, stage 2 by the low seven bits); only the
// block test searches. The tables live in unicodetables.cpp, which
// gen_tables.py writes from the database files; nothing here reads files.
// Everything is constant (the name list is built once, on first use), so it
// is safe to read from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace matchwright::unicode {

// Every property \p{...} can name. The ordinal is part of the interface: a
// category property is upCc + category index, a script property upunKnown +
// script index, a block property upInBasicLatin + block index.
// clang-format off
enum class TUnicodeProperty : std::uint16_t {
    // Major general categories (0..6).
    upC, upL, upM, upN, upP, upS, upZ,
    // General categories (7..37); upLC is the union of Ll, Lt and Lu and is never the
    // category of a code point.
    upCc, upCf, upCn, upCo, upCs, upLC, upLl, upLm, upLo, upLt, upLu, upMc, upMe, upMn, upNd, upNl,
    upNo, upPc, upPd, upPe, upPf, upPi, upPo, upPs, upSc, upSk, upSm, upSo, upZl, upZp, upZs,
    // Unknown script (38), then the scripts (39..141) in ISO 15924 code order with
    // Inherited and Common last.
    upunKnown, upArabic, upImperialAramaic, upArmenian, upAvestan, upBalinese, upBamum, upBatak,
    upBengali, upBopomofo, upBrahmi, upBraille, upBuginese, upBuhid, upChakma,
    upCanadianAboriginal, upCarian, upCham, upCherokee, upCoptic, upCypriot, upCyrillic,
    upDevanagari, upDeseret, upEgyptianHieroglyphs, upEthiopic, upGeorgian, upGlagolitic, upGothic,
    upGreek, upGujarati, upGurmukhi, upHangul, upHan, upHanunoo, upHebrew, upHiragana,
    upKatakanaOrHiragana, upOldItalic, upJavanese, upKayahLi, upKatakana, upKharoshthi, upKhmer,
    upKannada, upKaithi, upTaiTham, upLao, upLatin, upLepcha, upLimbu, upLinearB, upLisu, upLycian,
    upLydian, upMandaic, upMeroiticCursive, upMeroiticHieroglyphs, upMalayalam, upMongolian,
    upMeeteiMayek, upMyanmar, upNko, upOgham, upOlChiki, upOldTurkic, upOriya, upOsmanya,
    upPhagsPa, upInscriptionalPahlavi, upPhoenician, upMiao, upInscriptionalParthian, upRejang,
    upRunic, upSamaritan, upOldSouthArabian, upSaurashtra, upShavian, upSharada, upSinhala,
    upSoraSompeng, upSundanese, upSylotiNagri, upSyriac, upTagbanwa, upTakri, upTaiLe, upNewTaiLue,
    upTamil, upTaiViet, upTelugu, upTifinagh, upTagalog, upThaana, upThai, upTibetan, upUgaritic,
    upVai, upOldPersian, upCuneiform, upYi, upInherited, upCommon,
    // Blocks (142..361) in ascending order of their code ranges.
    upInBasicLatin, upInLatin1Supplement, upInLatinExtendedA, upInLatinExtendedB,
    upInIPAExtensions, upInSpacingModifierLetters, upInCombiningDiacriticalMarks,
    upInGreekandCoptic, upInCyrillic, upInCyrillicSupplement, upInArmenian, upInHebrew, upInArabic,
    upInSyriac, upInArabicSupplement, upInThaana, upInNKo, upInSamaritan, upInMandaic,
    upInArabicExtendedA, upInDevanagari, upInBengali, upInGurmukhi, upInGujarati, upInOriya,
    upInTamil, upInTelugu, upInKannada, upInMalayalam, upInSinhala, upInThai, upInLao, upInTibetan,
    upInMyanmar, upInGeorgian, upInHangulJamo, upInEthiopic, upInEthiopicSupplement, upInCherokee,
    upInUnifiedCanadianAboriginalSyllabics, upInOgham, upInRunic, upInTagalog, upInHanunoo,
    upInBuhid, upInTagbanwa, upInKhmer, upInMongolian,
    upInUnifiedCanadianAboriginalSyllabicsExtended, upInLimbu, upInTaiLe, upInNewTaiLue,
    upInKhmerSymbols, upInBuginese, upInTaiTham, upInBalinese, upInSundanese, upInBatak,
    upInLepcha, upInOlChiki, upInSundaneseSupplement, upInVedicExtensions, upInPhoneticExtensions,
    upInPhoneticExtensionsSupplement, upInCombiningDiacriticalMarksSupplement,
    upInLatinExtendedAdditional, upInGreekExtended, upInGeneralPunctuation,
    upInSuperscriptsandSubscripts, upInCurrencySymbols, upInCombiningDiacriticalMarksforSymbols,
    upInLetterlikeSymbols, upInNumberForms, upInArrows, upInMathematicalOperators,
    upInMiscellaneousTechnical, upInControlPictures, upInOpticalCharacterRecognition,
    upInEnclosedAlphanumerics, upInBoxDrawing, upInBlockElements, upInGeometricShapes,
    upInMiscellaneousSymbols, upInDingbats, upInMiscellaneousMathematicalSymbolsA,
    upInSupplementalArrowsA, upInBraillePatterns, upInSupplementalArrowsB,
    upInMiscellaneousMathematicalSymbolsB, upInSupplementalMathematicalOperators,
    upInMiscellaneousSymbolsandArrows, upInGlagolitic, upInLatinExtendedC, upInCoptic,
    upInGeorgianSupplement, upInTifinagh, upInEthiopicExtended, upInCyrillicExtendedA,
    upInSupplementalPunctuation, upInCJKRadicalsSupplement, upInKangxiRadicals,
    upInIdeographicDescriptionCharacters, upInCJKSymbolsandPunctuation, upInHiragana, upInKatakana,
    upInBopomofo, upInHangulCompatibilityJamo, upInKanbun, upInBopomofoExtended, upInCJKStrokes,
    upInKatakanaPhoneticExtensions, upInEnclosedCJKLettersandMonths, upInCJKCompatibility,
    upInCJKUnifiedIdeographsExtensionA, upInYijingHexagramSymbols, upInCJKUnifiedIdeographs,
    upInYiSyllables, upInYiRadicals, upInLisu, upInVai, upInCyrillicExtendedB, upInBamum,
    upInModifierToneLetters, upInLatinExtendedD, upInSylotiNagri, upInCommonIndicNumberForms,
    upInPhagspa, upInSaurashtra, upInDevanagariExtended, upInKayahLi, upInRejang,
    upInHangulJamoExtendedA, upInJavanese, upInCham, upInMyanmarExtendedA, upInTaiViet,
    upInMeeteiMayekExtensions, upInEthiopicExtendedA, upInMeeteiMayek, upInHangulSyllables,
    upInHangulJamoExtendedB, upInHighSurrogates, upInHighPrivateUseSurrogates, upInLowSurrogates,
    upInPrivateUseArea, upInCJKCompatibilityIdeographs, upInAlphabeticPresentationForms,
    upInArabicPresentationFormsA, upInVariationSelectors, upInVerticalForms,
    upInCombiningHalfMarks, upInCJKCompatibilityForms, upInSmallFormVariants,
    upInArabicPresentationFormsB, upInHalfwidthandFullwidthForms, upInSpecials,
    upInLinearBSyllabary, upInLinearBIdeograms, upInAegeanNumbers, upInAncientGreekNumbers,
    upInAncientSymbols, upInPhaistosDisc, upInLycian, upInCarian, upInOldItalic, upInGothic,
    upInUgaritic, upInOldPersian, upInDeseret, upInShavian, upInOsmanya, upInCypriotSyllabary,
    upInImperialAramaic, upInPhoenician, upInLydian, upInMeroiticHieroglyphs, upInMeroiticCursive,
    upInKharoshthi, upInOldSouthArabian, upInAvestan, upInInscriptionalParthian,
    upInInscriptionalPahlavi, upInOldTurkic, upInRumiNumeralSymbols, upInBrahmi, upInKaithi,
    upInSoraSompeng, upInChakma, upInSharada, upInTakri, upInCuneiform,
    upInCuneiformNumbersandPunctuation, upInEgyptianHieroglyphs, upInBamumSupplement, upInMiao,
    upInKanaSupplement, upInByzantineMusicalSymbols, upInMusicalSymbols,
    upInAncientGreekMusicalNotation, upInTaiXuanJingSymbols, upInCountingRodNumerals,
    upInMathematicalAlphanumericSymbols, upInArabicMathematicalAlphabeticSymbols, upInMahjongTiles,
    upInDominoTiles, upInPlayingCards, upInEnclosedAlphanumericSupplement,
    upInEnclosedIdeographicSupplement, upInMiscellaneousSymbolsAndPictographs, upInEmoticons,
    upInTransportAndMapSymbols, upInAlchemicalSymbols, upInCJKUnifiedIdeographsExtensionB,
    upInCJKUnifiedIdeographsExtensionC, upInCJKUnifiedIdeographsExtensionD,
    upInCJKCompatibilityIdeographsSupplement, upInTags, upInVariationSelectorsSupplement,
    upInSupplementaryPrivateUseAreaA, upInSupplementaryPrivateUseAreaB,
};
// clang-format on
using enum TUnicodeProperty;

inline constexpr int UnicodePropertyCount = 362;
inline constexpr int UnicodeBlockCount = 220;

// The per-code-point data. Script is the script index (0 unknown, 102
// Inherited, 103 Common); Category the category index (never 5, upLC). Delta
// is Ch minus its simple uppercase mapping for Ll, Ch minus its simple
// lowercase mapping for Lu, and 0 for every other category. Fold[0] indexes
// the table of simple case-folding deltas (0: Ch is its own fold); Fold[1] is
// always 0.
struct TUnicodeRecord {
    std::uint8_t Script;
    std::uint8_t Category;
    std::uint8_t Fold[2];
    std::int32_t Delta;
};
static_assert(sizeof(TUnicodeRecord) == 8);

// The record of Ch; above U+10FFFF the record of an unassigned code point
// (unknown script, Cn).
const TUnicodeRecord& GetUnicodeRecord(char32_t Ch);

// upCc + the category index of Ch.
TUnicodeProperty GetCategoryProperty(char32_t Ch);
// upunKnown + the script index of Ch.
TUnicodeProperty GetScriptProperty(char32_t Ch);
// The major category (upC..upZ) of a category property (upCc..upZs, upLC
// giving upL). A major category answers itself; a script or block property
// has no major category and answers itself too.
TUnicodeProperty MajorCategory(TUnicodeProperty ACategory);

// Simple case mappings: only Ll changes under ToUpperCodePoint and only Lu
// under ToLowerCodePoint; titlecase letters, letter-like numbers and symbols
// stay as they are.
char32_t ToUpperCodePoint(char32_t Ch);
char32_t ToLowerCodePoint(char32_t Ch);

// Simple case folding (CaseFolding.txt, statuses C and S): two characters
// are equal ignoring case exactly when their folds are equal. This is the one
// rule every caseless comparison of the engine uses.
char32_t SimpleCaseFold(char32_t Ch);
// Every member of the case-fold set of Ch (Ch included; K, k and the Kelvin
// sign; S, s and long s; ...), its fold first. At most four members.
struct TCaseFoldSet {
    char32_t Members[4];
    int Count;
};
TCaseFoldSet CaseFoldSet(char32_t Ch);

// The block property of Ch; a code point outside every block (unallocated
// ranges, and anything above U+10FFFF) counts as upInBasicLatin.
TUnicodeProperty FindBlockProperty(char32_t Ch);

// Whether Ch has AProperty: its block, its script, its category, its major
// category, or for upLC one of Ll, Lt, Lu.
bool IsUnicodeProperty(char32_t Ch, TUnicodeProperty AProperty);

// The binary properties of BinaryProperties.txt (but the contributory Other_*
// and the deprecated Expands_On_*) and each script's Script_Extensions set
// are properties too, with the ordinals after the last member:
// IsUnicodeProperty answers them from range tables. They have no member
// names; these find them.
// AName is a binary property's name or short alias, compared without regard
// to case, blanks, hyphens and underscores (White_Space, wspace, Alpha).
bool FindBinaryProperty(std::u16string_view AName, TUnicodeProperty& AProperty);
// The Script_Extensions set of script AScript (upunKnown..the last script):
// the code points whose extensions list AScript, and those of AScript that
// list none.
TUnicodeProperty ScriptExtensionsProperty(TUnicodeProperty AScript);

// Looks AName up among the 363 property names (each member's name without
// "up", and "L&" for upLC), ignoring the case of ASCII letters. False when
// no name matches; AProperty is then left alone.
bool FindUnicodeProperty(std::u16string_view AName, TUnicodeProperty& AProperty);

// The 363 names with their properties, sorted by their upper-case form.
// Built on first use and kept for the life of the process.
const std::vector<std::pair<std::u16string, TUnicodeProperty>>& UnicodePropertyNames();

}  // namespace matchwright::unicode

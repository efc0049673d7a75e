<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CompareCause</name>
    <message>
        <source>Unicode \w, \b, \d, \s</source>
        <translation>Unicode の \w、\b、\d、\s</translation>
    </message>
    <message>
        <source>Here \w, \b, \d and \s take Unicode letters, digits and spaces; there they are ASCII only (QRegularExpression unless UseUnicodePropertiesOption is set).</source>
        <translation>ここでは \w、\b、\d、\s が Unicode の文字・数字・空白を含みますが、あちらでは ASCII のみです（QRegularExpression では UseUnicodePropertiesOption を指定しない限り）。</translation>
    </message>
    <message>
        <source>Case folding of ſ, K, σ/ς</source>
        <translation>ſ、K、σ/ς の大文字小文字の同一視</translation>
    </message>
    <message>
        <source>Ignoring case, long s, the Kelvin sign and the sigmas fold with s, k and σ here by simple case folding; other engines fold them their own way.</source>
        <translation>大文字小文字を区別しないとき、ここでは単純ケースフォールディングにより長い s、ケルビン記号、シグマが s、k、σ と同一視されます。ほかのエンジンは独自の方法で同一視します。</translation>
    </message>
    <message>
        <source>Case folding outside ASCII</source>
        <translation>ASCII 以外の大文字小文字の同一視</translation>
    </message>
    <message>
        <source>std::regex ignores case through the C locale: only A-Z and a-z fold.</source>
        <translation>std::regex は C ロケールで大文字小文字を同一視するため、A-Z と a-z だけが対象です。</translation>
    </message>
    <message>
        <source>The dot and surrogate pairs</source>
        <translation>ドットとサロゲートペア</translation>
    </message>
    <message>
        <source>Here the dot and negated classes take one UTF-16 unit, half of a character outside the BMP; there they take the whole character.</source>
        <translation>ここではドットと否定クラスが UTF-16 の 1 単位（BMP 外の文字の半分）に一致しますが、あちらでは文字全体に一致します。</translation>
    </message>
    <message>
        <source>$ before a final line break</source>
        <translation>末尾の改行の前の $</translation>
    </message>
    <message>
        <source>Here $ holds before a final line break of any kind; PCRE2 only before a final LF, std::regex only at the very end.</source>
        <translation>ここでは $ が末尾のあらゆる種類の改行の前で成り立ちます。PCRE2 は末尾の LF の前だけ、std::regex はテキストの最後だけです。</translation>
    </message>
    <message>
        <source>Which characters break a line</source>
        <translation>どの文字が改行か</translation>
    </message>
    <message>
        <source>Here CR, VT, FF, NEL, LS and PS break lines as LF does (for the dot, ^, $ and \Z); other engines know fewer or treat CR LF as one.</source>
        <translation>ここでは CR、VT、FF、NEL、LS、PS も LF と同じく改行です（ドット、^、$、\Z について）。ほかのエンジンは対象が少ないか、CR LF をひとつとして扱います。</translation>
    </message>
    <message>
        <source>\K or a verb not supported there</source>
        <translation>あちらでは使えない \K または制御動詞</translation>
    </message>
    <message>
        <source>\K and verbs such as (*SKIP) exist here and in PCRE2, not in ICU or std::regex.</source>
        <translation>\K や (*SKIP) などの制御動詞はここと PCRE2 にはありますが、ICU と std::regex にはありません。</translation>
    </message>
    <message>
        <source>Possessive or atomic syntax not supported there</source>
        <translation>あちらでは使えない強欲な量指定子やアトミックグループ</translation>
    </message>
    <message>
        <source>ECMAScript has neither possessive quantifiers (a*+) nor atomic groups (?&gt;...).</source>
        <translation>ECMAScript には強欲な量指定子 (a*+) もアトミックグループ (?&gt;...) もありません。</translation>
    </message>
    <message>
        <source>Syntax ECMAScript lacks</source>
        <translation>ECMAScript にない構文</translation>
    </message>
    <message>
        <source>std::regex&apos;s ECMAScript has no look-behind, named groups, inline options, \A, \z, \Z or \p{...}.</source>
        <translation>std::regex の ECMAScript には後読み、名前付きグループ、インラインオプション、\A、\z、\Z、\p{...} がありません。</translation>
    </message>
    <message>
        <source># under IgnorePatternSpace</source>
        <translation>IgnorePatternSpace での #</translation>
    </message>
    <message>
        <source>Under IgnorePatternSpace # is an ordinary character here; PCRE2 and ICU start a comment with it (write \# there).</source>
        <translation>IgnorePatternSpace のとき、ここでは # は普通の文字ですが、PCRE2 と ICU ではコメントの始まりです（あちらでは \# と書きます）。</translation>
    </message>
    <message>
        <source>Spaces in a class under IgnorePatternSpace</source>
        <translation>IgnorePatternSpace での文字クラス内の空白</translation>
    </message>
    <message>
        <source>Under IgnorePatternSpace spaces are ignored inside classes too here; PCRE2 and ICU keep them there.</source>
        <translation>IgnorePatternSpace のとき、ここでは文字クラスの中の空白も無視されますが、PCRE2 と ICU では残ります。</translation>
    </message>
    <message>
        <source>An option that engine lacks</source>
        <translation>そのエンジンにないオプション</translation>
    </message>
    <message>
        <source>An option set here has no flag there, so that engine ran without it.</source>
        <translation>ここで指定したオプションに当たるフラグがあちらにないため、そのエンジンはオプションなしで実行しました。</translation>
    </message>
    <message>
        <source>The step after an empty match</source>
        <translation>空の一致の後の進み方</translation>
    </message>
    <message>
        <source>After an empty match this engine moves one unit on; PCRE2 and std::regex first try a non-empty match at the same place.</source>
        <translation>空の一致の後、このエンジンは 1 単位先へ進みます。PCRE2 と std::regex はまず同じ位置で空でない一致を試します。</translation>
    </message>
    <message>
        <source>PCRE2&apos;s match limit</source>
        <translation>PCRE2 の照合の上限</translation>
    </message>
    <message>
        <source>QRegularExpression keeps PCRE2&apos;s match and JIT-stack limits and reports a search stopped there as no match: on a long text or with much backtracking PCRE2 may have stopped early.</source>
        <translation>QRegularExpression は PCRE2 の照合の上限と JIT スタックの上限をそのまま使い、そこで止まった検索を「一致なし」として返します。長いテキストやバックトラックの多いパターンでは、PCRE2 が途中で止まった可能性があります。</translation>
    </message>
</context>
<context>
    <name>EngineMessage</name>
    <message>
        <source>Unmatched {</source>
        <translation>{ が閉じていません</translation>
    </message>
    <message>
        <source>Group number &lt;%1&gt; is out of range</source>
        <translation>グループ番号&lt;%1&gt;は範囲を越えています</translation>
    </message>
    <message>
        <source>There is no group named &lt;%1&gt;</source>
        <translation>グループ名&lt;%1&gt;は存在しません</translation>
    </message>
    <message>
        <source>Group number &lt;%1&gt; cannot be referred to from here</source>
        <translation>グループ番号&lt;%1&gt;はこの位置からは参照できません</translation>
    </message>
    <message>
        <source>The group name &lt;%1&gt; is malformed</source>
        <translation>グループ名&lt;%1&gt;の書式が間違っています</translation>
    </message>
    <message>
        <source>The group name contains an invalid character</source>
        <translation>グループ名の中に不正な文字があります</translation>
    </message>
    <message>
        <source>This recursion may never end</source>
        <translation>終了しないかもしれない再帰があります</translation>
    </message>
    <message>
        <source>A look-behind cannot hold text of varying length</source>
        <translation>戻り読み内で可変長文字列は使えません</translation>
    </message>
    <message>
        <source>Invalid condition</source>
        <translation>条件式が不正です</translation>
    </message>
    <message>
        <source>A conditional has too many branches</source>
        <translation>条件構文の分岐が多すぎます</translation>
    </message>
    <message>
        <source>The expression is not terminated</source>
        <translation>正規表現が終了していません</translation>
    </message>
    <message>
        <source>Malformed escape</source>
        <translation>エスケープ文字の書式が間違っています</translation>
    </message>
    <message>
        <source>A POSIX class can only be used inside a character class</source>
        <translation>POSIX文字クラスが使えるのは文字クラスの中だけです</translation>
    </message>
    <message>
        <source>Callout numbers run from 0 to 255</source>
        <translation>コールアウト番号は 0 から 255 までです</translation>
    </message>
    <message>
        <source>Nothing to repeat</source>
        <translation>繰り返す対象がありません</translation>
    </message>
    <message>
        <source>Unrecognised condition</source>
        <translation>条件式が認識できません</translation>
    </message>
    <message>
        <source>A backtracking control verb is not terminated properly</source>
        <translation>バックトラック制御記号が正しく終了していません</translation>
    </message>
    <message>
        <source>This group cannot be referred to by number; use its name</source>
        <translation>グループ番号では参照できません。グループ名を使ってください</translation>
    </message>
    <message>
        <source>Exec has not been called</source>
        <translation>Execメソッドが実行されていません</translation>
    </message>
    <message>
        <source>Repeat count too large</source>
        <translation>繰り返しの数が大きすぎます</translation>
    </message>
    <message>
        <source>The minimum is greater than the maximum</source>
        <translation>最大値より最小値のほうが大きいです</translation>
    </message>
    <message>
        <source>[:%1:] is not a POSIX class</source>
        <translation>[:%1:] はPOSIXクラスではありません</translation>
    </message>
    <message>
        <source>Invalid range in a character class [%1]</source>
        <translation>文字クラスの範囲指定が違います [%1]</translation>
    </message>
    <message>
        <source>Missing group name</source>
        <translation>グループ名がありません</translation>
    </message>
    <message>
        <source>Missing group number</source>
        <translation>グループ番号がありません</translation>
    </message>
    <message>
        <source>The group is not terminated</source>
        <translation>グループが終了していません</translation>
    </message>
    <message>
        <source>Unmatched (</source>
        <translation>( がマッチしません</translation>
    </message>
    <message>
        <source>The option setting is not terminated</source>
        <translation>オプションの指定が終了していません</translation>
    </message>
    <message>
        <source>{%1} is not a property</source>
        <translation>{%1} はプロパティではありません</translation>
    </message>
    <message>
        <source>Invalid property</source>
        <translation>プロパティが不正です</translation>
    </message>
    <message>
        <source>Missing ]</source>
        <translation>] がありません</translation>
    </message>
    <message>
        <source>Something of zero length cannot be repeated</source>
        <translation>長さゼロの繰り返しはできません</translation>
    </message>
    <message>
        <source>The expression does not end properly</source>
        <translation>正規表現が正しく終了していません</translation>
    </message>
    <message>
        <source>Invalid character class</source>
        <translation>不正な文字クラスです</translation>
    </message>
    <message>
        <source>The group name &lt;%1&gt; is defined more than once; its subexpression cannot be called</source>
        <translation>多重定義されたグループ名&lt;%1&gt;の部分式は呼び出せません</translation>
    </message>
    <message>
        <source>Unrecognised expression</source>
        <translation>認識できない正規表現です</translation>
    </message>
    <message>
        <source>Number expected</source>
        <translation>数値が必要です</translation>
    </message>
    <message>
        <source>Hexadecimal digit expected</source>
        <translation>16進数が必要です</translation>
    </message>
    <message>
        <source>Beyond the range of code points</source>
        <translation>コードポイントの範囲を超えています</translation>
    </message>
    <message>
        <source>A look-ahead cannot be repeated</source>
        <translation>先読みでの繰り返しは指定できません</translation>
    </message>
    <message>
        <source>Unmatched [</source>
        <translation>[ がマッチしません</translation>
    </message>
    <message>
        <source>Missing }</source>
        <translation>} がありません</translation>
    </message>
    <message>
        <source>Brackets nested too deep</source>
        <translation>括弧の入れ子が深すぎます</translation>
    </message>
    <message>
        <source>The match nested too deep</source>
        <translation>照合の入れ子が深すぎます</translation>
    </message>
    <message>
        <source>The search backtracked more often than its limit allows</source>
        <translation>バックトラックの回数が上限を超えました</translation>
    </message>
    <message>
        <source>The search was stopped</source>
        <translation>検索が中断されました</translation>
    </message>
    <message>
        <source>The recursion repeats at the same position</source>
        <translation>同じ位置で再帰が繰り返されています</translation>
    </message>
    <message>
        <source>%1 in “%2”</source>
        <translation>%1（「%2」）</translation>
    </message>
    <message>
        <source>Unknown backtracking control verb</source>
        <translation>不明なバックトラック制御記号です</translation>
    </message>
    <message>
        <source>The backtracking control verb has no name</source>
        <translation>バックトラック制御記号の名前がありません</translation>
    </message>
</context>
<context>
    <name>Explain</name>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>group %1</source>
        <translation>グループ %1</translation>
    </message>
    <message>
        <source>group %1 %2</source>
        <translation>グループ %1 %2</translation>
    </message>
    <message>
        <source>case-insensitive</source>
        <translation>大文字小文字を区別しない</translation>
    </message>
    <message>
        <source>case-sensitive</source>
        <translation>大文字小文字を区別する</translation>
    </message>
    <message>
        <source>multi-line (^ and $ at every line)</source>
        <translation>複数行（^ と $ が各行で一致）</translation>
    </message>
    <message>
        <source>^ and $ only at the text&apos;s ends</source>
        <translation>^ と $ はテキストの両端のみ</translation>
    </message>
    <message>
        <source>dot matches line breaks</source>
        <translation>ドットが改行にも一致</translation>
    </message>
    <message>
        <source>dot stops at line breaks</source>
        <translation>ドットは改行に一致しない</translation>
    </message>
    <message>
        <source>free spacing</source>
        <translation>空白を無視（拡張）</translation>
    </message>
    <message>
        <source>blanks count</source>
        <translation>空白も文字として扱う</translation>
    </message>
    <message>
        <source>only named groups capture</source>
        <translation>名前付きグループのみキャプチャ</translation>
    </message>
    <message>
        <source>plain groups capture</source>
        <translation>通常のグループもキャプチャ</translation>
    </message>
    <message>
        <source>ignoring character width</source>
        <translation>全角半角を区別しない</translation>
    </message>
    <message>
        <source>width counts</source>
        <translation>全角半角を区別する</translation>
    </message>
    <message>
        <source>ignoring hiragana/katakana</source>
        <translation>ひらがなカタカナを区別しない</translation>
    </message>
    <message>
        <source>kana counts</source>
        <translation>ひらがなカタカナを区別する</translation>
    </message>
    <message>
        <source>ASCII classes</source>
        <translation>ASCII の文字クラス</translation>
    </message>
    <message>
        <source>Unicode classes</source>
        <translation>Unicode の文字クラス</translation>
    </message>
    <message>
        <source>automatic callouts</source>
        <translation>自動コールアウト</translation>
    </message>
    <message>
        <source>no automatic callouts</source>
        <translation>自動コールアウトなし</translation>
    </message>
    <message>
        <source>a character that is not %1</source>
        <translation>%1以外の文字</translation>
    </message>
    <message>
        <source>characters that are not %1</source>
        <translation>%1以外の文字</translation>
    </message>
    <message>
        <source>a word character</source>
        <translation>単語文字</translation>
    </message>
    <message>
        <source>word characters</source>
        <translation>単語文字</translation>
    </message>
    <message>
        <source>a digit</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>digits</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>a whitespace character</source>
        <translation>空白文字</translation>
    </message>
    <message>
        <source>whitespace characters</source>
        <translation>空白文字</translation>
    </message>
    <message>
        <source>a horizontal space</source>
        <translation>水平方向の空白</translation>
    </message>
    <message>
        <source>horizontal spaces</source>
        <translation>水平方向の空白</translation>
    </message>
    <message>
        <source>a vertical space</source>
        <translation>垂直方向の空白</translation>
    </message>
    <message>
        <source>vertical spaces</source>
        <translation>垂直方向の空白</translation>
    </message>
    <message>
        <source>a line break</source>
        <translation>改行</translation>
    </message>
    <message>
        <source>line breaks</source>
        <translation>改行</translation>
    </message>
    <message>
        <source>a grapheme (a character with its combining marks)</source>
        <translation>書記素（結合文字を含む1文字）</translation>
    </message>
    <message>
        <source>graphemes</source>
        <translation>書記素</translation>
    </message>
    <message>
        <source>a character not in the POSIX class %1</source>
        <translation>POSIX クラス %1 に含まれない文字</translation>
    </message>
    <message>
        <source>characters not in %1</source>
        <translation>%1 に含まれない文字</translation>
    </message>
    <message>
        <source>a character in the POSIX class %1</source>
        <translation>POSIX クラス %1 の文字</translation>
    </message>
    <message>
        <source>characters in %1</source>
        <translation>%1 の文字</translation>
    </message>
    <message>
        <source>a character with the property %1</source>
        <translation>プロパティ %1 を持つ文字</translation>
    </message>
    <message>
        <source>characters with the property %1</source>
        <translation>プロパティ %1 を持つ文字</translation>
    </message>
    <message>
        <source>the character %1</source>
        <translation>文字 %1</translation>
    </message>
    <message>
        <source>the literal text %1</source>
        <translation>文字列 %1</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>any character</source>
        <translation>任意の文字</translation>
    </message>
    <message>
        <source>any character except line breaks</source>
        <translation>改行以外の任意の文字</translation>
    </message>
    <message>
        <source>characters of any kind</source>
        <translation>任意の文字</translation>
    </message>
    <message>
        <source>characters other than line breaks</source>
        <translation>改行以外の文字</translation>
    </message>
    <message>
        <source>a character not in %1</source>
        <translation>%1 に含まれない文字</translation>
    </message>
    <message>
        <source>a character in %1</source>
        <translation>%1 のいずれかの文字</translation>
    </message>
    <message>
        <source>back-reference to %1</source>
        <translation>%1 への後方参照</translation>
    </message>
    <message>
        <source>of the text %1 took</source>
        <translation>%1 が一致したテキスト</translation>
    </message>
    <message>
        <source>zero or more %1</source>
        <translation>%1を0個以上</translation>
    </message>
    <message>
        <source>zero or more times:</source>
        <translation>0回以上:</translation>
    </message>
    <message>
        <source>one or more %1</source>
        <translation>%1を1個以上</translation>
    </message>
    <message>
        <source>one or more times:</source>
        <translation>1回以上:</translation>
    </message>
    <message numerus="yes">
        <source>%n or more %1</source>
        <translation>
            <numerusform>%1を%n個以上</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n or more times:</source>
        <translation>
            <numerusform>%n回以上:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>exactly %n %1</source>
        <translation>
            <numerusform>%1をちょうど%n個</numerusform>
        </translation>
    </message>
    <message>
        <source>exactly 1 time of</source>
        <translation>ちょうど1回:</translation>
    </message>
    <message numerus="yes">
        <source>exactly %n times:</source>
        <translation>
            <numerusform>ちょうど%n回:</numerusform>
        </translation>
    </message>
    <message>
        <source>between %1 and %2 %3</source>
        <translation>%3を%1～%2個</translation>
    </message>
    <message>
        <source>between %1 and %2 times:</source>
        <translation>%1～%2回:</translation>
    </message>
    <message>
        <source>optional: %1</source>
        <translation>省略可能: %1</translation>
    </message>
    <message>
        <source>optional: what follows, once or not at all</source>
        <translation>省略可能: 以下を1回、またはなし</translation>
    </message>
    <message>
        <source>lazy: %1, as few as possible</source>
        <translation>非貪欲: %1、できるだけ少なく</translation>
    </message>
    <message>
        <source>possessive: %1, never gives back</source>
        <translation>独占的: %1、一度取ったら返さない</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>start of a line</source>
        <translation>行頭</translation>
    </message>
    <message>
        <source>start of the text</source>
        <translation>テキストの先頭</translation>
    </message>
    <message>
        <source>end of a line</source>
        <translation>行末</translation>
    </message>
    <message>
        <source>end of the text (or before a line break that ends it)</source>
        <translation>テキストの末尾（または末尾の改行の前）</translation>
    </message>
    <message>
        <source>end of the text (or before line breaks that end it)</source>
        <translation>テキストの末尾（または末尾の改行の前）</translation>
    </message>
    <message>
        <source>the very end of the text</source>
        <translation>テキストの最末尾</translation>
    </message>
    <message>
        <source>where the previous match ended</source>
        <translation>前回の一致が終わった位置</translation>
    </message>
    <message>
        <source>%1: on backtracking here, fail this start</source>
        <translation>%1: ここへバックトラックしたら、この開始位置を失敗にする</translation>
    </message>
    <message>
        <source>%1: on backtracking here, go on searching from here</source>
        <translation>%1: ここへバックトラックしたら、この位置から検索を続ける</translation>
    </message>
    <message>
        <source>%1: on backtracking here, go on searching from here (or from mark %2)</source>
        <translation>%1: ここへバックトラックしたら、この位置（またはマーク %2）から検索を続ける</translation>
    </message>
    <message>
        <source>mark: names this point</source>
        <translation>マーク: この位置に名前を付ける</translation>
    </message>
    <message>
        <source>mark %1: names this point</source>
        <translation>マーク %1: この位置に名前を付ける</translation>
    </message>
    <message>
        <source>%1: on backtracking here, try the next alternative</source>
        <translation>%1: ここへバックトラックしたら、次の選択肢を試す</translation>
    </message>
    <message>
        <source>%1: on backtracking here, fail the whole search</source>
        <translation>%1: ここへバックトラックしたら、検索全体を失敗にする</translation>
    </message>
    <message>
        <source>%1: end the match here successfully</source>
        <translation>%1: ここで一致を成功として終える</translation>
    </message>
    <message>
        <source>%1: never matches, forces backtracking</source>
        <translation>%1: 決して一致せず、バックトラックを強制する</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>空</translation>
    </message>
    <message numerus="yes">
        <source>either of %n alternatives</source>
        <translation>
            <numerusform>%n 個の選択肢のいずれか</numerusform>
        </translation>
    </message>
    <message>
        <source>either %1</source>
        <translation>%1 のいずれか</translation>
    </message>
    <message>
        <source> or </source>
        <translation>、</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>%1 or more</source>
        <translation>%1回以上</translation>
    </message>
    <message>
        <source>once</source>
        <translation>1回</translation>
    </message>
    <message numerus="yes">
        <source>exactly %n times</source>
        <translation>
            <numerusform>ちょうど%n回</numerusform>
        </translation>
    </message>
    <message>
        <source>optional</source>
        <translation>省略可能</translation>
    </message>
    <message>
        <source>%1 to %2 times</source>
        <translation>%1～%2回</translation>
    </message>
    <message>
        <source>%1, lazy</source>
        <translation>%1、非貪欲</translation>
    </message>
    <message>
        <source>%1, possessive</source>
        <translation>%1、独占的</translation>
    </message>
    <message>
        <source>nothing (an empty alternative)</source>
        <translation>空（空の選択肢）</translation>
    </message>
    <message>
        <source>in sequence:</source>
        <translation>順に:</translation>
    </message>
    <message>
        <source>not a word boundary</source>
        <translation>単語境界以外</translation>
    </message>
    <message>
        <source>word boundary</source>
        <translation>単語境界</translation>
    </message>
    <message>
        <source>capturing group %1</source>
        <translation>キャプチャグループ %1</translation>
    </message>
    <message>
        <source>capturing group %1 %2</source>
        <translation>キャプチャグループ %1 %2</translation>
    </message>
    <message>
        <source>group (not capturing)</source>
        <translation>グループ（キャプチャしない）</translation>
    </message>
    <message>
        <source>group (not capturing), %1</source>
        <translation>グループ（キャプチャしない）、%1</translation>
    </message>
    <message>
        <source>branch reset: each alternative numbers its groups alike</source>
        <translation>ブランチリセット: 各選択肢のグループ番号を同じ番号から振る</translation>
    </message>
    <message>
        <source>from here on: %1</source>
        <translation>ここから: %1</translation>
    </message>
    <message>
        <source>options unchanged</source>
        <translation>オプションの変更なし</translation>
    </message>
    <message>
        <source>atomic group (once matched, never gives back)</source>
        <translation>アトミックグループ（一度一致したら返さない）</translation>
    </message>
    <message>
        <source>look-ahead: not followed by</source>
        <translation>否定先読み: 後に続かない</translation>
    </message>
    <message>
        <source>look-ahead: followed by</source>
        <translation>先読み: 後に続く</translation>
    </message>
    <message>
        <source>look-ahead: not followed by %1</source>
        <translation>否定先読み: 後に %1 が続かない</translation>
    </message>
    <message>
        <source>look-ahead: followed by %1</source>
        <translation>先読み: 後に %1 が続く</translation>
    </message>
    <message>
        <source>look-behind: not preceded by</source>
        <translation>否定後読み: 直前にない</translation>
    </message>
    <message>
        <source>look-behind: preceded by</source>
        <translation>後読み: 直前にある</translation>
    </message>
    <message>
        <source>look-behind: not preceded by %1</source>
        <translation>否定後読み: 直前に %1 がない</translation>
    </message>
    <message>
        <source>look-behind: preceded by %1</source>
        <translation>後読み: 直前に %1 がある</translation>
    </message>
    <message>
        <source>%1: the match starts here; what follows:</source>
        <translation>%1: 一致はここから始まる。続くもの:</translation>
    </message>
    <message>
        <source>recursion: the whole pattern again</source>
        <translation>再帰: パターン全体をもう一度</translation>
    </message>
    <message>
        <source>call %1 as a subroutine</source>
        <translation>%1 をサブルーチンとして呼び出す</translation>
    </message>
    <message>
        <source>if the condition holds, the first branch, else the second</source>
        <translation>条件が成り立てば最初の分岐、そうでなければ2番目の分岐</translation>
    </message>
    <message>
        <source>if the condition holds, the branch; else nothing</source>
        <translation>条件が成り立てば分岐、そうでなければ空</translation>
    </message>
    <message>
        <source>condition: inside a recursion</source>
        <translation>条件: 再帰の中</translation>
    </message>
    <message>
        <source>condition: inside a call of %1</source>
        <translation>条件: %1 の呼び出しの中</translation>
    </message>
    <message>
        <source>condition: %1 has matched</source>
        <translation>条件: %1 が一致済み</translation>
    </message>
    <message>
        <source>definitions only: groups to call, never matched here</source>
        <translation>定義のみ: 呼び出し用のグループ。ここでは一致しない</translation>
    </message>
    <message>
        <source>callout %1</source>
        <translation>コールアウト %1</translation>
    </message>
    <message>
        <source>any but line break</source>
        <translation>改行以外</translation>
    </message>
    <message>
        <source>non-word char</source>
        <translation>単語文字以外</translation>
    </message>
    <message>
        <source>word char</source>
        <translation>単語文字</translation>
    </message>
    <message>
        <source>non-digit</source>
        <translation>数字以外</translation>
    </message>
    <message>
        <source>digit</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>non-space</source>
        <translation>空白以外</translation>
    </message>
    <message>
        <source>whitespace</source>
        <translation>空白</translation>
    </message>
    <message>
        <source>line break</source>
        <translation>改行</translation>
    </message>
    <message>
        <source>grapheme</source>
        <translation>書記素</translation>
    </message>
    <message>
        <source>line start</source>
        <translation>行頭</translation>
    </message>
    <message>
        <source>start</source>
        <translation>先頭</translation>
    </message>
    <message>
        <source>line end</source>
        <translation>行末</translation>
    </message>
    <message>
        <source>end</source>
        <translation>末尾</translation>
    </message>
    <message>
        <source>text start</source>
        <translation>テキスト先頭</translation>
    </message>
    <message>
        <source>end (%1)</source>
        <translation>末尾（%1）</translation>
    </message>
    <message>
        <source>text end</source>
        <translation>テキスト末尾</translation>
    </message>
    <message>
        <source>previous match end</source>
        <translation>前回の一致の終わり</translation>
    </message>
    <message>
        <source>no word boundary</source>
        <translation>単語境界以外</translation>
    </message>
    <message>
        <source>same as %1</source>
        <translation>%1 と同じ</translation>
    </message>
    <message>
        <source>group</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>branch reset</source>
        <translation>ブランチリセット</translation>
    </message>
    <message>
        <source>options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>atomic</source>
        <translation>アトミック</translation>
    </message>
    <message>
        <source>not followed by</source>
        <translation>後に続かない</translation>
    </message>
    <message>
        <source>followed by</source>
        <translation>後に続く</translation>
    </message>
    <message>
        <source>not preceded by</source>
        <translation>直前にない</translation>
    </message>
    <message>
        <source>preceded by</source>
        <translation>直前にある</translation>
    </message>
    <message>
        <source>match starts here (%1)</source>
        <translation>一致の開始位置（%1）</translation>
    </message>
    <message>
        <source>whole pattern again</source>
        <translation>パターン全体を再帰</translation>
    </message>
    <message>
        <source>call %1</source>
        <translation>%1 を呼び出す</translation>
    </message>
    <message>
        <source>if / then / else</source>
        <translation>if / then / else</translation>
    </message>
    <message>
        <source>in recursion?</source>
        <translation>再帰の中？</translation>
    </message>
    <message>
        <source>%1 matched?</source>
        <translation>%1 が一致？</translation>
    </message>
    <message>
        <source>definitions</source>
        <translation>定義</translation>
    </message>
</context>
<context>
    <name>QuickRef</name>
    <message>
        <source>Characters</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>bell, escape, form feed, line feed, carriage return, tab</source>
        <translation>ベル、エスケープ、改ページ、改行（LF）、復帰（CR）、タブ</translation>
    </message>
    <message>
        <source>escape sequence, control character, newline, line feed, LF, carriage return, CR, tab, tabulator, bell, form feed</source>
        <translation>エスケープシーケンス、制御文字、改行、改行文字、ラインフィード、復帰、キャリッジリターン、タブ、タブ文字、ベル、改ページ</translation>
    </message>
    <message>
        <source>character with two hex digits</source>
        <translation>16進数2桁で表す文字</translation>
    </message>
    <message>
        <source>hex escape, hexadecimal, character code</source>
        <translation>16進エスケープ、16進数、文字コード</translation>
    </message>
    <message>
        <source>code point with 1 to 6 hex digits, up to 10FFFF</source>
        <translation>16進数1～6桁のコードポイント（10FFFF まで）</translation>
    </message>
    <message>
        <source>code point, unicode escape, hex escape, hexadecimal, emoji</source>
        <translation>コードポイント、Unicode エスケープ、16進エスケープ、16進数、絵文字、符号位置</translation>
    </message>
    <message>
        <source>character with up to three octal digits</source>
        <translation>8進数3桁までで表す文字</translation>
    </message>
    <message>
        <source>octal escape, character code</source>
        <translation>8進エスケープ、8進数、文字コード</translation>
    </message>
    <message>
        <source>control character: \cA is U+0001, \c[ is escape</source>
        <translation>制御文字: \cA は U+0001、\c[ はエスケープ</translation>
    </message>
    <message>
        <source>control character, ctrl</source>
        <translation>制御文字、コントロール文字</translation>
    </message>
    <message>
        <source>any other escaped character stands for itself</source>
        <translation>その他のエスケープした文字はその文字自身</translation>
    </message>
    <message>
        <source>escape, literal, backslash, metacharacter, special character, quote</source>
        <translation>エスケープ、リテラル、バックスラッシュ、円記号、メタ文字、特殊文字</translation>
    </message>
    <message>
        <source>everything in between is literal</source>
        <translation>間の文字列はすべてリテラル</translation>
    </message>
    <message>
        <source>quote, literal text, verbatim, escape all, quotemeta</source>
        <translation>クォート、リテラル、文字列そのまま、一括エスケープ</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>文字クラス</translation>
    </message>
    <message>
        <source>any character but a line break (all with option s)</source>
        <translation>改行以外の任意の1文字（オプション s ではすべての文字）</translation>
    </message>
    <message>
        <source>dot, period, any character, wildcard</source>
        <translation>ドット、ピリオド、任意の文字、ワイルドカード</translation>
    </message>
    <message>
        <source>one of the characters listed</source>
        <translation>列挙した文字のいずれか1文字</translation>
    </message>
    <message>
        <source>character class, character set, bracket expression, set, one of</source>
        <translation>文字クラス、文字集合、角かっこ、ブラケット、いずれか</translation>
    </message>
    <message>
        <source>one character not listed</source>
        <translation>列挙していない1文字</translation>
    </message>
    <message>
        <source>negated character class, negated set, complement, not, none of, except</source>
        <translation>否定文字クラス、否定、補集合、以外、除外</translation>
    </message>
    <message>
        <source>a range of characters</source>
        <translation>文字の範囲</translation>
    </message>
    <message>
        <source>range, character class, from to</source>
        <translation>範囲、文字クラス、から～まで</translation>
    </message>
    <message>
        <source>decimal digit, and anything else</source>
        <translation>10進数字、およびそれ以外</translation>
    </message>
    <message>
        <source>digit, number, numeric, shorthand, non-digit</source>
        <translation>数字、数値、省略記法、数字以外</translation>
    </message>
    <message>
        <source>word character (letter, digit, _), and anything else</source>
        <translation>単語文字（文字、数字、_）、およびそれ以外</translation>
    </message>
    <message>
        <source>word character, alphanumeric, identifier, shorthand, non-word</source>
        <translation>単語文字、英数字、識別子、省略記法、単語文字以外</translation>
    </message>
    <message>
        <source>white space, and anything else</source>
        <translation>空白文字、およびそれ以外</translation>
    </message>
    <message>
        <source>whitespace, white space, blank, space, shorthand, non-space</source>
        <translation>空白、空白文字、スペース、省略記法、空白以外</translation>
    </message>
    <message>
        <source>horizontal white space, and anything else</source>
        <translation>水平方向の空白、およびそれ以外</translation>
    </message>
    <message>
        <source>horizontal whitespace, blank, space, tab</source>
        <translation>水平空白、空白、スペース、タブ</translation>
    </message>
    <message>
        <source>vertical white space (line breaks), and anything else</source>
        <translation>垂直方向の空白（改行）、およびそれ以外</translation>
    </message>
    <message>
        <source>vertical whitespace, newline, line break</source>
        <translation>垂直空白、改行</translation>
    </message>
    <message>
        <source>any character but a line break</source>
        <translation>改行以外の任意の1文字</translation>
    </message>
    <message>
        <source>not newline, any character, dot</source>
        <translation>改行以外、任意の文字、ドット</translation>
    </message>
    <message>
        <source>a line break: CR LF, or one of LF VT FF CR NEL LS PS</source>
        <translation>改行: CR LF、または LF VT FF CR NEL LS PS のいずれか</translation>
    </message>
    <message>
        <source>newline, line break, linebreak, end of line, EOL, CRLF</source>
        <translation>改行、改行コード、行末、改行文字</translation>
    </message>
    <message>
        <source>a character with its combining marks</source>
        <translation>結合文字を含む1文字</translation>
    </message>
    <message>
        <source>grapheme cluster, extended grapheme, combining mark, user-perceived character</source>
        <translation>書記素クラスタ、拡張書記素、結合文字、見た目の1文字</translation>
    </message>
    <message>
        <source>POSIX</source>
        <translation>POSIX</translation>
    </message>
    <message>
        <source>letters; also alnum ascii blank cntrl digit graph lower print punct space upper word xdigit any assigned</source>
        <translation>文字。ほかに alnum ascii blank cntrl digit graph lower print punct space upper word xdigit any assigned</translation>
    </message>
    <message>
        <source>POSIX class, POSIX bracket expression, named class, alpha, alnum, punct, xdigit</source>
        <translation>POSIX クラス、POSIX 文字クラス、名前付き文字クラス、英字、英数字、句読点、16進数字</translation>
    </message>
    <message>
        <source>negated POSIX class</source>
        <translation>否定 POSIX クラス</translation>
    </message>
    <message>
        <source>negated POSIX class, not, complement</source>
        <translation>否定 POSIX クラス、否定、以外、補集合</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>general category: L M N P S Z (one letter) or Lu Ll Nd ... in braces</source>
        <translation>一般カテゴリ: L M N P S Z（1文字）、または波かっこ内に Lu Ll Nd など</translation>
    </message>
    <message>
        <source>unicode property, unicode category, general category, letter, uppercase, lowercase</source>
        <translation>Unicode プロパティ、Unicode カテゴリ、一般カテゴリ、文字、大文字、小文字</translation>
    </message>
    <message>
        <source>not in the category</source>
        <translation>カテゴリに含まれない</translation>
    </message>
    <message>
        <source>negated unicode property, not in category, complement</source>
        <translation>否定 Unicode プロパティ、カテゴリ以外、否定、補集合</translation>
    </message>
    <message>
        <source>script</source>
        <translation>用字（スクリプト）</translation>
    </message>
    <message>
        <source>unicode script, script, writing system, unicode property, Greek, Han, Hiragana</source>
        <translation>Unicode スクリプト、用字、文字体系、Unicode プロパティ、ギリシャ文字、漢字、ひらがな</translation>
    </message>
    <message>
        <source>block; \p{IsArrows} finds the block InArrows too</source>
        <translation>ブロック。\p{IsArrows} もブロック InArrows を表す</translation>
    </message>
    <message>
        <source>unicode block, block, unicode property, range of code points</source>
        <translation>Unicode ブロック、ブロック、Unicode プロパティ、コードポイントの範囲</translation>
    </message>
    <message>
        <source>POSIX class by name, case and _ - space ignored</source>
        <translation>名前で指定する POSIX クラス（大文字小文字と _ - 空白は無視）</translation>
    </message>
    <message>
        <source>POSIX class, unicode property, named class</source>
        <translation>POSIX クラス、Unicode プロパティ、名前付き文字クラス</translation>
    </message>
    <message>
        <source>Anchors</source>
        <translation>アンカー</translation>
    </message>
    <message>
        <source>start and end of the text (of each line with option m)</source>
        <translation>テキストの先頭と末尾（オプション m では各行の先頭と末尾）</translation>
    </message>
    <message>
        <source>anchor, caret, dollar, start of line, end of line, beginning, line start, line end, begin, end</source>
        <translation>アンカー、キャレット、ドル記号、行頭、行末、先頭、末尾</translation>
    </message>
    <message>
        <source>start of the text; end, or before a final line break; very end</source>
        <translation>テキストの先頭、末尾（または最後の改行の前）、最末尾</translation>
    </message>
    <message>
        <source>anchor, start of string, end of string, beginning of text, end of text, absolute</source>
        <translation>アンカー、文字列の先頭、文字列の末尾、テキストの先頭、テキストの末尾、絶対位置</translation>
    </message>
    <message>
        <source>word boundary, and anything else</source>
        <translation>単語境界、およびそれ以外</translation>
    </message>
    <message>
        <source>word boundary, boundary, whole word, anchor, non-word boundary</source>
        <translation>単語境界、境界、単語全体、アンカー、単語境界以外</translation>
    </message>
    <message>
        <source>where the previous match ended</source>
        <translation>前回の一致が終わった位置</translation>
    </message>
    <message>
        <source>anchor, previous match, contiguous, continue, last match end</source>
        <translation>アンカー、前回の一致、連続、続き、前回の一致の終わり</translation>
    </message>
    <message>
        <source>keep out: the match starts here</source>
        <translation>キープアウト: 一致はここから始まる</translation>
    </message>
    <message>
        <source>keep, reset match start, keep out, lookbehind alternative, match start</source>
        <translation>キープ、一致開始位置のリセット、キープアウト、後読みの代わり、一致の開始</translation>
    </message>
    <message>
        <source>Quantifiers</source>
        <translation>量指定子</translation>
    </message>
    <message>
        <source>0 or more, 1 or more, 0 or 1 (greedy)</source>
        <translation>0回以上、1回以上、0回か1回（貪欲）</translation>
    </message>
    <message>
        <source>quantifier, repetition, repeat, star, plus, question mark, optional, greedy, kleene</source>
        <translation>量指定子、繰り返し、反復、アスタリスク、スター、プラス、疑問符、省略可能、貪欲、最長一致</translation>
    </message>
    <message>
        <source>exactly n, at least n, n to m (up to 32767)</source>
        <translation>ちょうど n 回、n 回以上、n～m 回（32767 まで）</translation>
    </message>
    <message>
        <source>quantifier, repetition, repeat, count, interval, bounded, braces, curly, range, times</source>
        <translation>量指定子、繰り返し、反復、回数、回数指定、範囲、波かっこ</translation>
    </message>
    <message>
        <source>lazy: as few as possible</source>
        <translation>非貪欲: できるだけ少なく</translation>
    </message>
    <message>
        <source>lazy, non-greedy, nongreedy, reluctant, minimal, ungreedy, quantifier</source>
        <translation>非貪欲、怠惰、最短一致、控えめ、量指定子</translation>
    </message>
    <message>
        <source>possessive: never gives back</source>
        <translation>独占的: 一度取ったら返さない</translation>
    </message>
    <message>
        <source>possessive, no backtracking, atomic quantifier, quantifier</source>
        <translation>独占的、強欲、バックトラックなし、量指定子</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>capturing group</source>
        <translation>キャプチャグループ</translation>
    </message>
    <message>
        <source>capturing group, capture, group, subexpression, submatch, parentheses, brackets</source>
        <translation>キャプチャグループ、キャプチャ、捕獲、グループ、部分式、部分一致、丸かっこ、括弧</translation>
    </message>
    <message>
        <source>group without capture</source>
        <translation>キャプチャしないグループ</translation>
    </message>
    <message>
        <source>non-capturing group, noncapturing, non capturing, passive group, cluster, grouping only</source>
        <translation>非キャプチャグループ、キャプチャしない、グループ化のみ</translation>
    </message>
    <message>
        <source>named group; also (?&apos;name&apos;...) and (?P&lt;name&gt;...)</source>
        <translation>名前付きグループ。(?&apos;name&apos;...) と (?P&lt;name&gt;...) も可</translation>
    </message>
    <message>
        <source>named group, named capture, named capturing group, name</source>
        <translation>名前付きグループ、名前付きキャプチャ、名前付きキャプチャグループ、名前</translation>
    </message>
    <message>
        <source>atomic group: no backtracking into it</source>
        <translation>アトミックグループ: 中へバックトラックしない</translation>
    </message>
    <message>
        <source>atomic group, independent group, once-only, no backtracking, possessive group</source>
        <translation>アトミックグループ、独立グループ、バックトラックなし、原子的</translation>
    </message>
    <message>
        <source>branch reset: alternatives share group numbers</source>
        <translation>ブランチリセット: 各選択肢でグループ番号を共有</translation>
    </message>
    <message>
        <source>branch reset, duplicate group numbers, group numbering</source>
        <translation>ブランチリセット、グループ番号の重複、グループ番号</translation>
    </message>
    <message>
        <source>alternation</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>alternation, alternative, or, pipe, choice, either</source>
        <translation>選択、選択肢、または、OR、パイプ、縦棒、いずれか</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>comment, note, remark</source>
        <translation>コメント、注釈、メモ</translation>
    </message>
    <message>
        <source>empty item, matches the empty string</source>
        <translation>空の項目、空文字列に一致</translation>
    </message>
    <message>
        <source>empty, nothing, empty string, null</source>
        <translation>空、空文字列、なし</translation>
    </message>
    <message>
        <source>Look-around</source>
        <translation>先読み・後読み</translation>
    </message>
    <message>
        <source>followed by</source>
        <translation>後に続く</translation>
    </message>
    <message>
        <source>look-ahead, lookahead, look ahead, positive lookahead, ahead, followed by, assertion, lookaround</source>
        <translation>先読み、肯定先読み、前方一致、後に続く、アサーション、ルックアラウンド</translation>
    </message>
    <message>
        <source>not followed by</source>
        <translation>後に続かない</translation>
    </message>
    <message>
        <source>negative look-ahead, negative lookahead, lookahead, ahead, not followed by, assertion, lookaround</source>
        <translation>否定先読み、否定的先読み、先読み、後に続かない、アサーション、ルックアラウンド</translation>
    </message>
    <message>
        <source>preceded by</source>
        <translation>直前にある</translation>
    </message>
    <message>
        <source>look-behind, lookbehind, look behind, positive lookbehind, behind, preceded by, assertion, lookaround</source>
        <translation>後読み、肯定後読み、後方一致、直前にある、アサーション、ルックアラウンド</translation>
    </message>
    <message>
        <source>not preceded by</source>
        <translation>直前にない</translation>
    </message>
    <message>
        <source>negative look-behind, negative lookbehind, lookbehind, behind, not preceded by, assertion, lookaround</source>
        <translation>否定後読み、否定的後読み、後読み、直前にない、アサーション、ルックアラウンド</translation>
    </message>
    <message>
        <source>References</source>
        <translation>参照</translation>
    </message>
    <message>
        <source>back-reference to a group by number</source>
        <translation>番号によるグループへの後方参照</translation>
    </message>
    <message>
        <source>backreference, back-reference, back reference, backref, same text again, repeat group, numbered reference</source>
        <translation>後方参照、バックリファレンス、逆参照、同じ文字列、番号参照</translation>
    </message>
    <message>
        <source>back-reference by number, or relative</source>
        <translation>番号または相対位置による後方参照</translation>
    </message>
    <message>
        <source>backreference, back-reference, back reference, backref, relative reference</source>
        <translation>後方参照、バックリファレンス、逆参照、相対参照</translation>
    </message>
    <message>
        <source>back-reference by name; also \k&apos;name&apos; \k{name} \g{name} (?P=name)</source>
        <translation>名前による後方参照。\k&apos;name&apos; \k{name} \g{name} (?P=name) も可</translation>
    </message>
    <message>
        <source>named backreference, named back-reference, named reference, backref, back reference by name</source>
        <translation>名前付き後方参照、名前による後方参照、名前参照、バックリファレンス</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>呼び出し</translation>
    </message>
    <message>
        <source>recursion into the whole pattern</source>
        <translation>パターン全体の再帰</translation>
    </message>
    <message>
        <source>recursion, recursive pattern, nested, balanced parentheses, recurse</source>
        <translation>再帰、再帰パターン、入れ子、ネスト、対応する括弧</translation>
    </message>
    <message>
        <source>call a group by number, or relative</source>
        <translation>番号または相対位置でグループを呼び出す</translation>
    </message>
    <message>
        <source>subroutine call, subroutine, call group, recursion, reuse group, pattern call</source>
        <translation>サブルーチン呼び出し、サブルーチン、グループの呼び出し、再帰、グループの再利用</translation>
    </message>
    <message>
        <source>call a group by name; also (?P&gt;name) \g&lt;name&gt; \g&apos;name&apos;</source>
        <translation>名前でグループを呼び出す。(?P&gt;name) \g&lt;name&gt; \g&apos;name&apos; も可</translation>
    </message>
    <message>
        <source>named subroutine call, subroutine, call by name, recursion, reuse named group</source>
        <translation>名前付きサブルーチン呼び出し、サブルーチン、名前で呼び出し、再帰、名前付きグループの再利用</translation>
    </message>
    <message>
        <source>subroutine call, Oniguruma call, subroutine, recursion</source>
        <translation>サブルーチン呼び出し、鬼車式の呼び出し、サブルーチン、再帰</translation>
    </message>
    <message>
        <source>Conditionals</source>
        <translation>条件分岐</translation>
    </message>
    <message>
        <source>if group 1 took part</source>
        <translation>グループ 1 が一致に加わっていれば</translation>
    </message>
    <message>
        <source>conditional, if then else, condition, if group matched</source>
        <translation>条件分岐、条件式、条件、グループが一致したら</translation>
    </message>
    <message>
        <source>if the named group took part; also (?(&apos;name&apos;)...)</source>
        <translation>名前付きグループが一致に加わっていれば。(?(&apos;name&apos;)...) も可</translation>
    </message>
    <message>
        <source>conditional, named condition, if then else, if named group matched</source>
        <translation>条件分岐、名前による条件、条件式、名前付きグループが一致したら</translation>
    </message>
    <message>
        <source>if the look-around holds</source>
        <translation>先読み・後読みが成り立てば</translation>
    </message>
    <message>
        <source>conditional, lookahead condition, lookaround condition, if then else</source>
        <translation>条件分岐、先読みによる条件、後読みによる条件、条件式</translation>
    </message>
    <message>
        <source>if inside a recursion; (?(R1)...) (?(R&amp;name)...) for a group</source>
        <translation>再帰の中であれば。グループには (?(R1)...) (?(R&amp;name)...)</translation>
    </message>
    <message>
        <source>conditional, recursion condition, if recursing</source>
        <translation>条件分岐、再帰の条件、再帰中なら</translation>
    </message>
    <message>
        <source>groups defined for calls only, never matched here</source>
        <translation>呼び出し専用に定義するグループ。ここでは一致しない</translation>
    </message>
    <message>
        <source>define, definitions, subroutine library, grammar</source>
        <translation>定義、DEFINE、サブルーチンの定義、文法</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>ignore case from here on, or stop</source>
        <translation>ここから大文字小文字を区別しない、またはその解除</translation>
    </message>
    <message>
        <source>inline option, modifier, flag, case-insensitive, ignore case, case insensitive</source>
        <translation>インラインオプション、修飾子、フラグ、大文字小文字を区別しない、大文字小文字の無視</translation>
    </message>
    <message>
        <source>options for the group only; (?-i:...) clears</source>
        <translation>そのグループだけのオプション。(?-i:...) で解除</translation>
    </message>
    <message>
        <source>scoped option, inline modifier, modifier group, flag, local option</source>
        <translation>範囲付きオプション、インライン修飾子、修飾子グループ、フラグ、局所オプション</translation>
    </message>
    <message>
        <source>multi-line, single line, extended, named groups only</source>
        <translation>複数行、単一行、拡張、名前付きグループのみ</translation>
    </message>
    <message>
        <source>inline option, modifier, flag, multiline, multi-line, single line, dotall, dot all, extended, x-mode, free spacing, verbose, comment mode, explicit capture</source>
        <translation>インラインオプション、修飾子、フラグ、複数行モード、単一行モード、ドットが改行に一致、拡張モード、空白無視、コメントモード、明示的キャプチャ</translation>
    </message>
    <message>
        <source>fold full/half width, hiragana/katakana</source>
        <translation>全角半角、ひらがなカタカナを同一視</translation>
    </message>
    <message>
        <source>inline option, modifier, width, full-width, half-width, kana, hiragana, katakana, Japanese</source>
        <translation>インラインオプション、修飾子、全角、半角、かな、ひらがな、カタカナ、日本語</translation>
    </message>
    <message>
        <source>Verbs</source>
        <translation>制御動詞</translation>
    </message>
    <message>
        <source>end the match successfully here</source>
        <translation>ここで一致を成功として終える</translation>
    </message>
    <message>
        <source>backtracking control verb, verb, accept, succeed</source>
        <translation>バックトラック制御動詞、制御動詞、受理、成功</translation>
    </message>
    <message>
        <source>fail here</source>
        <translation>ここで失敗する</translation>
    </message>
    <message>
        <source>backtracking control verb, verb, fail, force failure, never matches</source>
        <translation>バックトラック制御動詞、制御動詞、失敗、強制失敗、決して一致しない</translation>
    </message>
    <message>
        <source>no later start position once passed</source>
        <translation>通過したら以降の開始位置を試さない</translation>
    </message>
    <message>
        <source>backtracking control verb, verb, commit, cut</source>
        <translation>バックトラック制御動詞、制御動詞、コミット、カット</translation>
    </message>
    <message>
        <source>fail this start position when backtracked over</source>
        <translation>バックトラックで戻ったらこの開始位置を失敗にする</translation>
    </message>
    <message>
        <source>backtracking control verb, verb, prune, cut</source>
        <translation>バックトラック制御動詞、制御動詞、枝刈り、カット</translation>
    </message>
    <message>
        <source>go on at this position when backtracked over</source>
        <translation>バックトラックで戻ったらこの位置から検索を続ける</translation>
    </message>
    <message>
        <source>backtracking control verb, verb, skip</source>
        <translation>バックトラック制御動詞、制御動詞、スキップ</translation>
    </message>
    <message>
        <source>try the next alternative when backtracked over</source>
        <translation>バックトラックで戻ったら次の選択肢を試す</translation>
    </message>
    <message>
        <source>backtracking control verb, verb, then, next alternative</source>
        <translation>バックトラック制御動詞、制御動詞、次の選択肢</translation>
    </message>
    <message>
        <source>name a point; read back with RegMark</source>
        <translation>位置に名前を付ける。RegMark で読み出す</translation>
    </message>
    <message>
        <source>backtracking control verb, verb, mark, label, name</source>
        <translation>バックトラック制御動詞、制御動詞、マーク、ラベル、名前</translation>
    </message>
    <message>
        <source>Callouts</source>
        <translation>コールアウト</translation>
    </message>
    <message>
        <source>call the program&apos;s callout handler, n from 0 to 255</source>
        <translation>プログラムのコールアウトハンドラを呼ぶ（n は 0～255）</translation>
    </message>
    <message>
        <source>callout, hook, callback, handler</source>
        <translation>コールアウト、フック、コールバック、ハンドラ</translation>
    </message>
    <message>
        <source>code point in octal, up to 4177777</source>
        <translation>8進数のコードポイント(4177777 まで)</translation>
    </message>
    <message>
        <source>octal escape, code point, character code</source>
        <translation>8進エスケープ, コードポイント, 文字コード, 8進数</translation>
    </message>
    <message>
        <source>code point by its Unicode number</source>
        <translation>Unicode の番号によるコードポイント</translation>
    </message>
    <message>
        <source>unicode escape, code point, named character, U+</source>
        <translation>Unicode エスケープ, コードポイント, 文字名, U+</translation>
    </message>
    <message>
        <source>members taken literally inside a class</source>
        <translation>文字クラスの中で文字どおりに扱う</translation>
    </message>
    <message>
        <source>quote, literal, class, verbatim</source>
        <translation>クォート, リテラル, 文字クラス, そのまま</translation>
    </message>
    <message>
        <source>binary property: also Alphabetic, Lowercase, Uppercase, Dash, Hex_Digit and more; short names too</source>
        <translation>二値プロパティ: Alphabetic, Lowercase, Uppercase, Dash, Hex_Digit なども。短い名前も使えます</translation>
    </message>
    <message>
        <source>binary property, unicode property, alphabetic, whitespace, white space, hex digit, dash</source>
        <translation>二値プロパティ, Unicode プロパティ, 英字, 空白, 16進数字, ダッシュ</translation>
    </message>
    <message>
        <source>script, script extensions, scx, unicode property, general category, any, cased letter</source>
        <translation>用字, 用字拡張, scx, Unicode プロパティ, 一般カテゴリ, 任意の文字, 大文字小文字</translation>
    </message>
    <message>
        <source>followed by, not followed by; also (*positive_lookahead:...)</source>
        <translation>後ろに続く、続かない。(*positive_lookahead:...) とも書けます</translation>
    </message>
    <message>
        <source>look-ahead, lookahead, alphabetic assertion, positive lookahead, negative lookahead</source>
        <translation>先読み, 肯定先読み, 否定先読み, 英字の表明</translation>
    </message>
    <message>
        <source>preceded by, not preceded by; also (*positive_lookbehind:...)</source>
        <translation>前にある、ない。(*positive_lookbehind:...) とも書けます</translation>
    </message>
    <message>
        <source>look-behind, lookbehind, alphabetic assertion, positive lookbehind, negative lookbehind</source>
        <translation>後読み, 戻り読み, 肯定後読み, 否定後読み, 英字の表明</translation>
    </message>
    <message>
        <source>atomic group, as (?&gt;...)</source>
        <translation>アトミックグループ。(?&gt;...) と同じ</translation>
    </message>
    <message>
        <source>atomic group, alphabetic assertion, no backtracking</source>
        <translation>アトミックグループ, 英字の表明, バックトラックなし</translation>
    </message>
    <message>
        <source>options back to their defaults, then these</source>
        <translation>オプションを既定に戻してから、これらを指定</translation>
    </message>
    <message>
        <source>reset options, caret, default options, modifier, flag</source>
        <translation>オプションのリセット, キャレット, 既定のオプション, 修飾子, フラグ</translation>
    </message>
    <message>
        <source>accept or fail here, setting the mark NAME</source>
        <translation>ここで成功または失敗し、マーク NAME を設定</translation>
    </message>
    <message>
        <source>backtracking control verb, verb, mark, name, accept, fail</source>
        <translation>バックトラック制御記号, 動詞, マーク, 名前, 成功, 失敗</translation>
    </message>
    <message>
        <source>script, or script extensions; gc= a category; \p{Any}, \p{L&amp;} any character, any cased letter</source>
        <translation>用字、または用字拡張。gc= は一般カテゴリ。\p{Any} は任意の文字、\p{L&amp;} は大文字小文字のある文字</translation>
    </message>
</context>
<context>
    <name>RailroadExport</name>
    <message>
        <source>Pattern diagram</source>
        <translation>パターンの図</translation>
    </message>
    <message>
        <source>Drawn by Matchwright</source>
        <translation>Matchwright で作成</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 に書き込めません。</translation>
    </message>
    <message>
        <source>The diagram is too large for an image; export it as SVG.</source>
        <translation>図が大きすぎて画像にできません。SVG で書き出してください。</translation>
    </message>
</context>
<context>
    <name>SplitModel</name>
    <message>
        <source>(empty)</source>
        <translation>（空）</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Piece</source>
        <translation>断片</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown exception</source>
        <translation>不明な例外</translation>
    </message>
</context>
<context>
    <name>TLiveResult</name>
    <message>
        <source>Out of memory</source>
        <translation>メモリが足りません</translation>
    </message>
</context>
<context>
    <name>TMatchListModel</name>
    <message>
        <source>Index</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>マッチ</translation>
    </message>
</context>
<context>
    <name>TPatternHistory</name>
    <message>
        <source>Recent patterns (Alt+Down)</source>
        <translation>最近のパターン (Alt+↓)</translation>
    </message>
</context>
<context>
    <name>TTextFile</name>
    <message>
        <source>The file is not valid %1 text.</source>
        <translation>このファイルは正しい %1 のテキストではありません。</translation>
    </message>
    <message>
        <source>The file is neither UTF-8 nor UTF-16 text.</source>
        <translation>このファイルは UTF-8 でも UTF-16 でもありません。</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1</source>
        <translation>ファイルを開けません: %1</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB.</source>
        <translation>ファイルが %1 MB より大きすぎます。</translation>
    </message>
</context>
<context>
    <name>TraceStep</name>
    <message>
        <source>attempt starts at %1</source>
        <translation>位置 %1 から試行を開始</translation>
    </message>
    <message>
        <source>reach the pattern&apos;s end at %1</source>
        <translation>位置 %1 でパターンの終わりに到達</translation>
    </message>
    <message>
        <source>try %2 at %1</source>
        <translation>位置 %1 で %2 を試す</translation>
    </message>
    <message>
        <source>back to %2 at %1</source>
        <translation>位置 %1 の %2 へ戻る</translation>
    </message>
    <message>
        <source>memo: %2 at %1 failed before, not tried again</source>
        <translation>メモ: 位置 %1 の %2 は以前に失敗済みのため再試行しない</translation>
    </message>
    <message>
        <source>match, ends at %1</source>
        <translation>一致、位置 %1 で終了</translation>
    </message>
    <message>
        <source>attempt at %1 fails</source>
        <translation>位置 %1 からの試行は失敗</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TCodePane</name>
    <message>
        <source>Code</source>
        <translation>コード</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy the code to the clipboard</source>
        <translation>コードをクリップボードにコピー</translation>
    </message>
    <message>
        <source>Careful: the pattern does not compile yet; TRegEx raises</source>
        <translation>注意: パターンはまだコンパイルできません。TRegEx は次の例外を送出します</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TComparePane</name>
    <message>
        <source>SingleLine</source>
        <translation>SingleLine</translation>
    </message>
    <message>
        <source>IgnorePatternSpace</source>
        <translation>IgnorePatternSpace</translation>
    </message>
    <message>
        <source>ExplicitCapture</source>
        <translation>ExplicitCapture</translation>
    </message>
    <message>
        <source>IgnoreWidth</source>
        <translation>IgnoreWidth</translation>
    </message>
    <message>
        <source>IgnoreKana</source>
        <translation>IgnoreKana</translation>
    </message>
    <message>
        <source>ASCII classes</source>
        <translation>ASCII の文字クラス</translation>
    </message>
    <message>
        <source>IgnoreCase</source>
        <translation>IgnoreCase</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>比較</translation>
    </message>
    <message>
        <source>PCRE2 (QRegularExpression)</source>
        <translation>PCRE2 (QRegularExpression)</translation>
    </message>
    <message>
        <source>ICU (RegexMatcher)</source>
        <translation>ICU (RegexMatcher)</translation>
    </message>
    <message>
        <source>std::regex (ECMAScript)</source>
        <translation>std::regex (ECMAScript)</translation>
    </message>
    <message>
        <source>Matchwright</source>
        <translation>Matchwright</translation>
    </message>
    <message>
        <source>PCRE2</source>
        <translation>PCRE2</translation>
    </message>
    <message>
        <source>ICU</source>
        <translation>ICU</translation>
    </message>
    <message>
        <source>std::regex</source>
        <translation>std::regex</translation>
    </message>
    <message>
        <source>Mark in text</source>
        <translation>テキストで示す</translation>
    </message>
    <message>
        <source>Select the first match on which the engines differ in the text</source>
        <translation>エンジンの結果が最初に食い違う一致をテキストで選択</translation>
    </message>
    <message>
        <source>One column per engine, the matches lined up by position (1-based); rows where the engines differ are red. Double-click a match to select it in the text.</source>
        <translation>エンジンごとに 1 列、一致を位置（1 から数える）で揃えて表示します。エンジンの結果が食い違う行は赤です。一致をダブルクリックするとテキストで選択します。</translation>
    </message>
    <message>
        <source>The text around the first difference; red: the match in question</source>
        <translation>最初の食い違いの前後のテキスト。赤: 問題の一致</translation>
    </message>
    <message numerus="yes">
        <source>the first %n matches</source>
        <translation>
            <numerusform>最初の %n 件のマッチ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n 件のマッチ</numerusform>
        </translation>
    </message>
    <message>
        <source>refuses the pattern: %1</source>
        <translation>パターンを受け付けません: %1</translation>
    </message>
    <message numerus="yes">
        <source>stopped at its time limit of %1 ms after %n matches</source>
        <translation>
            <numerusform>%n 件のマッチの後、時間制限 %1 ms で停止</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>stopped at its step or stack limit after %n matches</source>
        <translation>
            <numerusform>%n 件のマッチの後、ステップまたはスタックの上限で停止</numerusform>
        </translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>失敗: %1</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>has no %1: ran without it</source>
        <translation>%1 がないため、それなしで実行</translation>
    </message>
    <message>
        <source>given only the first %1 characters of the text (it recurses per character)</source>
        <translation>テキストの最初の %1 文字だけを渡しています（文字ごとに再帰するため）</translation>
    </message>
    <message>
        <source>Likely cause for %1: %2 – %3</source>
        <translation>%1 の考えられる原因: %2 – %3</translation>
    </message>
    <message>
        <source>%1 differs for no known cause.</source>
        <translation>%1 の食い違いには既知の原因が見つかりません。</translation>
    </message>
    <message>
        <source>(end)</source>
        <translation>（終端）</translation>
    </message>
    <message>
        <source>error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>limit: %1+</source>
        <translation>上限: %1+</translation>
    </message>
    <message>
        <source>%1+</source>
        <translation>%1+</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>（空）</translation>
    </message>
    <message>
        <source>Type a pattern to compare the engines.</source>
        <translation>パターンを入力するとエンジンを比較します。</translation>
    </message>
    <message>
        <source>Comparing…</source>
        <translation>比較中…</translation>
    </message>
    <message>
        <source>The engines agree.</source>
        <translation>エンジンの結果は一致しています。</translation>
    </message>
    <message>
        <source>The engines differ: first at position %1 (marked in red).</source>
        <translation>エンジンの結果が食い違います: 最初は位置 %1（赤で表示）。</translation>
    </message>
    <message>
        <source>The engines differ: not all of them take the pattern.</source>
        <translation>エンジンの結果が食い違います: パターンを受け付けないエンジンがあります。</translation>
    </message>
    <message>
        <source>std::regex (ECMAScript) on std::wstring: one element per code point, at most %1 of them</source>
        <translation>std::wstring 上の std::regex (ECMAScript)。1 要素が 1 コードポイントで、最大 %1 個</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TDebugPane</name>
    <message>
        <source>From position</source>
        <translation>開始位置</translation>
    </message>
    <message>
        <source>Where the traced search begins (1 is the text&apos;s start)</source>
        <translation>トレースする検索の開始位置（1 がテキストの先頭）</translation>
    </message>
    <message>
        <source>The attempts of the search, one per start position</source>
        <translation>検索の試行（開始位置ごとに1つ）</translation>
    </message>
    <message>
        <source>The pattern; the construct being tried is marked</source>
        <translation>パターン。試行中の構文に印が付きます</translation>
    </message>
    <message>
        <source>The text: what the attempt has taken so far, and where it stands</source>
        <translation>テキスト。試行がここまでに取った部分と現在の位置</translation>
    </message>
    <message>
        <source>The attempt&apos;s first step</source>
        <translation>試行の最初のステップ</translation>
    </message>
    <message>
        <source>One step back</source>
        <translation>1ステップ戻る</translation>
    </message>
    <message>
        <source>One step forward</source>
        <translation>1ステップ進む</translation>
    </message>
    <message>
        <source>The attempt&apos;s last step</source>
        <translation>試行の最後のステップ</translation>
    </message>
    <message numerus="yes">
        <source>attempt at %1: matches, %n steps</source>
        <translation>
            <numerusform>位置 %1 からの試行: 一致、%n ステップ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>attempt at %1: fails, %n steps</source>
        <translation>
            <numerusform>位置 %1 からの試行: 失敗、%n ステップ</numerusform>
        </translation>
    </message>
    <message>
        <source>Type a pattern to trace it.</source>
        <translation>トレースするパターンを入力してください。</translation>
    </message>
    <message>
        <source>The pattern is not valid.</source>
        <translation>パターンが正しくありません。</translation>
    </message>
    <message>
        <source>Tracing…</source>
        <translation>トレース中…</translation>
    </message>
    <message>
        <source>Tracing stopped.</source>
        <translation>トレースを中止しました。</translation>
    </message>
    <message>
        <source>Only the first %1 steps were kept; the search went on.</source>
        <translation>最初の %1 ステップだけを記録しました。検索はその先も続きました。</translation>
    </message>
    <message>
        <source>No attempt was made: the search ruled out every start.</source>
        <translation>試行はありません。検索がすべての開始位置を除外しました。</translation>
    </message>
    <message>
        <source>No attempt matched.</source>
        <translation>一致した試行はありません。</translation>
    </message>
    <message>
        <source>step %1 of %2</source>
        <translation>ステップ %1 / %2</translation>
    </message>
    <message>
        <source>stack depth %1</source>
        <translation>スタックの深さ %1</translation>
    </message>
    <message>
        <source>inside look-around or an atomic group, %1 deep</source>
        <translation>先読み・後読みまたはアトミックグループの中（深さ %1）</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>デバッグ</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TErrorLine</name>
    <message>
        <source>Copy error</source>
        <translation>エラーをコピー</translation>
    </message>
    <message>
        <source>at character %1</source>
        <translation>%1 文字目</translation>
    </message>
    <message>
        <source>opened at character %1</source>
        <translation>%1 文字目で開始</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TExplainPane</name>
    <message>
        <source>Construct</source>
        <translation>構文</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>パターン</translation>
    </message>
    <message>
        <source>Options: %1</source>
        <translation>オプション: %1</translation>
    </message>
    <message>
        <source>The pattern has %1 constructs; the first %2 are shown.</source>
        <translation>パターンには %1 個の構文があります。最初の %2 個を表示しています。</translation>
    </message>
    <message>
        <source>Explain</source>
        <translation>解説</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TNoMatchPane</name>
    <message>
        <source>Green: the pattern before the construct that failed; red: that construct</source>
        <translation>緑: 失敗した構文より前のパターン、赤: 失敗した構文</translation>
    </message>
    <message>
        <source>Green: the text the attempt got through; red: where it stopped</source>
        <translation>緑: 試行が通過したテキスト、赤: 止まった位置</translation>
    </message>
    <message>
        <source>Mark in pattern and text</source>
        <translation>パターンとテキストに印を付ける</translation>
    </message>
    <message>
        <source>Select the failing construct in the pattern field and the stretch the attempt got through in the text</source>
        <translation>パターン欄で失敗した構文を、テキストで試行が通過した範囲を選択します</translation>
    </message>
    <message>
        <source>Looking for how far the search got…</source>
        <translation>検索がどこまで進んだかを調べています…</translation>
    </message>
    <message>
        <source>Type a pattern.</source>
        <translation>パターンを入力してください。</translation>
    </message>
    <message>
        <source>The pattern is not valid.</source>
        <translation>パターンが正しくありません。</translation>
    </message>
    <message>
        <source>The pattern matches.</source>
        <translation>パターンは一致します。</translation>
    </message>
    <message>
        <source>The search did not finish.</source>
        <translation>検索が完了しませんでした。</translation>
    </message>
    <message>
        <source>The search was stopped.</source>
        <translation>検索は中止されました。</translation>
    </message>
    <message>
        <source>No attempt was made: the search ruled out every start position.</source>
        <translation>試行はありません。検索がすべての開始位置を除外しました。</translation>
    </message>
    <message>
        <source>No match. The furthest any attempt got is position %1 (the attempt from position %2), trying %3 there.</source>
        <translation>一致しません。最も先まで進んだのは位置 %1（位置 %2 からの試行）で、そこで %3 を試していました。</translation>
    </message>
    <message>
        <source>(end)</source>
        <translation>（末尾）</translation>
    </message>
    <message>
        <source>Why no match</source>
        <translation>不一致の理由</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TQuickRefPane</name>
    <message>
        <source>Filter: %1</source>
        <translation>絞り込み: %1</translation>
    </message>
    <message>
        <source>look-behind, \p, lazy, (?&lt;…</source>
        <comment>examples of filter words</comment>
        <translation>後読み、\p、非貪欲、(?&lt;…</translation>
    </message>
    <message>
        <source>Construct</source>
        <translation>構文</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>例</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>意味</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Double-click to insert %1 at the caret</source>
        <translation>ダブルクリックでキャレット位置に %1 を挿入</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>リファレンス</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TRailroadPane</name>
    <message>
        <source>Zoom out (Ctrl+wheel)</source>
        <translation>縮小（Ctrl+ホイール）</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+wheel)</source>
        <translation>拡大（Ctrl+ホイール）</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>全体</translation>
    </message>
    <message>
        <source>Show the whole diagram</source>
        <translation>図の全体を表示</translation>
    </message>
    <message>
        <source>Save the diagram as SVG</source>
        <translation>図を SVG で保存</translation>
    </message>
    <message>
        <source>Save the diagram as PNG</source>
        <translation>図を PNG で保存</translation>
    </message>
    <message>
        <source>This pattern has %1 constructs, too many to draw (the diagram shows up to %2). The Explain tab lists them.</source>
        <translation>このパターンには %1 個の構文があり、図にするには多すぎます（図は %2 個まで）。解説タブに一覧があります。</translation>
    </message>
    <message>
        <source>SVG images (*.svg)</source>
        <translation>SVG 画像 (*.svg)</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <source>Save diagram as SVG</source>
        <translation>図を SVG で保存</translation>
    </message>
    <message>
        <source>Save diagram as PNG</source>
        <translation>図を PNG で保存</translation>
    </message>
    <message>
        <source>Diagram</source>
        <translation>図</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TReplacePane</name>
    <message>
        <source>Template: %1</source>
        <translation>テンプレート: %1</translation>
    </message>
    <message>
        <source>The replacement for each match: $0..$9 a group, ${name} a named group, $&amp; the match, $` and $&apos; the text before and after it, $_ the whole text, $+ the last group that took part, $$ a dollar sign, @- and @+ every group&apos;s position and length; escapes \t \n \r \xHH \x{H..H} \cX \0oo are decoded first.</source>
        <translation>各一致の置換文字列: $0..$9 はグループ、${name} は名前付きグループ、$&amp; は一致した文字列、$` と $&apos; はその前と後のテキスト、$_ はテキスト全体、$+ は一致に加わった最後のグループ、$$ はドル記号、@- と @+ は各グループの位置と長さ。エスケープ \t \n \r \xHH \x{H..H} \cX \0oo は先に解釈されます。</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Stop the preview&apos;s search</source>
        <translation>プレビューの検索を中止</translation>
    </message>
    <message>
        <source>The text after Replace shows here.</source>
        <translation>置換後のテキストがここに表示されます。</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置換</translation>
    </message>
    <message>
        <source>Type a pattern to see the text after Replace.</source>
        <translation>パターンを入力すると置換後のテキストが表示されます。</translation>
    </message>
    <message>
        <source>The pattern does not compile; its error shows under it.</source>
        <translation>パターンをコンパイルできません。エラーはパターンの下に表示されています。</translation>
    </message>
    <message>
        <source>The search did not finish, so there is no preview; the reason shows under the pattern.</source>
        <translation>検索が完了しなかったため、プレビューはありません。理由はパターンの下に表示されています。</translation>
    </message>
    <message>
        <source>the pattern has no group %1, so this writes nothing</source>
        <translation>パターンにグループ %1 がないため、何も出力されません</translation>
    </message>
    <message>
        <source>the pattern has no group named “%1”, so this writes nothing</source>
        <translation>パターンに「%1」という名前のグループがないため、何も出力されません</translation>
    </message>
    <message>
        <source>braces take a group name, not a number, so this writes nothing; $%1 is group %1</source>
        <translation>波かっこの中はグループ名で、番号ではないため、何も出力されません。グループ %1 は $%1 です</translation>
    </message>
    <message>
        <source>the { is not closed, so the rest of the template is read as a group name and writes nothing</source>
        <translation>{ が閉じていないため、テンプレートの残り全体がグループ名と見なされ、何も出力されません</translation>
    </message>
    <message>
        <source>at character %1</source>
        <translation>%1 文字目</translation>
    </message>
    <message>
        <source>⚠ %1 %2: %3</source>
        <translation>⚠ %1（%2）: %3</translation>
    </message>
    <message>
        <source>1 replacement</source>
        <translation>1 件を置換</translation>
    </message>
    <message numerus="yes">
        <source>%n replacements</source>
        <translation>
            <numerusform>%n 件を置換</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ミリ秒</translation>
    </message>
    <message numerus="yes">
        <source>stopped after the first %n replacements</source>
        <translation>
            <numerusform>最初の %n 件で置換を打ち切り</numerusform>
        </translation>
    </message>
    <message>
        <source>preview cut at %1 characters</source>
        <translation>プレビューは %1 文字で打ち切り</translation>
    </message>
    <message>
        <source>the first %1 highlighted</source>
        <translation>最初の %1 件を強調表示</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>中止</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TSamplesModel</name>
    <message>
        <source>pass</source>
        <translation>合格</translation>
    </message>
    <message>
        <source>fail</source>
        <translation>不合格</translation>
    </message>
    <message>
        <source>error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>must match</source>
        <translation>一致すべき</translation>
    </message>
    <message>
        <source>must not match</source>
        <translation>一致すべきでない</translation>
    </message>
    <message>
        <source>not judged yet</source>
        <translation>まだ判定していません</translation>
    </message>
    <message>
        <source>stopped after %1 ms: the search runs away on this sample</source>
        <translation>%1 ミリ秒で中止: このサンプルでは検索が暴走します</translation>
    </message>
    <message>
        <source>matches, though it must not; first match: “%1”</source>
        <translation>一致すべきでないのに一致。最初の一致: 「%1」</translation>
    </message>
    <message>
        <source>first match: “%1”, not the expected “%2”</source>
        <translation>最初の一致: 「%1」（期待値は「%2」）</translation>
    </message>
    <message>
        <source>first match: “%1”</source>
        <translation>最初の一致: 「%1」</translation>
    </message>
    <message>
        <source>no match, as it must be</source>
        <translation>一致なし（期待どおり）</translation>
    </message>
    <message>
        <source>no match: the search got to the end of the sample (position %1), trying %2 there</source>
        <translation>一致なし: 検索はサンプルの末尾（位置 %1）まで進み、そこで %2 を試していました</translation>
    </message>
    <message>
        <source>no match: the search got as far as position %1, trying %2 there</source>
        <translation>一致なし: 検索は位置 %1 まで進み、そこで %2 を試していました</translation>
    </message>
    <message>
        <source>no match: the search made no attempt, since no position in the sample can begin a match</source>
        <translation>一致なし: サンプル中に一致を始められる位置がないため、検索は試行しませんでした</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>サンプル</translation>
    </message>
    <message>
        <source>Expected match</source>
        <translation>期待する一致</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TSamplesPane</name>
    <message>
        <source>Samples</source>
        <translation>サンプル</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Add a sample line that must match</source>
        <translation>一致すべきサンプル行を追加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Remove the selected sample</source>
        <translation>選択したサンプルを削除</translation>
    </message>
    <message>
        <source>Tick &quot;must match&quot; for lines the pattern must find something in, untick it for lines it must not; an expected match, if given, must be the first match&apos;s text. Double-click a cell to edit it.</source>
        <translation>パターンが何かを見つけるべき行には「一致すべき」にチェックを入れ、見つけてはならない行では外します。期待する一致を書いた場合は、最初の一致がその文字列でなければなりません。セルをダブルクリックすると編集できます。</translation>
    </message>
    <message>
        <source>No samples: add lines that must or must not match.</source>
        <translation>サンプルなし: 一致すべき行とすべきでない行を追加します。</translation>
    </message>
    <message>
        <source>Type a pattern to test the samples.</source>
        <translation>パターンを入力するとサンプルを判定します。</translation>
    </message>
    <message>
        <source>Testing…</source>
        <translation>判定中…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n pass</source>
        <translation>
            <numerusform>%n 件中 %1 件合格</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>matchwright::app::TSplitPane</name>
    <message>
        <source>Split</source>
        <translation>分割</translation>
    </message>
    <message>
        <source>Pieces are numbered from 1 and their index is the position in the text, 1-based as everywhere in the window. Double-click a piece to select it in the text.</source>
        <translation>断片は 1 から番号を振り、位置はウィンドウのほかの場所と同じく 1 から数えたテキスト上の位置です。断片をダブルクリックするとテキストで選択します。</translation>
    </message>
    <message>
        <source>Type a pattern to see the pieces Split cuts the text into.</source>
        <translation>パターンを入力すると、Split がテキストを分けた断片が表示されます。</translation>
    </message>
    <message>
        <source>The pattern does not compile; its error shows under it.</source>
        <translation>パターンをコンパイルできません。エラーはパターンの下に表示されています。</translation>
    </message>
    <message>
        <source>The search did not finish, so there are no pieces; the reason shows under the pattern.</source>
        <translation>検索が完了しなかったため、断片はありません。理由はパターンの下に表示されています。</translation>
    </message>
    <message>
        <source>No match: Split gives no pieces at all.</source>
        <translation>一致なし: Split は断片をまったく返しません。</translation>
    </message>
    <message>
        <source>1 piece</source>
        <translation>1 個の断片</translation>
    </message>
    <message numerus="yes">
        <source>%n pieces</source>
        <translation>
            <numerusform>%n 個の断片</numerusform>
        </translation>
    </message>
    <message>
        <source>the match list stops at %1 matches: the pieces up to there, without the rest of the text</source>
        <translation>一致の一覧は %1 件で打ち切り: そこまでの断片のみで、残りのテキストは含みません</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TToolsDock</name>
    <message>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>&amp;Show tools</source>
        <translation>ツールを表示(&amp;S)</translation>
    </message>
</context>
<context>
    <name>matchwright::app::TfrmMain</name>
    <message>
        <source>Expression:</source>
        <translation>正規表現:</translation>
    </message>
    <message>
        <source>searching…</source>
        <translation>検索中…</translation>
    </message>
    <message>
        <source>Search stopped</source>
        <translation>検索を中止しました</translation>
    </message>
    <message numerus="yes">
        <source>%n steps</source>
        <translation>
            <numerusform>%n ステップ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n backtracks</source>
        <translation>
            <numerusform>%n 回のバックトラック</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut by the memo</source>
        <translation>
            <numerusform>メモで %n 件を省略</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ミリ秒</translation>
    </message>
    <message>
        <source>invalid pattern</source>
        <translation>不正なパターン</translation>
    </message>
    <message numerus="yes">
        <source>stopped by the engine after %n matches</source>
        <translation>
            <numerusform>%n 件のマッチの後にエンジンが停止</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>stopped after %n matches</source>
        <translation>
            <numerusform>%n 件のマッチの後に停止</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>more than %n matches, the first %1 listed</source>
        <translation>
            <numerusform>%n 件以上のマッチ、最初の %1 件を一覧表示</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches, the first %1 listed</source>
        <translation>
            <numerusform>%n 件のマッチ、最初の %1 件を一覧表示</numerusform>
        </translation>
    </message>
    <message>
        <source>no match</source>
        <translation>マッチなし</translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n 件のマッチ</numerusform>
        </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>No match</source>
        <translation>マッチしません</translation>
    </message>
    <message>
        <source>Open text</source>
        <translation>テキストを開く</translation>
    </message>
    <message>
        <source>About Matchwright</source>
        <translation>Matchwright について</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>エスケープ</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>マッチ</translation>
    </message>
    <message>
        <source>NextMatch</source>
        <translation>次のマッチ</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Letters match regardless of case (i)</source>
        <translation>大文字と小文字を区別しません (i)</translation>
    </message>
    <message>
        <source>^ and $ also match at the start and end of every line (m)</source>
        <translation>^ と $ が各行の先頭と末尾にもマッチします (m)</translation>
    </message>
    <message>
        <source>Plain ( ) groups do not capture; only named groups do (n)</source>
        <translation>名前のない ( ) はキャプチャせず、名前付きグループだけがキャプチャします (n)</translation>
    </message>
    <message>
        <source>. also matches a line break (s)</source>
        <translation>. が改行にもマッチします (s)</translation>
    </message>
    <message>
        <source>Compile the pattern before searching; the result is the same</source>
        <translation>検索の前にパターンをコンパイルします。結果は変わりません</translation>
    </message>
    <message>
        <source>Blanks and line breaks in the pattern are ignored (x); # stays a character</source>
        <translation>パターン中の空白と改行を無視します (x)。# は普通の文字のままです</translation>
    </message>
    <message>
        <source>Full-width and half-width forms match each other, e.g. Ａ and A (w)</source>
        <translation>全角と半角を同一視します。例: Ａ と A (w)</translation>
    </message>
    <message>
        <source>Hiragana and katakana match each other, e.g. あ and ア (k)</source>
        <translation>ひらがなとカタカナを同一視します。例: あ と ア (k)</translation>
    </message>
    <message>
        <source>Turn the pattern into one that matches its own text literally</source>
        <translation>パターンを、その文字列そのものにマッチするパターンに変えます</translation>
    </message>
    <message>
        <source>Find the first match and show it and its groups in the grid (Return)</source>
        <translation>最初のマッチを探し、そのグループとともに表に表示します (Return)</translation>
    </message>
    <message>
        <source>Find the match after the one shown (F3)</source>
        <translation>表示中のマッチの次を探します (F3)</translation>
    </message>
    <message>
        <source>The pattern; every match is highlighted as you type</source>
        <translation>パターン。入力するたびにすべてのマッチが強調表示されます</translation>
    </message>
    <message>
        <source>Every match of the text; select one to see it in the text and the grid</source>
        <translation>テキスト中のすべてのマッチ。選ぶとテキストと表に表示されます</translation>
    </message>
    <message>
        <source>What the engine did for the live search: the steps of the automaton it tried, how often it went back to an earlier choice, and how many paths the runaway memo cut because they had failed before</source>
        <translation>ライブ検索でエンジンが行ったこと: 試したオートマトンのステップ数、前の選択肢に戻った回数、以前に失敗したため暴走防止メモが省いた経路の数</translation>
    </message>
    <message>
        <source>Stop the search that is running (Esc)</source>
        <translation>実行中の検索を中止します (Esc)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open text…</source>
        <translation>テキストを開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Read a UTF-8 or UTF-16 text file into the text field</source>
        <translation>UTF-8 または UTF-16 のテキストファイルをテキスト欄に読み込みます</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>ツール(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About Matchwright</source>
        <translation>Matchwright について(&amp;A)</translation>
    </message>
    <message>
        <source>Hint: # is an ordinary character here, not the start of a comment; write (?#…) for a comment</source>
        <translation>ヒント: ここでは # は普通の文字で、コメントの始まりではありません。コメントには (?#…) を使います</translation>
    </message>
    <message>
        <source>&lt;b&gt;Matchwright %1&lt;/b&gt;&lt;p&gt;Try out regular expressions on the engine underneath it.&lt;/p&gt;</source>
        <translation>&lt;b&gt;Matchwright %1&lt;/b&gt;&lt;p&gt;正規表現を、その下で動くエンジンでそのまま試せます。&lt;/p&gt;</translation>
    </message>
</context>
</TS>

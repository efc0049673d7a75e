<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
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
        <translation><numerusform>%n ステップ</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n backtracks</source>
        <translation><numerusform>%n 回のバックトラック</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n cut by the memo</source>
        <translation><numerusform>メモで %n 件を省略</numerusform></translation>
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
        <translation><numerusform>%n 件のマッチの後にエンジンが停止</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>stopped after %n matches</source>
        <translation><numerusform>%n 件のマッチの後に停止</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>more than %n matches, the first %1 listed</source>
        <translation><numerusform>%n 件以上のマッチ、最初の %1 件を一覧表示</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n matches, the first %1 listed</source>
        <translation><numerusform>%n 件のマッチ、最初の %1 件を一覧表示</numerusform></translation>
    </message>
    <message>
        <source>no match</source>
        <translation>マッチなし</translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation><numerusform>%n 件のマッチ</numerusform></translation>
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
        <source>&lt;b&gt;Matchwright&lt;/b&gt;&lt;p&gt;Try out regular expressions on the engine underneath it.&lt;/p&gt;</source>
        <translation>&lt;b&gt;Matchwright&lt;/b&gt;&lt;p&gt;正規表現を、その下で動くエンジンでそのまま試せます。&lt;/p&gt;</translation>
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
</context>
</TS>
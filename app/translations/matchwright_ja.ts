<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>EngineMessage</name>
    <message>
        <source>Unmatched {</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group number &lt;%1&gt; is out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no group named &lt;%1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group number &lt;%1&gt; cannot be referred to from here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group name &lt;%1&gt; is malformed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group name contains an invalid character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This recursion may never end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A look-behind cannot hold text of varying length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A conditional has too many branches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The expression is not terminated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malformed escape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A POSIX class can only be used inside a character class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Callout numbers run from 0 to 255</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unrecognised condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A backtracking control verb is not terminated properly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This group cannot be referred to by number; use its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exec has not been called</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat count too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The minimum is greater than the maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[:%1:] is not a POSIX class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid range in a character class [%1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing group name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing group number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group is not terminated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmatched (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The option setting is not terminated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{%1} is not a property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something of zero length cannot be repeated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The expression does not end properly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid character class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group name &lt;%1&gt; is defined more than once; its subexpression cannot be called</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unrecognised expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hexadecimal digit expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beyond the range of code points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A look-ahead cannot be repeated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmatched [</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing }</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brackets nested too deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The match nested too deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search backtracked more often than its limit allows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search was stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recursion repeats at the same position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in “%2”</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

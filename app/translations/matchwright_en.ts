<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Explain</name>
    <message numerus="yes">
        <source>exactly %n times</source>
        <translation>
            <numerusform>exactly %n time</numerusform>
            <numerusform>exactly %n times</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n or more %1</source>
        <translation>
            <numerusform>%n or more %1</numerusform>
            <numerusform>%n or more %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n or more times:</source>
        <translation>
            <numerusform>%n or more times:</numerusform>
            <numerusform>%n or more times:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>exactly %n %1</source>
        <translation>
            <numerusform>exactly %n %1</numerusform>
            <numerusform>exactly %n %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>exactly %n times:</source>
        <translation>
            <numerusform>exactly %n time:</numerusform>
            <numerusform>exactly %n times:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>either of %n alternatives</source>
        <translation>
            <numerusform>either of %n alternative</numerusform>
            <numerusform>either of %n alternatives</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>matchwright::app::TComparePane</name>
    <message numerus="yes">
        <source>the first %n matches</source>
        <translation>
            <numerusform>the first match</numerusform>
            <numerusform>the first %n matches</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n match</numerusform>
            <numerusform>%n matches</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>stopped at its time limit of %1 ms after %n matches</source>
        <translation>
            <numerusform>stopped at its time limit of %1 ms after %n match</numerusform>
            <numerusform>stopped at its time limit of %1 ms after %n matches</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>stopped at its step or stack limit after %n matches</source>
        <translation>
            <numerusform>stopped at its step or stack limit after %n match</numerusform>
            <numerusform>stopped at its step or stack limit after %n matches</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>matchwright::app::TDebugPane</name>
    <message numerus="yes">
        <source>attempt at %1: matches, %n steps</source>
        <translation>
            <numerusform>attempt at %1: matches, %n step</numerusform>
            <numerusform>attempt at %1: matches, %n steps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>attempt at %1: fails, %n steps</source>
        <translation>
            <numerusform>attempt at %1: fails, %n step</numerusform>
            <numerusform>attempt at %1: fails, %n steps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>matchwright::app::TReplacePane</name>
    <message numerus="yes">
        <source>%n replacements</source>
        <translation>
            <numerusform>%n replacement</numerusform>
            <numerusform>%n replacements</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>stopped after the first %n replacements</source>
        <translation>
            <numerusform>stopped after the first replacement</numerusform>
            <numerusform>stopped after the first %n replacements</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>matchwright::app::TSamplesPane</name>
    <message numerus="yes">
        <source>%1 of %n pass</source>
        <translation>
            <numerusform>%1 of %n pass</numerusform>
            <numerusform>%1 of %n pass</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>matchwright::app::TSplitPane</name>
    <message numerus="yes">
        <source>%n pieces</source>
        <translation>
            <numerusform>%n piece</numerusform>
            <numerusform>%n pieces</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>matchwright::app::TfrmMain</name>
    <message numerus="yes">
        <source>%n steps</source>
        <translation>
            <numerusform>%n step</numerusform>
            <numerusform>%n steps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n backtracks</source>
        <translation>
            <numerusform>%n backtrack</numerusform>
            <numerusform>%n backtracks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cut by the memo</source>
        <translation>
            <numerusform>%n cut by the memo</numerusform>
            <numerusform>%n cut by the memo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>stopped by the engine after %n matches</source>
        <translation>
            <numerusform>stopped by the engine after %n match</numerusform>
            <numerusform>stopped by the engine after %n matches</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>stopped after %n matches</source>
        <translation>
            <numerusform>stopped after %n match</numerusform>
            <numerusform>stopped after %n matches</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>more than %n matches, the first %1 listed</source>
        <translation>
            <numerusform>more than %n match, the first %1 listed</numerusform>
            <numerusform>more than %n matches, the first %1 listed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches, the first %1 listed</source>
        <translation>
            <numerusform>%n match, the first %1 listed</numerusform>
            <numerusform>%n matches, the first %1 listed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n match</numerusform>
            <numerusform>%n matches</numerusform>
        </translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>matchwright::app::TfrmMain</name>
    <message numerus="yes">
        <source>%n steps</source>
        <translation><numerusform>%n step</numerusform><numerusform>%n steps</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n backtracks</source>
        <translation><numerusform>%n backtrack</numerusform><numerusform>%n backtracks</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n cut by the memo</source>
        <translation><numerusform>%n cut by the memo</numerusform><numerusform>%n cut by the memo</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>stopped by the engine after %n matches</source>
        <translation><numerusform>stopped by the engine after %n match</numerusform><numerusform>stopped by the engine after %n matches</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>stopped after %n matches</source>
        <translation><numerusform>stopped after %n match</numerusform><numerusform>stopped after %n matches</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>more than %n matches, the first %1 listed</source>
        <translation><numerusform>more than %n match, the first %1 listed</numerusform><numerusform>more than %n matches, the first %1 listed</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n matches, the first %1 listed</source>
        <translation><numerusform>%n match, the first %1 listed</numerusform><numerusform>%n matches, the first %1 listed</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation><numerusform>%n match</numerusform><numerusform>%n matches</numerusform></translation>
    </message>
</context>
</TS>
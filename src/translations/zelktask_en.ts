<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TfrmDLGSettings</name>
    <message numerus="yes">
        <source>Are you sure you want to delete %n items?</source>
        <translation>
            <numerusform>Are you sure you want to delete %n items?</numerusform>
            <numerusform>Are you sure you want to delete %n items?</numerusform>
        </translation>
    </message>
</context>
</TS>

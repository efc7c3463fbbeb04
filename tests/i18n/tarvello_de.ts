<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- SPDX-FileCopyrightText: 2026 Tarvello developers -->
<!-- SPDX-License-Identifier: MIT -->
<!-- A catalogue of another language, for the tests only: a few strings,
     enough to see that the one chosen takes the window over. -->
<TS version="2.1" language="de_DE" sourcelanguage="fr_FR">
<context>
    <name>tarvello::TForm1</name>
    <message>
        <source>Calcul</source>
        <translation>Berechnen</translation>
    </message>
</context>
<context>
    <name>tarvello::CalendarWords</name>
    <message>
        <source>dddd d MMMM yyyy</source>
        <comment>a day said, as Qt writes dates</comment>
        <translation>dddd, d. MMMM yyyy</translation>
    </message>
</context>
</TS>

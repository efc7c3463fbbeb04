<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr_FR">
<context>
    <name>tarvello::CalendarDropDown</name>
    <message>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Mois suivant</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>Mois précédent</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <comment>the month shown, as Qt writes dates</comment>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>%1, jour choisi : %2</source>
        <comment>a month button pressed: the month shown, the day chosen</comment>
        <translation>%1, day chosen: %2</translation>
    </message>
</context>
<context>
    <name>tarvello::CalendarWords</name>
    <message>
        <source>dddd d MMMM yyyy</source>
        <comment>a day said, as Qt writes dates</comment>
        <translation>dddd d MMMM yyyy</translation>
    </message>
</context>
<context>
    <name>tarvello::DateText</name>
    <message>
        <source>jj</source>
        <comment>the day, on two digits</comment>
        <translation>dd</translation>
    </message>
    <message>
        <source>j</source>
        <comment>the day</comment>
        <translation>d</translation>
    </message>
    <message>
        <source>mm</source>
        <comment>the month, on two digits</comment>
        <translation>mm</translation>
    </message>
    <message>
        <source>m</source>
        <comment>the month</comment>
        <translation>m</translation>
    </message>
    <message>
        <source>mmm</source>
        <comment>the month, by its name</comment>
        <translation>mmm</translation>
    </message>
    <message>
        <source>aaaa</source>
        <comment>the year, on four digits</comment>
        <translation>yyyy</translation>
    </message>
    <message>
        <source>Ce texte n&apos;est pas une date&#xa0;: %1.</source>
        <comment>the pattern of a date</comment>
        <translation>This is not a date: %1.</translation>
    </message>
    <message>
        <source>L&apos;année s&apos;écrit avec quatre chiffres.</source>
        <translation>The year is written with four digits.</translation>
    </message>
    <message>
        <source>L&apos;année doit aller de %1 à %2.</source>
        <translation>The year must be from %1 to %2.</translation>
    </message>
    <message>
        <source>Le jour doit aller de 1 à 31.</source>
        <translation>The day must be from 1 to 31.</translation>
    </message>
    <message>
        <source>Le mois doit aller de 1 à 12.</source>
        <translation>The month must be from 1 to 12.</translation>
    </message>
    <message>
        <source>Mois inconnu&#xa0;: %1.</source>
        <comment>the letters typed</comment>
        <translation>Unknown month: %1.</translation>
    </message>
    <message>
        <source>%1 n&apos;a que %2 jours.</source>
        <comment>the month, its days; its year not known yet</comment>
        <translation>%1 has only %2 days.</translation>
    </message>
    <message>
        <source>%1 %2 n&apos;a que %3 jours.</source>
        <comment>the month, its year, its days</comment>
        <translation>%1 %2 has only %3 days.</translation>
    </message>
    <message>
        <source>Aucune date&#xa0;: %1.</source>
        <comment>the pattern of a date</comment>
        <translation>No date: %1.</translation>
    </message>
    <message>
        <source>Date incomplète&#xa0;: %1.</source>
        <comment>the pattern of a date</comment>
        <translation>Incomplete date: %1.</translation>
    </message>
</context>
<context>
    <name>tarvello::ErrorText</name>
    <message>
        <source>Opération en virgule flottante incorrecte</source>
        <translation>Invalid floating-point operation</translation>
    </message>
    <message>
        <source>Date incorrecte : %1-%2-%3</source>
        <comment>year, month, day as given</comment>
        <translation>Invalid date: %1-%2-%3</translation>
    </message>
    <message>
        <source>Heure incorrecte : %1:%2:%3</source>
        <comment>hour, minute, second as given</comment>
        <translation>Invalid time: %1:%2:%3</translation>
    </message>
    <message>
        <source>Date incorrecte</source>
        <translation>Invalid date</translation>
    </message>
    <message>
        <source>Date locale introuvable</source>
        <translation>The local date cannot be found</translation>
    </message>
    <message>
        <source>Séparateur décimal incorrect : il faut un seul caractère</source>
        <translation>Invalid decimal separator: it must be a single character</translation>
    </message>
    <message>
        <source>Erreur inattendue</source>
        <translation>Unexpected error</translation>
    </message>
</context>
<context>
    <name>tarvello::TForm1</name>
    <message>
        <source>Déclinaison</source>
        <translation>Declination</translation>
    </message>
    <message>
        <source>Ascension droite</source>
        <translation>Right ascension</translation>
    </message>
    <message>
        <source>Coordonnées équatoriales du Soleil</source>
        <translation>Equatorial coordinates of the Sun</translation>
    </message>
    <message>
        <source>Calcul</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>La date du jour, en l&apos;an %1, est hors des années %2 à %3&#xa0;: le calcul est fait pour le %4</source>
        <translation>Today&apos;s date, in the year %1, is outside the years %2 to %3: the calculation is for %4</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a result said: its caption, then its text</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>results said one after the other</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Équation du temps</source>
        <translation>Equation of time</translation>
    </message>
    <message>
        <source>L&apos;année…</source>
        <translation>The year…</translation>
    </message>
    <message>
        <source>L&apos;année</source>
        <translation>The year</translation>
    </message>
    <message>
        <source>Pour le %1, à 0&#xa0;h&#xa0;UT.</source>
        <comment>the day the results are for, and the instant: 0 h universal time</comment>
        <translation>For %1, at 0&#xa0;h&#xa0;UT.</translation>
    </message>
    <message>
        <source>Pour le %1, à 0&#xa0;h&#xa0;UT&#xa0;; la date saisie n&apos;est pas encore calculée.</source>
        <comment>the day the results are for, the instant, and that the field shows another</comment>
        <translation>For %1, at 0&#xa0;h&#xa0;UT; the date typed is not calculated yet.</translation>
    </message>
    <message>
        <source>Résultats du %1, pas de la date saisie&#xa0;: %2</source>
        <comment>the day of the results shown, then the results said</comment>
        <translation>Results for %1, not the date typed: %2</translation>
    </message>
</context>
<context>
    <name>tarvello::YearChart</name>
    <message>
        <source>Déclinaison au fil de l&apos;année</source>
        <translation>Declination through the year</translation>
    </message>
    <message>
        <source>Analemme</source>
        <translation>Analemma</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
</context>
<context>
    <name>tarvello::YearView</name>
    <message>
        <source>□ le jour choisi (flèches, Page préc., Page suiv., Début, Fin ; Entrée le calcule)   ● le jour des résultats   ◇ les saisons</source>
        <translation>□ the chosen day (arrows, Page Up, Page Down, Home, End; Enter calculates it)   ● the day of the results   ◇ the seasons</translation>
    </message>
    <message>
        <source>Les saisons</source>
        <translation>The seasons</translation>
    </message>
    <message>
        <source>Enregistrer en SVG…</source>
        <translation>Save as SVG…</translation>
    </message>
    <message>
        <source>Enregistrer en PNG…</source>
        <translation>Save as PNG…</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image</source>
        <translation>Save the picture</translation>
    </message>
    <message>
        <source>L&apos;image n&apos;a pas pu être enregistrée dans %1.</source>
        <translation>The picture could not be saved in %1.</translation>
    </message>
</context>
<context>
    <name>tarvello::YearWords</name>
    <message>
        <source>%1&#xa0;: déclinaison %2, équation du temps %3</source>
        <comment>a day of the year said: the day, its declination, its equation of time</comment>
        <translation>%1: declination %2, equation of time %3</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <comment>a day, as Qt writes dates</comment>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>Équinoxe de mars</source>
        <translation>March equinox</translation>
    </message>
    <message>
        <source>Solstice de juin</source>
        <translation>June solstice</translation>
    </message>
    <message>
        <source>Équinoxe de septembre</source>
        <translation>September equinox</translation>
    </message>
    <message>
        <source>Solstice de décembre</source>
        <translation>December solstice</translation>
    </message>
    <message>
        <source>d MMMM yyyy, HH:mm</source>
        <comment>a season&apos;s instant, as Qt writes dates</comment>
        <translation>d MMMM yyyy, HH:mm</translation>
    </message>
    <message>
        <source>UT</source>
        <comment>universal time</comment>
        <translation>UT</translation>
    </message>
    <message>
        <source>%1&#xa0;: %2 (%3)</source>
        <comment>a season, its instant, its clock</comment>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message>
        <source>L&apos;année %1</source>
        <translation>The year %1</translation>
    </message>
</context>
</TS>

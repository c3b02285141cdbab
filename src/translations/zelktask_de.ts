<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutTexts</name>
    <message>
        <source>The Zelk Range is a collection of small utilities and apps that aim to be useful, simple and functional: each does one job, stays out of the way while it does it, and keeps its settings in a plain text file that you can read and edit.

zelkTask is the range&apos;s task scheduler. It lives in the notification area and runs your scripts, programs and documents at the times you choose, or whenever a file you watch changes.

Visit the web site under Links for news of the range, and to send your ideas and error reports.</source>
        <translation>Zelk Range ist eine Sammlung kleiner Hilfsprogramme und Apps, die nützlich, einfach und funktional sein wollen: Jedes erledigt eine Aufgabe, hält sich dabei im Hintergrund und speichert seine Einstellungen in einer einfachen Textdatei, die Sie lesen und bearbeiten können.

zelkTask ist der Aufgabenplaner der Reihe. Es sitzt im Infobereich und öffnet Ihre Skripte, Programme und Dokumente zu den Zeiten, die Sie wählen, oder sobald sich eine überwachte Datei ändert.

Auf der Website unter „Links“ finden Sie Neuigkeiten zur Reihe und können Ihre Ideen und Fehlerberichte einsenden.</translation>
    </message>
    <message>
        <source>Every picture of zelkTask was drawn for it in SVG, the open vector format of the W3C.</source>
        <translation>Jedes Bild von zelkTask wurde eigens dafür in SVG gezeichnet, dem offenen Vektorformat des W3C.</translation>
    </message>
    <message>
        <source>Qt, the toolkit behind the tray icon, the menus and every window.</source>
        <translation>Qt, das Toolkit hinter dem Symbol im Infobereich, den Menüs und jedem Fenster.</translation>
    </message>
    <message>
        <source>The Unicode Character Database, whose case folding table matches names in any language.</source>
        <translation>Die Unicode Character Database, mit deren Tabelle der Groß- und Kleinschreibung Namen in jeder Sprache verglichen werden.</translation>
    </message>
    <message>
        <source>GoogleTest, the framework that runs the tests of zelkTask.</source>
        <translation>GoogleTest, das Framework, mit dem die Tests von zelkTask laufen.</translation>
    </message>
</context>
<context>
    <name>AddFilesDialog</name>
    <message>
        <source>Executable (*.sh *.py *.pl *.rb *.desktop *.AppImage *.exe *.cmd *.com *.js *.vs *.bin *.java *.vbsript *.bat)</source>
        <translation>Ausführbare Dateien (*.sh *.py *.pl *.rb *.desktop *.AppImage *.exe *.cmd *.com *.js *.vs *.bin *.java *.vbsript *.bat)</translation>
    </message>
    <message>
        <source>Any File (*.*) (*)</source>
        <translation>Alle Dateien (*.*) (*)</translation>
    </message>
    <message>
        <source>Add Files To Schedule</source>
        <translation>Dateien zum Zeitplan hinzufügen</translation>
    </message>
</context>
<context>
    <name>FileNameEdit</name>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
</context>
<context>
    <name>FileWatchMonitor</name>
    <message>
        <source>Could not read %1 (%2). The file watch waits until it can.</source>
        <translation>%1 konnte nicht gelesen werden (%2). Die Dateiüberwachung wartet, bis es wieder geht.</translation>
    </message>
    <message>
        <source>Could not run %1 (%2).</source>
        <translation>%1 konnte nicht geöffnet werden (%2).</translation>
    </message>
    <message>
        <source>Could not store the file watch in %1 (%2). An action that has run is not run again for the same change.</source>
        <translation>Die Dateiüberwachung konnte nicht in %1 gespeichert werden (%2). Eine Aktion, die schon gelaufen ist, läuft für dieselbe Änderung nicht noch einmal.</translation>
    </message>
    <message>
        <source>The file watch stopped this round (%1).</source>
        <translation>Die Dateiüberwachung hat diesen Durchgang abgebrochen (%1).</translation>
    </message>
</context>
<context>
    <name>LockNotice</name>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>read-only file system</source>
        <translation>schreibgeschütztes Dateisystem</translation>
    </message>
    <message>
        <source>no space left on device</source>
        <translation>kein Platz mehr auf dem Gerät</translation>
    </message>
    <message>
        <source>open to other users (mode %1)</source>
        <translation>für andere Benutzer offen (Modus %1)</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>zelkTask runs without its one-copy lock</source>
        <translation>zelkTask läuft ohne seine Sperre gegen eine zweite Kopie</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No folder can hold the lock that keeps a second copy from running with %1, so a second start may run its tasks again. %2.</source>
        <translation>Kein Ordner kann die Sperre aufnehmen, die eine zweite Kopie mit %1 verhindert; ein zweiter Start kann die Aufgaben daher noch einmal ausführen. %2.</translation>
    </message>
    <message>
        <source>zelkTask runs on another computer too</source>
        <translation>zelkTask läuft auch auf einem anderen Computer</translation>
    </message>
    <message>
        <source>A copy of zelkTask runs with %1 on %2, which shares this home folder: both copies run its tasks.</source>
        <translation>Eine Kopie von zelkTask läuft mit %1 auf %2, der diesen persönlichen Ordner mitbenutzt: Beide Kopien führen die Aufgaben aus.</translation>
    </message>
</context>
<context>
    <name>NoTrayNotice</name>
    <message>
        <source>zelkTask runs without a tray icon</source>
        <translation>zelkTask läuft ohne Symbol im Infobereich</translation>
    </message>
    <message>
        <source>Open zelkTask from the applications menu to edit the schedule. A right click on its entry there offers File Watch, Toggle Tasks and Exit.</source>
        <translation>Öffnen Sie zelkTask über das Anwendungsmenü, um den Zeitplan zu bearbeiten. Ein Rechtsklick auf seinen Eintrag dort bietet Dateiüberwachung, Aufgaben ein/aus und Beenden.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>read the file watch list</source>
        <translation>Das Lesen der Dateiüberwachungsliste</translation>
    </message>
    <message>
        <source>store the file watch list</source>
        <translation>Das Speichern der Dateiüberwachungsliste</translation>
    </message>
    <message>
        <source>Could not %1.

File: %2
Reason: %3</source>
        <translation>%1 ist fehlgeschlagen.

Datei: %2
Grund: %3</translation>
    </message>
</context>
<context>
    <name>RequestRunner</name>
    <message>
        <source>zelkTask: tasks are on</source>
        <translation>zelkTask: Aufgaben sind eingeschaltet</translation>
    </message>
    <message>
        <source>Tasks run at their set times and the file watch acts again.</source>
        <translation>Die Aufgaben laufen zu ihren festgelegten Zeiten, und die Dateiüberwachung ist wieder aktiv.</translation>
    </message>
    <message>
        <source>zelkTask: tasks are off</source>
        <translation>zelkTask: Aufgaben sind ausgeschaltet</translation>
    </message>
    <message>
        <source>No task runs until tasks are switched on again (Toggle Tasks).</source>
        <translation>Bis zum Wiedereinschalten läuft keine Aufgabe (Aufgaben ein/aus).</translation>
    </message>
</context>
<context>
    <name>ScheduleEvents</name>
    <message>
        <source>By The Calender</source>
        <translation>Nach Kalender</translation>
    </message>
    <message>
        <source>New Day</source>
        <translation>Neuer Tag</translation>
    </message>
    <message>
        <source>New Week</source>
        <translation>Neue Woche</translation>
    </message>
    <message>
        <source>New Month</source>
        <translation>Neuer Monat</translation>
    </message>
    <message>
        <source>New Year</source>
        <translation>Neues Jahr</translation>
    </message>
    <message>
        <source>By Minutes</source>
        <translation>Nach Minuten</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>Alle 5 Minuten</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>Alle 10 Minuten</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>Alle 15 Minuten</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>Alle 30 Minuten</translation>
    </message>
    <message>
        <source>On the Hour</source>
        <translation>Zur vollen Stunde</translation>
    </message>
    <message>
        <source>Special Events</source>
        <translation>Besondere Ereignisse</translation>
    </message>
    <message>
        <source>Application Startup</source>
        <translation>Programmstart</translation>
    </message>
    <message>
        <source>Application Shutdown</source>
        <translation>Programmende</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>zelkTask is a simple task manager and scheduler. From the notification area it runs the files you choose at schedule events: every hour or day, every 5, 10, 15 or 30 minutes, every week, month or year, and when it starts or closes.

Its file watch launches an action of your choice whenever a watched file changes. zelkTask is meant above all for running scripts; programs and documents work as well.

Send your ideas and error reports through the web site link above.</source>
        <translation>zelkTask ist eine einfache Aufgabenverwaltung mit Zeitplan. Vom Infobereich aus öffnet es die Dateien Ihrer Wahl zu festen Ereignissen: jede Stunde oder jeden Tag, alle 5, 10, 15 oder 30 Minuten, jede Woche, jeden Monat oder jedes Jahr sowie beim Starten und Beenden.

Seine Dateiüberwachung startet eine Aktion Ihrer Wahl, sobald sich eine überwachte Datei ändert. zelkTask ist vor allem dafür gedacht, Skripte auszuführen; Programme und Dokumente gehen ebenso.

Ihre Ideen und Fehlerberichte senden Sie bitte über den Link zur Website oben.</translation>
    </message>
    <message>
        <source>About zelkTask</source>
        <translation>Über zelkTask</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>What zelkTask does</source>
        <translation>Was zelkTask tut</translation>
    </message>
</context>
<context>
    <name>TfrmAsk</name>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
</context>
<context>
    <name>TfrmDLGAbout</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Application Details</source>
        <translation>Programmdetails</translation>
    </message>
    <message>
        <source>With Thanks</source>
        <translation>Danksagung</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Product Version</source>
        <translation>Produktversion</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Current Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Computer Name</source>
        <translation>Computername</translation>
    </message>
    <message>
        <source>About Zelk Range</source>
        <translation>Über Zelk Range</translation>
    </message>
    <message>
        <source>This Application Details</source>
        <translation>Details dieses Programms</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>With Thanks To...</source>
        <translation>Mit Dank an …</translation>
    </message>
    <message>
        <source>%1 Website</source>
        <translation>Website von %1</translation>
    </message>
    <message>
        <source>About Zelk Range %1</source>
        <translation>Über Zelk Range %1</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>About the Zelk Range</source>
        <translation>Über Zelk Range</translation>
    </message>
    <message>
        <source>Application details</source>
        <translation>Programmdetails</translation>
    </message>
    <message>
        <source>Thanks to %1</source>
        <translation>Dank an %1</translation>
    </message>
</context>
<context>
    <name>TfrmDLGFileWatch</name>
    <message>
        <source>File Watch Editor</source>
        <translation>Dateiüberwachung bearbeiten</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Remove missing files</source>
        <translation>Fehlende Dateien entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Run the action</source>
        <translation>Aktion ausführen</translation>
    </message>
    <message>
        <source>File To Watch</source>
        <translation>Überwachte Datei</translation>
    </message>
    <message>
        <source>Check Sum</source>
        <translation>Prüfsumme</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Are you sure, this may remove items with no undo?</source>
        <translation>Dabei werden möglicherweise Einträge unwiderruflich entfernt. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Are you sure this will delete ALL entries?</source>
        <translation>Dadurch werden ALLE Einträge gelöscht. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Could not run %1 (%2).</source>
        <translation>%1 konnte nicht geöffnet werden (%2).</translation>
    </message>
    <message>
        <source>Adds a watched file</source>
        <translation>Fügt eine überwachte Datei hinzu</translation>
    </message>
    <message>
        <source>Edits the selected watched file</source>
        <translation>Bearbeitet die ausgewählte überwachte Datei</translation>
    </message>
    <message>
        <source>Deletes the selected watched files</source>
        <translation>Löscht die ausgewählten überwachten Dateien</translation>
    </message>
    <message>
        <source>Removes the watched files that do not exist</source>
        <translation>Entfernt die überwachten Dateien, die nicht mehr existieren</translation>
    </message>
    <message>
        <source>Removes every watched file from the list</source>
        <translation>Entfernt alle überwachten Dateien aus der Liste</translation>
    </message>
    <message>
        <source>Runs the action file of the selected watched file now</source>
        <translation>Führt die Aktionsdatei der ausgewählten überwachten Datei jetzt aus</translation>
    </message>
    <message>
        <source>Watched files</source>
        <translation>Überwachte Dateien</translation>
    </message>
</context>
<context>
    <name>TfrmDLGFileWatchItem</name>
    <message>
        <source>File Watch Item Editor</source>
        <translation>Überwachten Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>Any File (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>File to watch</source>
        <translation>Zu überwachende Datei</translation>
    </message>
    <message>
        <source>Action file to run</source>
        <translation>Auszuführende Aktionsdatei</translation>
    </message>
    <message>
        <source>Scripts and Programs (*.sh *.py *.pl *.js *.bat *.cmd *.exe *.vs *.vb)</source>
        <translation>Skripte und Programme (*.sh *.py *.pl *.js *.bat *.cmd *.exe *.vs *.vb)</translation>
    </message>
    <message>
        <source>File To Watch : </source>
        <translation>Überwachte Datei: </translation>
    </message>
    <message>
        <source>Action File : </source>
        <translation>Aktionsdatei: </translation>
    </message>
    <message>
        <source>This file name cannot be stored:

%1

A name in the file watch list cannot hold a line break or &quot;|&quot;.</source>
        <translation>Dieser Dateiname kann nicht gespeichert werden:

%1

Ein Name in der Liste der Dateiüberwachung darf weder einen Zeilenumbruch noch „|“ enthalten.</translation>
    </message>
    <message>
        <source>Choose the file to watch</source>
        <translation>Zu überwachende Datei auswählen</translation>
    </message>
    <message>
        <source>Choose the action file</source>
        <translation>Aktionsdatei auswählen</translation>
    </message>
</context>
<context>
    <name>TfrmDLGSettings</name>
    <message>
        <source>zelkTask Manager</source>
        <translation>zelkTask-Verwaltung</translation>
    </message>
    <message>
        <source>read the task list</source>
        <translation>Das Lesen der Aufgabenliste</translation>
    </message>
    <message>
        <source>save the task list</source>
        <translation>Das Speichern der Aufgabenliste</translation>
    </message>
    <message>
        <source>This file name cannot be stored: the configuration file keeps one entry a line, and the name holds a line break.

%1</source>
        <translation>Dieser Dateiname kann nicht gespeichert werden: Die Konfigurationsdatei führt einen Eintrag pro Zeile, und der Name enthält einen Zeilenumbruch.

%1</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete %n items?</source>
        <translation>
            <numerusform>Möchten Sie wirklich %n Eintrag löschen?</numerusform>
            <numerusform>Möchten Sie wirklich %n Einträge löschen?</numerusform>
        </translation>
    </message>
    <message>
        <source>This will clear the task list, are you sure?</source>
        <translation>Dadurch wird die Aufgabenliste geleert. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Are you sure, this may remove items?</source>
        <translation>Dabei werden möglicherweise Einträge entfernt. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Schedule events</source>
        <translation>Zeitplan-Ereignisse</translation>
    </message>
    <message>
        <source>Task list</source>
        <translation>Aufgabenliste</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Adds files to the task list</source>
        <translation>Fügt der Aufgabenliste Dateien hinzu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Deletes the selected tasks</source>
        <translation>Löscht die ausgewählten Aufgaben</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Removes every task from the list</source>
        <translation>Entfernt alle Aufgaben aus der Liste</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Moves the current task one place up</source>
        <translation>Verschiebt die aktuelle Aufgabe um eine Stelle nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Moves the current task one place down</source>
        <translation>Verschiebt die aktuelle Aufgabe um eine Stelle nach unten</translation>
    </message>
    <message>
        <source>Run now</source>
        <translation>Jetzt ausführen</translation>
    </message>
    <message>
        <source>Runs the current task now</source>
        <translation>Führt die aktuelle Aufgabe jetzt aus</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Sorts the tasks by name</source>
        <translation>Sortiert die Aufgaben nach Namen</translation>
    </message>
    <message>
        <source>Remove missing files</source>
        <translation>Fehlende Dateien entfernen</translation>
    </message>
    <message>
        <source>Removes the tasks whose file is gone</source>
        <translation>Entfernt die Aufgaben, deren Datei nicht mehr existiert</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Toggle Tasks</source>
        <translation>Aufgaben ein/aus</translation>
    </message>
    <message>
        <source>About zelkTask</source>
        <translation>Über zelkTask</translation>
    </message>
    <message>
        <source>About Zelk Range</source>
        <translation>Über Zelk Range</translation>
    </message>
    <message>
        <source>File Watch</source>
        <translation>Dateiüberwachung</translation>
    </message>
    <message>
        <source>Task Scheduler</source>
        <translation>Aufgabenplaner</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Could not show the window (%1).</source>
        <translation>Das Fenster konnte nicht angezeigt werden (%1).</translation>
    </message>
    <message>
        <source>Could not run the %1 tasks (%2).</source>
        <translation>Die Aufgaben von %1 konnten nicht geöffnet werden (%2).</translation>
    </message>
    <message>
        <source>Could not save %1 (%2).</source>
        <translation>%1 konnte nicht gespeichert werden (%2).</translation>
    </message>
    <message>
        <source>Could not read %1 (%2). zelkTask leaves the file alone and goes on with its default settings.</source>
        <translation>%1 konnte nicht gelesen werden (%2). zelkTask lässt die Datei unverändert und arbeitet mit seinen Standardeinstellungen weiter.</translation>
    </message>
    <message>
        <source>Click: tasks on or off. Double click: schedule editor.</source>
        <translation>Klick: Aufgaben ein oder aus. Doppelklick: Zeitplan bearbeiten.</translation>
    </message>
    <message>
        <source>zelkTask menu</source>
        <translation>zelkTask-Menü</translation>
    </message>
    <message>
        <source>Click: tasks on or off. Schedule editor: &quot;Task Scheduler&quot; in the menu.</source>
        <translation>Klick: Aufgaben ein oder aus. Zeitplan bearbeiten: „Aufgabenplaner“ im Menü.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutTexts</name>
    <message>
        <source>The Zelk Range is a collection of small utilities and apps that aim to be useful, simple and functional: each does one job, stays out of the way while it does it, and keeps its settings in a plain text file that you can read and edit.

zelkTask is the range&apos;s task scheduler. It lives in the notification area and runs your scripts, programs and documents at the times you choose, or whenever a file you watch changes.

Visit the web site under Links for news of the range, and to send your ideas and error reports.</source>
        <translation>Zelk Range est une collection de petits utilitaires et applications qui se veulent utiles, simples et fonctionnels&#xa0;: chacun fait une seule chose, se fait oublier pendant qu’il la fait et garde ses réglages dans un simple fichier texte que vous pouvez lire et modifier.

zelkTask est le planificateur de tâches de la gamme. Il réside dans la zone de notification et ouvre vos scripts, programmes et documents aux moments que vous choisissez, ou dès qu’un fichier que vous surveillez change.

Rendez-vous sur le site web, sous «&#xa0;Liens&#xa0;», pour suivre l’actualité de la gamme et nous envoyer vos idées et rapports d’erreur.</translation>
    </message>
    <message>
        <source>Every picture of zelkTask was drawn for it in SVG, the open vector format of the W3C.</source>
        <translation>Chaque image de zelkTask a été dessinée spécialement pour lui en SVG, le format vectoriel ouvert du W3C.</translation>
    </message>
    <message>
        <source>Qt, the toolkit behind the tray icon, the menus and every window.</source>
        <translation>Qt, la boîte à outils derrière l’icône de notification, les menus et chaque fenêtre.</translation>
    </message>
    <message>
        <source>The Unicode Character Database, whose case folding table matches names in any language.</source>
        <translation>La base de données des caractères Unicode, dont la table d’équivalence des casses permet de comparer des noms dans toutes les langues.</translation>
    </message>
    <message>
        <source>GoogleTest, the framework that runs the tests of zelkTask.</source>
        <translation>GoogleTest, le framework qui exécute les tests de zelkTask.</translation>
    </message>
</context>
<context>
    <name>AddFilesDialog</name>
    <message>
        <source>Executable (*.sh *.py *.pl *.rb *.desktop *.AppImage *.exe *.cmd *.com *.js *.vs *.bin *.java *.vbsript *.bat)</source>
        <translation>Exécutables (*.sh *.py *.pl *.rb *.desktop *.AppImage *.exe *.cmd *.com *.js *.vs *.bin *.java *.vbsript *.bat)</translation>
    </message>
    <message>
        <source>Any File (*.*) (*)</source>
        <translation>Tous les fichiers (*.*) (*)</translation>
    </message>
    <message>
        <source>Add Files To Schedule</source>
        <translation>Ajouter des fichiers au planning</translation>
    </message>
</context>
<context>
    <name>FileNameEdit</name>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
</context>
<context>
    <name>FileWatchMonitor</name>
    <message>
        <source>Could not read %1 (%2). The file watch waits until it can.</source>
        <translation>Impossible de lire %1 (%2). La surveillance de fichiers attend que ce soit de nouveau possible.</translation>
    </message>
    <message>
        <source>Could not run %1 (%2).</source>
        <translation>Impossible d’ouvrir %1 (%2).</translation>
    </message>
    <message>
        <source>Could not store the file watch in %1 (%2). An action that has run is not run again for the same change.</source>
        <translation>Impossible d’enregistrer la surveillance de fichiers dans %1 (%2). Une action déjà exécutée ne le sera pas de nouveau pour la même modification.</translation>
    </message>
    <message>
        <source>The file watch stopped this round (%1).</source>
        <translation>La surveillance de fichiers a interrompu ce passage (%1).</translation>
    </message>
</context>
<context>
    <name>LockNotice</name>
    <message>
        <source>missing</source>
        <translation>absent</translation>
    </message>
    <message>
        <source>read-only file system</source>
        <translation>système de fichiers en lecture seule</translation>
    </message>
    <message>
        <source>no space left on device</source>
        <translation>plus de place sur le périphérique</translation>
    </message>
    <message>
        <source>open to other users (mode %1)</source>
        <translation>ouvert aux autres utilisateurs (mode %1)</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>un lien symbolique</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>n’est pas un dossier</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>zelkTask runs without its one-copy lock</source>
        <translation>zelkTask fonctionne sans son verrou de copie unique</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>No folder can hold the lock that keeps a second copy from running with %1, so a second start may run its tasks again. %2.</source>
        <translation>Aucun dossier ne peut accueillir le verrou qui empêche une deuxième copie de fonctionner avec %1 ; un deuxième lancement peut donc exécuter ses tâches une nouvelle fois. %2.</translation>
    </message>
    <message>
        <source>zelkTask runs on another computer too</source>
        <translation>zelkTask fonctionne aussi sur un autre ordinateur</translation>
    </message>
    <message>
        <source>A copy of zelkTask runs with %1 on %2, which shares this home folder: both copies run its tasks.</source>
        <translation>Une copie de zelkTask fonctionne avec %1 sur %2, qui partage ce dossier personnel : les deux copies exécutent ses tâches.</translation>
    </message>
</context>
<context>
    <name>NoTrayNotice</name>
    <message>
        <source>zelkTask runs without a tray icon</source>
        <translation>zelkTask fonctionne sans icône dans la zone de notification</translation>
    </message>
    <message>
        <source>Open zelkTask from the applications menu to edit the schedule. A right click on its entry there offers File Watch, Toggle Tasks and Exit.</source>
        <translation>Ouvrez zelkTask depuis le menu des applications pour modifier le planning. Un clic droit sur son entrée y propose Surveillance de fichiers, Activer/désactiver les tâches et Quitter.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>read the file watch list</source>
        <translation>lire la liste de surveillance des fichiers</translation>
    </message>
    <message>
        <source>store the file watch list</source>
        <translation>enregistrer la liste de surveillance des fichiers</translation>
    </message>
    <message>
        <source>Could not %1.

File: %2
Reason: %3</source>
        <translation>Impossible de %1.

Fichier&#xa0;: %2
Raison&#xa0;: %3</translation>
    </message>
</context>
<context>
    <name>RequestRunner</name>
    <message>
        <source>zelkTask: tasks are on</source>
        <translation>zelkTask&#xa0;: tâches activées</translation>
    </message>
    <message>
        <source>Tasks run at their set times and the file watch acts again.</source>
        <translation>Les tâches s’exécutent aux heures prévues et la surveillance de fichiers agit de nouveau.</translation>
    </message>
    <message>
        <source>zelkTask: tasks are off</source>
        <translation>zelkTask&#xa0;: tâches désactivées</translation>
    </message>
    <message>
        <source>No task runs until tasks are switched on again (Toggle Tasks).</source>
        <translation>Aucune tâche ne s’exécute tant que les tâches ne sont pas réactivées (Activer/désactiver les tâches).</translation>
    </message>
</context>
<context>
    <name>ScheduleEvents</name>
    <message>
        <source>By The Calender</source>
        <translation>Selon le calendrier</translation>
    </message>
    <message>
        <source>New Day</source>
        <translation>Nouveau jour</translation>
    </message>
    <message>
        <source>New Week</source>
        <translation>Nouvelle semaine</translation>
    </message>
    <message>
        <source>New Month</source>
        <translation>Nouveau mois</translation>
    </message>
    <message>
        <source>New Year</source>
        <translation>Nouvelle année</translation>
    </message>
    <message>
        <source>By Minutes</source>
        <translation>Selon les minutes</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>Toutes les 5 minutes</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>Toutes les 10 minutes</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>Toutes les 15 minutes</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>Toutes les 30 minutes</translation>
    </message>
    <message>
        <source>On the Hour</source>
        <translation>À chaque heure pile</translation>
    </message>
    <message>
        <source>Special Events</source>
        <translation>Événements particuliers</translation>
    </message>
    <message>
        <source>Application Startup</source>
        <translation>Démarrage du programme</translation>
    </message>
    <message>
        <source>Application Shutdown</source>
        <translation>Arrêt du programme</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>zelkTask is a simple task manager and scheduler. From the notification area it runs the files you choose at schedule events: every hour or day, every 5, 10, 15 or 30 minutes, every week, month or year, and when it starts or closes.

Its file watch launches an action of your choice whenever a watched file changes. zelkTask is meant above all for running scripts; programs and documents work as well.

Send your ideas and error reports through the web site link above.</source>
        <translation>zelkTask est un gestionnaire et planificateur de tâches tout simple. Depuis la zone de notification, il ouvre les fichiers de votre choix lors d’événements planifiés&#xa0;: toutes les heures ou tous les jours, toutes les 5, 10, 15 ou 30 minutes, chaque semaine, chaque mois ou chaque année, ainsi qu’à son démarrage et à sa fermeture.

Sa surveillance de fichiers lance l’action de votre choix dès qu’un fichier surveillé change. zelkTask est avant tout conçu pour exécuter des scripts&#xa0;; les programmes et les documents fonctionnent tout aussi bien.

Envoyez vos idées et vos rapports d’erreur par le lien vers le site web ci-dessus.</translation>
    </message>
    <message>
        <source>About zelkTask</source>
        <translation>À propos de zelkTask</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>What zelkTask does</source>
        <translation>Ce que fait zelkTask</translation>
    </message>
</context>
<context>
    <name>TfrmAsk</name>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
</context>
<context>
    <name>TfrmDLGAbout</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Application Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>With Thanks</source>
        <translation>Remerciements</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Liens</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Product Version</source>
        <translation>Version du produit</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Current Username</source>
        <translation>Nom d’utilisateur</translation>
    </message>
    <message>
        <source>Computer Name</source>
        <translation>Nom de l’ordinateur</translation>
    </message>
    <message>
        <source>About Zelk Range</source>
        <translation>À propos de Zelk Range</translation>
    </message>
    <message>
        <source>This Application Details</source>
        <translation>Détails de ce programme</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Propriété</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>With Thanks To...</source>
        <translation>Un grand merci à…</translation>
    </message>
    <message>
        <source>%1 Website</source>
        <translation>Site web de %1</translation>
    </message>
    <message>
        <source>About Zelk Range %1</source>
        <translation>À propos de Zelk Range %1</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>About the Zelk Range</source>
        <translation>À propos de Zelk Range</translation>
    </message>
    <message>
        <source>Application details</source>
        <translation>Détails du programme</translation>
    </message>
    <message>
        <source>Thanks to %1</source>
        <translation>Merci à %1</translation>
    </message>
</context>
<context>
    <name>TfrmDLGFileWatch</name>
    <message>
        <source>File Watch Editor</source>
        <translation>Éditeur de la surveillance de fichiers</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Remove missing files</source>
        <translation>Retirer les fichiers manquants</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>Run the action</source>
        <translation>Exécuter l’action</translation>
    </message>
    <message>
        <source>File To Watch</source>
        <translation>Fichier surveillé</translation>
    </message>
    <message>
        <source>Check Sum</source>
        <translation>Somme de contrôle</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Voulez-vous vraiment continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure, this may remove items with no undo?</source>
        <translation>Des entrées risquent d’être retirées sans retour possible. Voulez-vous vraiment continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure this will delete ALL entries?</source>
        <translation>TOUTES les entrées vont être supprimées. Voulez-vous vraiment continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Could not run %1 (%2).</source>
        <translation>Impossible d’ouvrir %1 (%2).</translation>
    </message>
    <message>
        <source>Adds a watched file</source>
        <translation>Ajoute un fichier surveillé</translation>
    </message>
    <message>
        <source>Edits the selected watched file</source>
        <translation>Modifie le fichier surveillé sélectionné</translation>
    </message>
    <message>
        <source>Deletes the selected watched files</source>
        <translation>Supprime les fichiers surveillés sélectionnés</translation>
    </message>
    <message>
        <source>Removes the watched files that do not exist</source>
        <translation>Retire les fichiers surveillés qui n’existent plus</translation>
    </message>
    <message>
        <source>Removes every watched file from the list</source>
        <translation>Retire tous les fichiers surveillés de la liste</translation>
    </message>
    <message>
        <source>Runs the action file of the selected watched file now</source>
        <translation>Exécute maintenant le fichier d’action du fichier surveillé sélectionné</translation>
    </message>
    <message>
        <source>Watched files</source>
        <translation>Fichiers surveillés</translation>
    </message>
</context>
<context>
    <name>TfrmDLGFileWatchItem</name>
    <message>
        <source>File Watch Item Editor</source>
        <translation>Modifier le fichier surveillé</translation>
    </message>
    <message>
        <source>Any File (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>File to watch</source>
        <translation>Fichier à surveiller</translation>
    </message>
    <message>
        <source>Action file to run</source>
        <translation>Fichier d’action à exécuter</translation>
    </message>
    <message>
        <source>Scripts and Programs (*.sh *.py *.pl *.js *.bat *.cmd *.exe *.vs *.vb)</source>
        <translation>Scripts et programmes (*.sh *.py *.pl *.js *.bat *.cmd *.exe *.vs *.vb)</translation>
    </message>
    <message>
        <source>File To Watch : </source>
        <translation>Fichier à surveiller&#xa0;: </translation>
    </message>
    <message>
        <source>Action File : </source>
        <translation>Fichier d’action&#xa0;: </translation>
    </message>
    <message>
        <source>This file name cannot be stored:

%1

A name in the file watch list cannot hold a line break or &quot;|&quot;.</source>
        <translation>Ce nom de fichier ne peut pas être enregistré&#xa0;:

%1

Un nom de la liste de surveillance ne peut contenir ni saut de ligne ni «&#xa0;|&#xa0;».</translation>
    </message>
    <message>
        <source>Choose the file to watch</source>
        <translation>Choisir le fichier à surveiller</translation>
    </message>
    <message>
        <source>Choose the action file</source>
        <translation>Choisir le fichier d’action</translation>
    </message>
</context>
<context>
    <name>TfrmDLGSettings</name>
    <message>
        <source>zelkTask Manager</source>
        <translation>Gestionnaire zelkTask</translation>
    </message>
    <message>
        <source>read the task list</source>
        <translation>lire la liste des tâches</translation>
    </message>
    <message>
        <source>save the task list</source>
        <translation>enregistrer la liste des tâches</translation>
    </message>
    <message>
        <source>This file name cannot be stored: the configuration file keeps one entry a line, and the name holds a line break.

%1</source>
        <translation>Ce nom de fichier ne peut pas être enregistré&#xa0;: le fichier de configuration contient une entrée par ligne, et ce nom comporte un saut de ligne.

%1</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete %n items?</source>
        <translation>
            <numerusform>Voulez-vous vraiment supprimer %n élément&#xa0;?</numerusform>
            <numerusform>Voulez-vous vraiment supprimer %n éléments&#xa0;?</numerusform>
        </translation>
    </message>
    <message>
        <source>This will clear the task list, are you sure?</source>
        <translation>La liste des tâches va être vidée. Voulez-vous vraiment continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Voulez-vous vraiment continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure, this may remove items?</source>
        <translation>Des éléments risquent d’être retirés. Voulez-vous vraiment continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Schedule events</source>
        <translation>Événements du planning</translation>
    </message>
    <message>
        <source>Task list</source>
        <translation>Liste des tâches</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Adds files to the task list</source>
        <translation>Ajoute des fichiers à la liste des tâches</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Deletes the selected tasks</source>
        <translation>Supprime les tâches sélectionnées</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>Removes every task from the list</source>
        <translation>Retire toutes les tâches de la liste</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Moves the current task one place up</source>
        <translation>Monte la tâche courante d’un rang</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Moves the current task one place down</source>
        <translation>Descend la tâche courante d’un rang</translation>
    </message>
    <message>
        <source>Run now</source>
        <translation>Exécuter maintenant</translation>
    </message>
    <message>
        <source>Runs the current task now</source>
        <translation>Exécute maintenant la tâche courante</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Trier</translation>
    </message>
    <message>
        <source>Sorts the tasks by name</source>
        <translation>Trie les tâches par nom</translation>
    </message>
    <message>
        <source>Remove missing files</source>
        <translation>Retirer les fichiers manquants</translation>
    </message>
    <message>
        <source>Removes the tasks whose file is gone</source>
        <translation>Retire les tâches dont le fichier n’existe plus</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Toggle Tasks</source>
        <translation>Activer/désactiver les tâches</translation>
    </message>
    <message>
        <source>About zelkTask</source>
        <translation>À propos de zelkTask</translation>
    </message>
    <message>
        <source>About Zelk Range</source>
        <translation>À propos de Zelk Range</translation>
    </message>
    <message>
        <source>File Watch</source>
        <translation>Surveillance de fichiers</translation>
    </message>
    <message>
        <source>Task Scheduler</source>
        <translation>Planificateur de tâches</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Could not show the window (%1).</source>
        <translation>Impossible d’afficher la fenêtre (%1).</translation>
    </message>
    <message>
        <source>Could not run the %1 tasks (%2).</source>
        <translation>Impossible d’ouvrir les tâches de %1 (%2).</translation>
    </message>
    <message>
        <source>Could not save %1 (%2).</source>
        <translation>Impossible d’enregistrer %1 (%2).</translation>
    </message>
    <message>
        <source>Could not read %1 (%2). zelkTask leaves the file alone and goes on with its default settings.</source>
        <translation>Impossible de lire %1 (%2). zelkTask laisse le fichier tel quel et continue avec ses réglages par défaut.</translation>
    </message>
    <message>
        <source>Click: tasks on or off. Double click: schedule editor.</source>
        <translation>Clic&#xa0;: tâches activées ou désactivées. Double-clic&#xa0;: éditeur du planning.</translation>
    </message>
    <message>
        <source>zelkTask menu</source>
        <translation>Menu de zelkTask</translation>
    </message>
    <message>
        <source>Click: tasks on or off. Schedule editor: &quot;Task Scheduler&quot; in the menu.</source>
        <translation>Clic&#xa0;: tâches activées ou désactivées. Éditeur du planning&#xa0;: «&#xa0;Planificateur de tâches&#xa0;» dans le menu.</translation>
    </message>
</context>
</TS>

/*
 * Carries the file watch list from the configuration file into a modal editor and back. Stored
 * entries become rows that remember their position, and the dialog passes its rows to OnStore,
 * which merges them with a list read afresh. Loading and storing each open their own TBigIniFile,
 * so none is held while the dialog runs.
 */
#include "FileWatchEditing.h"

#include "FileAge.h"
#include "FileErrorBox.h"
#include "FileSystem.h"
#include "FileWatchEntry.h"
#include "FileWatchMerge.h"
#include "uBigIni.h"
#include "uDLGFileWatch.h"

#include <QObject>

#include <exception>
#include <memory>
#include <vector>

namespace {

// A stamp that is no number (edited by hand) shows as the watched file's stamp now.
std::vector<FileWatchRow> RowsOf(const TStringList& entries) {
    std::vector<FileWatchRow> rows;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const auto entry = ParseFileWatchEntry(entries[index]);
        // A skipped entry still counts in index: if entry 1 of 0 to 2 is malformed, the rows carry
        // storedIndex 0 and 2.
        if (!entry)
            continue;
        const auto stamp = StampValue(entry->stampText);
        rows.push_back(
            {entry->watchedFile,
             std::to_string(stamp ? *stamp : zelk::platform::FileAgeStamp(entry->watchedFile)),
             entry->actionFile, static_cast<int>(index)});
    }
    return rows;
}

void StoreRows(const std::string& configFile, const std::vector<FileWatchRow>& rows) {
    // The per-user folder does not exist before the first save.
    zelk::platform::EnsureFolderOf(configFile);
    TBigIniFile ini(configFile);
    TStringList storedNow;
    ini.ReadNumberedList(kFileWatchSection, storedNow, "");
    ini.WriteNumberedList(kFileWatchSection, EntriesForRows(rows, storedNow));
    ini.UpdateFile();
}

} // namespace

void EditFileWatch(QWidget* owner, const std::string& configFile, ShellLauncher& launcher,
                   QPointer<QDialog>& open) {
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    TStringList entries;
    try {
        TBigIniFile ini(configFile);
        ini.ReadNumberedList(kFileWatchSection, entries, "");
    } catch (const std::exception& error) {
        ShowFileError(owner, QObject::tr("read the file watch list"), configFile, error);
        // Going on with no rows would let OK replace a list that was never read.
        return;
    }

    const auto dialog = std::make_unique<TfrmDLGFileWatch>(launcher, owner);
    for (const FileWatchRow& row : RowsOf(entries))
        dialog->AddRow(row);
    // Capturing configFile by reference holds because exec() blocks and the dialog, with this
    // callback, is destroyed before the function returns.
    dialog->OnStore = [&configFile, form = dialog.get()](const std::vector<FileWatchRow>& rows) {
        try {
            StoreRows(configFile, rows);
            return true;
        } catch (const std::exception& error) {
            ShowFileError(form, QObject::tr("store the file watch list"), configFile, error);
            return false;
        }
    };
    // Set before exec(), whose nested event loop can bring another call here; the QPointer clears
    // itself when the dialog is destroyed.
    open = dialog.get();
    // Modal to its owner, so the tray icon keeps working while it is open.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->exec();
}

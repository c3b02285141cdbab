#include "AddFilesDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>

namespace {

// The shown caption is the text before the last bracketed pattern list, which the dialog
// hides. "Any File (*.*)" keeps its caption but matches every name: on this system "*.*"
// would leave out the many files whose names have no dot, scripts and programs among them.
const char kExecutableFilter[] = QT_TRANSLATE_NOOP(
    "AddFilesDialog", "Executable (*.sh *.py *.pl *.rb *.desktop *.AppImage "
                      "*.exe *.cmd *.com *.js *.vs *.bin *.java *.vbsript *.bat)");
const char kAnyFileFilter[] = QT_TRANSLATE_NOOP("AddFilesDialog", "Any File (*.*) (*)");

QString Translated(const char* text) {
    return QCoreApplication::translate("AddFilesDialog", text);
}

} // namespace

QFileDialog* CreateAddFilesDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(
        parent, Translated(QT_TRANSLATE_NOOP("AddFilesDialog", "Add Files To Schedule")));
    dialog->setObjectName(QStringLiteral("dlgAdd"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setSizeGripEnabled(true);
    // Qt's own dialog on every desktop: the same keys everywhere, and tests can reach it.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    const QString executables = Translated(kExecutableFilter);
    dialog->setNameFilters({executables, Translated(kAnyFileFilter)});
    dialog->selectNameFilter(executables);
    return dialog;
}

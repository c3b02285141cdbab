/*
 * Builds a small form of two labelled file name edits above OK and Cancel, and checks both names
 * before OK may close it. The constructor makes the edits and labels first, then hands them to the
 * row panels, which own them from then on. OK goes through the button box to the accept override,
 * which either warns and stays open or passes on to QDialog; Cancel skips the check.
 */
#include "uDLGFileWatchEditor.h"

#include "FileNameEdit.h"
#include "StorableText.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 23;
constexpr int kLabelWidth = 175;

QLabel* FieldLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFixedWidth(kLabelWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    // A label leaves its background to its parent unless told to fill it, so the grey set below
    // would not show without this.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// One row: a label on the left and a file name edit filling the rest.
QFrame* FieldRow(QWidget* parent, const QString& name, QLabel* label, FileNameEdit* edit) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setFixedHeight(kRowHeight);
    // The label is moved here from the dialog, and the edit, which FileField makes without a
    // parent, gets its first owner on the next line.
    label->setParent(panel);
    edit->setParent(panel);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(label);
    // The label's width is fixed, so in the dialog, 490 wide, the edit gets the other 315.
    layout->addWidget(edit);
    return panel;
}

FileNameEdit* FileField(const QString& name, const QString& title, const QStringList& filters) {
    auto* edit = new FileNameEdit;
    edit->setObjectName(name);
    edit->SetDialogTitle(title);
    edit->SetFilters(filters);
    edit->setFixedHeight(kRowHeight);
    return edit;
}

// The mark "|" separates the fields of an entry, so a name such as "a|b" could not be told from
// two fields.
bool CanBeStored(const std::string& fileName) {
    return IsStorableValue(fileName) && fileName.find('|') == std::string::npos;
}

} // namespace

TfrmDLGFileWatchItem::TfrmDLGFileWatchItem(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmDLGFileWatchItem"));
    setWindowTitle(tr("File Watch Item Editor"));
    setFixedSize(490, 88);

    // On this system every file matches "*"; "*.*" would hide names without a dot.
    const QString anyFile = tr("Any File (*)");
    feWatchFile = FileField(QStringLiteral("feWatchFile"), tr("File to watch"), {anyFile});
    feActionFile = FileField(
        QStringLiteral("feActionFile"), tr("Action file to run"),
        {tr("Scripts and Programs (*.sh *.py *.pl *.js *.bat *.cmd *.exe *.vs *.vb)"), anyFile});
    StaticText1 = FieldLabel(this, QStringLiteral("StaticText1"), tr("File To Watch : "));
    StaticText2 = FieldLabel(this, QStringLiteral("StaticText2"), tr("Action File : "));
    Panel1 = FieldRow(this, QStringLiteral("Panel1"), StaticText1, feWatchFile);
    Panel2 = FieldRow(this, QStringLiteral("Panel2"), StaticText2, feActionFile);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    // QDialog::accept is virtual, so this connection still reaches the override below and its
    // check.
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 6);
    buttons->addWidget(ButtonPanel1);
    layout->addLayout(buttons);

    feWatchFile->setFocus();
}

void TfrmDLGFileWatchItem::accept() {
    for (FileNameEdit* edit : {feWatchFile, feActionFile}) {
        // The check reads the exact bytes, while the warning shows the name as text. The first bad
        // name ends the attempt: with two bad names the watched file is reported now, and the
        // action file only at a later OK.
        if (!CanBeStored(edit->FileBytes())) {
            QMessageBox::warning(this, QStringLiteral("zelkTask"),
                                 tr("This file name cannot be stored:\n\n%1\n\nA name in the "
                                    "file watch list cannot hold a line break or \"|\".")
                                     .arg(edit->FileName()));
            edit->setFocus();
            return;
        }
    }
    QDialog::accept();
}

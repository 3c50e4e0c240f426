/*
 * Builds the paper prompt: a caption label, a fixed hint label and three buttons. Each way of
 * answering goes through cmd_Click: a button click, the Enter and Esc keys, and closing the
 * window. ShowForm puts the prompt text in lblMain, shows the dialog modally, and returns
 * lblMain's text once it closes. By then cmd_Click has replaced that text with the caption of the
 * chosen button.
 */
#include "printing/frmPrntPrep.h"

#include "platform/MsgBox.h"
#include "printing/PrintControls.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using PrintControls::Button;
using PrintControls::Label;

frmPrntPrep& frmPrntPrep::Instance()
{
    return FormHelpers::RunInstance<frmPrntPrep>::Get([](frmPrntPrep&) {});
}

void frmPrntPrep::ResetForTest() { FormHelpers::RunInstance<frmPrntPrep>::Reset(); }

frmPrntPrep::frmPrntPrep()
{
    FormHelpers::SetUpFixedDialog(*this, QStringLiteral("Select Test Sheet or Final "), 6045, 2160);
    lblMain = Label(this, 360, 120, 5295, 735);
    lblAlternative = Label(this, 480, 840, 5055, 615);
    lblAlternative->setText(QStringLiteral("To print a test sheet, position regular white paper in the printer and "
                                           "click the middle button below:"));
    // Captions and left positions pair by index: Cancel (cmd 0) sits at the right, Print (cmd 2)
    // at the left.
    const char* captions[] = {"Cancel", "Print Test Sheet", "Print"};
    const int lefts[] = {4080, 2160, 240};
    for (int i = 0; i < 3; ++i) {
        cmd[static_cast<size_t>(i)] = Button(this, QString::fromLatin1(captions[i]), lefts[i], 1560, 1695, 375);
        connect(cmd[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // Print is the default button, matching the Enter key's mapping to index 2 in keyPressEvent.
    cmd[2]->setDefault(true);
}

QString frmPrntPrep::ShowForm(const QString& sCaption)
{
    // A label shows an ampersand as it stands; the prompts double it.
    lblMain->setText(QString(sCaption).replace(QStringLiteral("&&"), QStringLiteral("&")));
    FormHelpers::ShowEntireForm(*this);
    platform::ShowModal(*this);
    // This is the clicked caption, because every way out of the modal dialog passes through
    // cmd_Click first.
    return lblMain->text();
}

void frmPrntPrep::cmd_Click(int Index)
{
    // lblMain doubles as the answer slot: the prompt text is overwritten with the button caption
    // that ShowForm returns.
    lblMain->setText(cmd[static_cast<size_t>(Index)]->text());
    hide();
}

void frmPrntPrep::keyPressEvent(QKeyEvent* event)
{
    // Enter answers as Print (index 2) and Esc as Cancel (index 0); other keys get the dialog's
    // default handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmd_Click(2);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cmd_Click(0);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing the prompt's window is its Cancel: nothing prints.
void frmPrntPrep::closeEvent(QCloseEvent* event)
{
    cmd_Click(0);
    event->accept();
}

#pragma once
// The corner editor ("Edit Corner"): the first text block, font and picture
// of corner 0, 1 or 2, edited on a working copy in a preview of the corner
// drawn as a diamond, and written back when the dialog closes with changes.
// The second text block travels in the working copy untouched.

#include "editors/ElementTextEditor.h"
#include "forms/FormHelpers.h"
#include "model/C_Corner.h"

#include <QStringList>
#include <cstdint>
#include <memory>

class QLineEdit;

class frmEditCorner final : public ElementTextEditor {
public:
    // The one editor of the run (made, and loaded, on first use).
    static frmEditCorner& Instance();
    static void ResetForTest();

    // Shows the editor modally for corner iCorner (not changed); True when
    // the corner changed or its font was given to every space and corner.
    bool ShowForm(int16_t& iCorner);

    // The lines of text block iBlock of the working corner (one empty line
    // when it has none).
    QStringList GetTextArray(int16_t iBlock) const;
    QStringList EditedLines() const override { return GetTextArray(0); }

    // A double click on the dialog outside its controls: the picture area
    // last pressed opens the image browser.
    void Form_DblClick();

    // The path box outside the visible part, emptied when Include Image is
    // unticked.
    QLineEdit* txtBitmapPath = nullptr;

    // The working copy (a new object for every showing).
    C_Corner& Working() { return *m_oWorking; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class FormHelpers::RunInstance<frmEditCorner>;
    frmEditCorner();

    C_FontInfo& WorkingFont() override { return m_oWorking->Font(); }
    C_Image& WorkingImage() override { return m_oWorking->Image(); }
    QString WorkingText() const override { return m_oWorking->TextAll(0); }
    void StoreText(const QString& sText) override { m_oWorking->SetText(0, sText); }
    void LetWorkingPicture(const QString& sFullPath) override;
    bool WorkingDiffers() const override;
    void RevertWorking() override;
    void CopyFontToOthers() override;
    void DrawOutline() override;
    TextPlace TextLayout() const override;
    bool ImageAreaAlwaysLive() const override { return true; }
    bool OkRemovesCaret() const override { return true; }

    std::unique_ptr<C_Corner> m_oWorking = std::make_unique<C_Corner>();
};

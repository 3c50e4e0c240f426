#pragma once
// The space editor ("Edit Space"): the text, font and picture of one of the
// 28 side spaces, edited on a working copy in a preview of the space (colour
// band, price caption, text in place, picture) and written back when the
// dialog closes with changes.

#include "editors/ElementTextEditor.h"
#include "forms/FormHelpers.h"
#include "model/C_Space.h"

#include <QStringList>
#include <cstdint>
#include <memory>

class frmEditSpace final : public ElementTextEditor {
public:
    // The one editor of the run (made, and loaded, on first use).
    static frmEditSpace& Instance();
    static void ResetForTest();

    // Shows the editor modally for space iSpace (not changed); True when the
    // space changed or its font was given to every space and corner.
    bool ShowForm(int16_t& iSpace);

    // The working space's lines (one empty line when it has none).
    QStringList GetTextArray() const;
    QStringList EditedLines() const override { return GetTextArray(); }

    // The working copy (a new object for every showing).
    C_Space& Working() { return *m_oWorking; }

private:
    friend class FormHelpers::RunInstance<frmEditSpace>;
    frmEditSpace();

    C_FontInfo& WorkingFont() override { return m_oWorking->Font(); }
    C_Image& WorkingImage() override { return m_oWorking->Image(); }
    QString WorkingText() const override { return m_oWorking->TextAll(); }
    void StoreText(const QString& sText) override { m_oWorking->SetText(sText); }
    void LetWorkingPicture(const QString& sFullPath) override { m_oWorking->SetImagePath(sFullPath); }
    bool WorkingDiffers() const override;
    void RevertWorking() override;
    void CopyFontToOthers() override;
    void DrawOutline() override;
    TextPlace TextLayout() const override;
    bool ImageAreaAlwaysLive() const override { return false; }
    bool OkRemovesCaret() const override { return false; }

    std::unique_ptr<C_Space> m_oWorking = std::make_unique<C_Space>();
};

#pragma once
// The token chooser: the six game tokens as previews in three columns and two
// rows; a click opens the token editor on that token, and a font the editor
// asks to give to every token is copied into the other five. The chooser
// itself edits nothing; it reports whether any token changed while it was
// open.

#include "forms/FormHelpers.h"
#include "forms/FormServices.h"
#include "model/C_Token.h"

#include <array>
#include <cstdint>
#include <memory>

class PictureBox;
class PictureControl;
class QLabel;
class QPushButton;

namespace platform { class Surface; }

class frmShowTokens final : public FormServices::FormDialog {
    Q_OBJECT
public:
    // The one chooser of the run.
    static frmShowTokens& Instance();
    static void ResetForTest();

    // Shows the chooser modally; True when a token differs from what it was
    // when the chooser opened.
    bool ShowForm();

    void picToken_Click(int16_t Index);
    void EditToken(int16_t iToken);
    void Redraw();
    void Form_Resize();
    void cmdOK_Click();

    // The preview of token i.
    const QImage& Preview(int16_t i) const;

    QLabel* lblInfo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<PictureControl*, 6> picToken{};
    QPushButton* cmdOK = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class FormHelpers::RunInstance<frmShowTokens>;
    frmShowTokens();
    ~frmShowTokens() override;

    std::array<std::unique_ptr<C_Token>, 6> m_snapshot;
    std::array<std::unique_ptr<platform::Surface>, 6> m_picToken;
    std::unique_ptr<PictureBox> picOriginal;
};

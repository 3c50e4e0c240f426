/*
 * Shows the six game tokens as square previews and opens the token editor on the one clicked.
 * ShowForm copies every token before the modal show and compares each one afterwards, so changes
 * made through any number of editor sessions are reported together. Each preview is drawn into its
 * own off-screen surface at the boxes' pixel size and handed to its box. Form_Resize fixes the
 * boxes' common side from the window size and redraws, and the constructor runs it once so the
 * previews exist before the first show.
 */
#include "editors/frmShowTokens.h"

#include "editors/frmEditToken.h"
#include "foundation/basErrLog.h"
#include "forms/MainWindowControls.h"
#include "model/ModelTables.h"
#include "model/frmBMP.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;

namespace {
const QString kForm = QStringLiteral("frmShowTokens:!");
constexpr int32_t kPreviewBackColor = 0xF0F0F0;
// The smallest window, twips.
constexpr float kMinWidth = 4230;
constexpr float kMinHeight = 5730;
constexpr int kDoneWidth = 1215;
constexpr int kDoneHeight = 495;
} // namespace

frmShowTokens& frmShowTokens::Instance()
{
    return FormHelpers::RunInstance<frmShowTokens>::Get([](frmShowTokens&) {});
}

void frmShowTokens::ResetForTest() { FormHelpers::RunInstance<frmShowTokens>::Reset(); }

frmShowTokens::~frmShowTokens() = default;

frmShowTokens::frmShowTokens() : picOriginal(std::make_unique<PictureBox>(10, 10, true))
{
    using FormHelpers::PlaceControl;
    setWindowTitle(QStringLiteral("Edit Game Tokens"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    // The three lines of help are placed 720 twips apart, starting 120 twips from the top.
    const char* texts[3] = {"Use this form to select and edit the images for the game tokens.",
                            "Each token can hold either an image or text but not both.",
                            "Click the token you wish to change."};
    QLabel** labels[3] = {&lblInfo, &Label1, &Label2};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(QString::fromLatin1(texts[i]), this);
        (*labels[i])->setFont(FormHelpers::MakeFont(QStringLiteral("Arial"), 9, false));
        (*labels[i])->setWordWrap(true);
        (*labels[i])->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        PlaceControl(**labels[i], 120, 120 + 720 * i, 3735, 615);
    }
    for (int16_t i = 0; i < 6; ++i) {
        picToken[i] = new PictureControl(this);
        picToken[i]->LetBackColor(kPreviewBackColor);
        picToken[i]->setCursor(Qt::PointingHandCursor);
        picToken[i]->MouseUp = [this, i](int16_t Button, int16_t, float X, float Y) {
            // A click: the left button released over the box.
            const QWidget& box = *picToken[i];
            // A release counts as a click only when it is the left button and lies inside this
            // box. X and Y arrive in twips, so they are compared with the box's size converted to
            // twips.
            if (Button == vbLeftButton && X >= 0 && Y >= 0 && X < box.width() * TppX() && Y < box.height() * TppY())
                picToken_Click(i);
        };
        // Each surface starts at 1 x 1, and Redraw resizes it to the preview size.
        m_picToken[i] = std::make_unique<platform::Surface>(1, 1);
    }
    cmdOK = new QPushButton(QStringLiteral("&Done"), this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Escape and the close box are Done.
    CloseRequested = [this] { cmdOK_Click(); };

    // The window starts at its minimum size in twips, and Form_Resize lays out the boxes for that
    // size.
    resize(FormHelpers::PixelsX(kMinWidth), FormHelpers::PixelsY(kMinHeight));
    Form_Resize();
}

const QImage& frmShowTokens::Preview(int16_t i) const { return picToken.at(i)->Image(); }

bool frmShowTokens::ShowForm()
{
    return Trap(kForm, QStringLiteral("ShowForm"), ErrArgs(), [&] {
        for (int16_t i = 0; i < 6; ++i) {
            m_snapshot[i] = std::make_unique<C_Token>();
            // Every token is copied before the show, so changes are measured against the state at
            // opening, not against each editor session.
            m_snapshot[i]->LoadFromObject(basPosit::Tokens(i));
        }
        Redraw();
        platform::ShowModal(*this);
        bool bChanged = false;
        for (int16_t i = 0; i < 6; ++i)
            bChanged = basPosit::Tokens(i).IsDifferentFrom(*m_snapshot[i]) || bChanged;
        return bChanged;
    });
}

void frmShowTokens::picToken_Click(int16_t Index)
{
    TrapReport(kForm, QStringLiteral("picToken_Click"), ErrArgs(Index), [&] { EditToken(Index); });
}

void frmShowTokens::EditToken(int16_t iToken)
{
    Trap(kForm, QStringLiteral("EditToken"), ErrArgs(iToken), [&] {
        frmEditToken& editor = frmEditToken::Instance();
        if (!editor.ShowForm(iToken))
            return;
        // The font is spread only after the editor reports a change. The edited token's font is
        // copied into each of the other five.
        if (editor.ChangeAllFonts) {
            const C_FontInfo& oFont = basPosit::Tokens(iToken).Font();
            for (int16_t i = 0; i < 6; ++i)
                if (i != iToken)
                    basPosit::Tokens(i).Font().LoadFromObject(oFont);
        }
        Redraw();
    });
}

void frmShowTokens::Redraw()
{
    Trap(kForm, QStringLiteral("Redraw"), ErrArgs(), [&] {
        const platform::ScreenInfo s = platform::Screen();
        // The first box's size gives every preview's pixel size, because Form_Resize gives all six
        // the same side.
        const int32_t w = vb::CLng(picToken[0]->width() * TppX() / s.twipsPerPixelX);
        const int32_t h = vb::CLng(picToken[0]->height() * TppY() / s.twipsPerPixelY);
        for (int16_t i = 0; i < 6; ++i) {
            platform::Surface& dest = *m_picToken[i];
            // A surface is reallocated only when its size changed.
            if (dest.WidthPx() != w || dest.HeightPx() != h)
                dest.Resize(w, h);
            dest.LetScaleMode(platform::vbPixels);
            basPosit::Tokens(i).Redraw(0, 0, w, h, false, dest, *picOriginal, 0, 0, 0, 0, kPreviewBackColor);
            picToken[i]->SetImage(dest.Image());
        }
    });
}

void frmShowTokens::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmShowTokens::Form_Resize()
{
    TrapReport(kForm, QStringLiteral("Form_Resize"), ErrArgs(), [&] {
        FormHelpers::TwipsFrame frame(*this);
        // A minimized window keeps its layout.
        if (frame.Minimized())
            return;
        // The window is pushed back to its minimum size before the side is computed, so s never
        // falls below the minimum's value.
        if (frame.Width() < kMinWidth)
            frame.LetWidth(kMinWidth);
        if (frame.Height() < kMinHeight)
            frame.LetHeight(kMinHeight);
        // The side is set by the tighter of three columns and two rows once the margins are taken
        // off. At the minimum, (4230 - 1305) / 3 = 975 and (5730 - 3780) / 2 = 975, so s = 975.
        const int32_t s = std::min(vb::CLng((frame.Width() - 1305) / 3.0), vb::CLng((frame.Height() - 3780) / 2.0));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                FormHelpers::PlaceControl(*picToken[static_cast<size_t>(3 * r + c)], (s + 240) * c + 240,
                                          (s + 240) * r + 2280, s, s);
        // These are the left and top of the last box (row 1, column 2). Done is right-aligned with
        // that box and placed 360 twips below it.
        const int left5 = (s + 240) * 2 + 240;
        const int top5 = (s + 240) + 2280;
        FormHelpers::PlaceControl(*cmdOK, left5 + s - kDoneWidth, top5 + s + 360, kDoneWidth, kDoneHeight);
        Redraw();
    });
}

void frmShowTokens::cmdOK_Click()
{
    TrapReport(kForm, QStringLiteral("cmdOK_Click"), ErrArgs(), [&] { hide(); });
}

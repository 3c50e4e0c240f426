/*
 * Converts line breaks between text boxes and model element text, and passes font, browse and
 * position requests on to their dialogs. ChooseFont loads the dialog from the element's font,
 * shows it, then reads the choice back, in that order.
 */
#include "editors/EditorSupport.h"

#include "editors/frmBrowse.h"
#include "editors/frmImagePosition.h"

#include "model/C_FontInfo.h"
#include "model/C_Image.h"
#include "platform/CommonDialog.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"

namespace EditorSupport {

QString BoxToText(const QString& sBox)
{
    QString s = sBox;
    // CR LF is reduced first so that the lone-CR replacement after it cannot make two breaks of
    // one pair: "a\r\nb" becomes "a\nb", not "a\n\nb".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A Unicode paragraph separator counts as a line break as well.
    s.replace(QChar(0x2029), QLatin1Char('\n'));
    return s.replace(QLatin1Char('\n'), vb::vbCrLf);
}

QString TextToBox(const QString& sText)
{
    QString s = sText;
    // A lone CR or LF in the element text is left unchanged.
    return s.replace(vb::vbCrLf, QStringLiteral("\n"));
}

void ChooseFont(platform::CommonDialog& cdlgFont, C_FontInfo& fi)
{
    basQRIM::FontInfoToDialog(cdlgFont, fi);
    cdlgFont.ShowFont();
    basQRIM::FontInfoFromDialog(cdlgFont, fi);
}

QString Browse(const QString& sPath, bool bAllowWMF) { return frmBrowse::Instance().ShowForm(sPath, bAllowWMF); }

void Position(C_Image& oImage, double dblHeightToWidth, bool bRound)
{
    frmImagePosition::Instance().ShowForm(oImage, dblHeightToWidth, bRound);
}

bool RefuseMetafile(const C_Image& oImage)
{
    // A picture that is not a metafile passes with no message.
    if (!oImage.IsWMF())
        return false;
    platform::MsgBox(QStringLiteral("This image is a 'Windows Metafile'. You are not allowed to crop or zoom this "
                                    "type of image."),
                     platform::vbInformation);
    return true;
}

} // namespace EditorSupport

#pragma once
// What the token and money editors share: the text of a text box and of a
// model element (line breaks), the font dialog on an element's font, and the
// picture dialogs with the refusal to crop a metafile.

#include <QString>

class C_FontInfo;
class C_Image;
namespace platform { class CommonDialog; }

namespace EditorSupport {

// A text box's text as element text (lines joined by CR LF), and back.
QString BoxToText(const QString& sBox);
QString TextToBox(const QString& sText);

// The font dialog, set to screen fonts and started at fi; fi takes the
// choice (a cancelled dialog leaves it as it was).
void ChooseFont(platform::CommonDialog& cdlgFont, C_FontInfo& fi);

// The image browser on a picture path (metafiles allowed or not): the path
// chosen, or sPath when the browser was cancelled.
QString Browse(const QString& sPath, bool bAllowWMF);
// The image position dialog on a picture: zoom and centre edited in place,
// for a window of the height-to-width ratio, cut to an ellipse when bRound.
void Position(C_Image& oImage, double dblHeightToWidth, bool bRound);
// Shows the refusal and answers True when the picture is a metafile, which
// cannot be cropped or zoomed.
bool RefuseMetafile(const C_Image& oImage);

} // namespace EditorSupport

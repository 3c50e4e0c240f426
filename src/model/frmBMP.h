#pragma once
// The canvas: an off-screen drawing surface standing for the program's
// hidden scratch window. No window is ever shown for it. The thumbnail
// builders paint an element's picture on it and read it back pixel by pixel
// into the element's thumbnail file; the BMP writer measures and renders
// text against its device context; the print-item generators draw on it.
//
// The canvas keeps the window's shape: a client area that is the surface
// itself (sized by the window's outer Width and Height in twips, frame
// included, or by the screen when maximised) and two picture boxes, picDest
// (the drawing surface of the space and corner builders) and picOriginal
// (the scratch box that takes the size of the picture put into it).

#include "platform/Surface.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

class C_Image;
class QIODevice;

// A picture box: a surface in pixels holding a picture to paint from,
// optionally taking the picture's size (AutoSize). The picture is held, not
// drawn on the box's own pixels (nothing reads them back), so an AutoSize
// box takes the picture's size without pixels of that size: a picture of
// 6000 x 6000 does not cost a second 144 MB. Its Width and Height are in
// twips of the screen.
class PictureBox : public platform::Surface {
public:
    PictureBox(int32_t widthPx, int32_t heightPx, bool bAutoSize);

    bool AutoSize() const { return m_bAutoSize; }
    const platform::Picture& Picture() const { return m_picture; }
    // Holds the picture (an AutoSize box takes its size).
    void LetPicture(const platform::Picture& picture);

    // The size the box last took from a picture, else its pixels' size.
    int32_t WidthPx() const override;
    int32_t HeightPx() const override;
    float Width() const;
    float Height() const;
    void LetWidth(float twips);
    void LetHeight(float twips);

private:
    // Pixels of widthPx x heightPx, the size taken from a picture dropped.
    void ResizeBox(int32_t widthPx, int32_t heightPx);

    platform::Picture m_picture;
    bool m_bAutoSize;
    std::optional<QSize> m_pictureSize;
};

class frmBMP : public platform::Surface {
public:
    enum : int16_t { vbNormal = 0, vbMaximized = 2 };

    // The one canvas, created on its first use.
    static frmBMP& Default();

    PictureBox picDest;
    PictureBox picOriginal;

    // Normal: the client area follows Width and Height; maximised: the
    // screen less the frame and the caption.
    int16_t WindowState() const { return m_iWindowState; }
    void LetWindowState(int16_t iState);
    // Outer size in twips, frame and caption included.
    float Width() const;
    float Height() const;
    void LetWidth(float twips);
    void LetHeight(float twips);

    // The thumbnail builders: the element's picture (zoom window) painted on
    // the canvas and written to the element's thumbnail file, whole or not
    // at all, as an uncompressed 24-bit BMP. A missing picture is recorded in
    // the reference's BadPath and no file is written.
    //
    // A note portrait or token picture (164 x 190 or 200 x 200) cut to the
    // inscribed ellipse, white outside; grey inside with bGrayOnly.
    void CreateThumbElliptical(C_Image& oImage, bool bGrayOnly);
    // A corner picture (100 x 100) shrunk and turned 45 degrees so that its
    // top faces the board's centre, on the board's colour.
    void CreateThumbRotatedTo45(C_Image& oImage);
    // A space picture (100 x 100) turned by the space's board side so that
    // its top faces the board's centre.
    void CreateThumbRotatedTo90(C_Image& oImage);

    // The file header (at offset 0) and info header (at offset 14) of a
    // W x H 24-bit BMP file.
    static void WriteFileHead(QIODevice& iFile, int32_t W, int32_t H);
    static void WriteInfoHead(QIODevice& iFile, int32_t W, int32_t H);

private:
    frmBMP();
    // Sizes the client area for the window state and outer size.
    void ApplySize();

    int16_t m_iWindowState = vbNormal;
    float m_fWidth;
    float m_fHeight;
};

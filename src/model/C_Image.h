#pragma once
// The picture reference of an element (side space, corner, money note or
// token): the picture's full path, the path last reported as missing, the
// owning element's kind and index, its placement on the board and its zoom
// window. It writes and reads its part of the element's record, turns paths
// into the stored relative form and back, reports a missing picture once per
// path, and keeps the element's thumbnail: built again only when what it
// shows could have changed (the picture file, the zoom window, the kind).
//
// Paths held here are native ("/" separated). In records a path keeps the
// game file's "\" separators and is relative to the games folder, else to
// the program folder, when it lies below one of them.

#include "platform/DibReader.h"

#include <QImage>
#include <QString>
#include <cstdint>

namespace platform { class Picture; class Surface; }
class PictureBox;

class C_Image {
public:
    // Kind and index of the owning element: "Space", "Corner", "Money",
    // "Token", or "" on a new reference.
    QString SpaceOrCorner;
    int16_t Index = 0;
    // Placement square on the board, fractions of the board side. Not stored,
    // compared or copied.
    float X = 0.0f;
    float Y = 0.0f;
    float W = 0.0f;
    float H = 0.0f;

    const QString& BadPath() const { return m_sBadPath; }
    // Remembers the current full path as reported; warns first when
    // sNewBadPath differs from the path remembered and there is a picture.
    void LetBadPath(const QString& sNewBadPath);

    // Writes back a bad path read before a painting (LetBadPath), so that a
    // path the painting reported stays remembered; when the painting has
    // just reported the current path itself, that report stands and is not
    // made a second time.
    void RestoreBadPath(const QString& sKeptBadPath);

    const QString& FullPath() const { return m_sFullPath; }
    // A changed path warns when the file is missing (once per path) and
    // resets zoom and centre.
    void LetFullPath(const QString& sNewPath);

    // The same field reader as basQRIM::GetNextField.
    QString GetNextTest(QString& sOneLine) const;
    // The record part: quoted relative path, centre x, centre y, zoom step.
    QString GetQuotedString() const;
    void Init(const QString& sFullPath, const QString& sSpaceOrCorner, int16_t iIndex);
    // Compares path, zoom, centre, kind and index (not the bad path or the
    // placement).
    bool IsDifferentFrom(const C_Image& other) const;
    bool IsWMF() const;
    void LoadFromObject(const C_Image& objMaster, bool bBadPathReport);
    // The board side of a space (0 to 3), 4 + index for a corner, else 0.
    int16_t Orient() const;

    // The path as stored in a record ("\" separators), relative to the games
    // folder or the program folder when the picture lies below one of them.
    QString RelativePath() const;
    // Resolves a stored path and sets FullPath. A path made on Windows with a
    // drive or server is looked up by its file name in the games folder, then
    // in the program folder; when not found it is kept as it was stored and
    // counts as a missing picture.
    void LetRelativePath(const QString& sRelativeFile);

    // Reports the current picture as unusable (once per path), with the error
    // text when one is given.
    void SetBadPath(const QString& sError);
    // Reads the record part from the front of sOneLine for the element of that
    // kind and index; returns (and leaves in sOneLine) the unread rest.
    QString SetQuotedString(QString& sOneLine, const QString& sSpaceOrCorner, int16_t iIndex);
    // The element's thumbnail file in the games folder ("" for no kind).
    QString Thumbname() const;

    float XCenter() const { return static_cast<float>(m_fXCenter); }
    void LetXCenter(float fXCenter);
    float YCenter() const { return static_cast<float>(m_fYCenter); }
    void LetYCenter(float fYCenter);
    int16_t Zoom() const { return m_iZoom; }
    void LetZoom(int16_t iZoom);

    // ---- Painting and thumbnails (C_Image_Paint.cpp) ----
    // Paints the element's thumbnail (spaces and corners; corner 3 shows the
    // program folder's fate.dat) fitted and centred in l, t, W x H.
    void DrawBitmapToScreen(platform::Surface& objDest, int32_t l, int32_t t, int32_t W, int32_t H);
    // The thumbnail file, built first unless it is known to have been built
    // from this picture file (its path, size and time), zoom window, kind and
    // background, and is not older than the picture; "" without a picture, or
    // the picture's path (first report) or "" (later) when the picture is
    // missing.
    QString GetThumbnail(bool bGrayOnly = false);
    // Forgets the board's copy of the thumbnail; the next drawing reads the
    // thumbnail file again.
    void ForgetThumbnailCopy();
    // Forgets every decoded picture and what the run knows of the thumbnail
    // files it built (each file's own note stays).
    static void ForgetDecodedPictures();
    // The bytes the decoded pictures kept for painting may hold: by default
    // the largest picture that is read (67,108,864 pixels of 4 bytes). Tests
    // set a smaller budget; the pictures kept are trimmed to it at once.
    static constexpr qsizetype kDecodedPictureBudget = platform::kMaxDibPixels * 4;
    static void SetDecodedPictureBudget(qsizetype bytes);
    // The bytes the decoded pictures kept hold now.
    static qsizetype DecodedPictureBytes();
    // What the thumbnail shows for the picture file of that stamp text: the
    // kind, index, path, file, zoom window and background.
    QString ThumbnailInputs(const QString& sPictureStamp) const;
    // Paints the whole picture fitted and centred in (l, t)-(r, b). A
    // one-bit picture is painted with AND (lBackColor -1) or on a background
    // of the device colour lBackColor.
    void PaintPictureCentered(platform::Surface& objDest, int32_t l, int32_t t, int32_t r, int32_t b,
                              int32_t lBackColor);
    // Loads the picture into picOriginal and paints its zoom window onto
    // (l, t)-(r, b); ScaleMode 1 reads picOriginal's size in twips. True when
    // the painting ran without error.
    bool PaintPictureZoomed(platform::Surface& objDest, PictureBox& picOriginal, int16_t ScaleMode, int32_t l,
                            int32_t t, int32_t r, int32_t b, int32_t lBackColor);

    // The copy of the one-bit picture sPath on the background lBackColor (a
    // device colour), written to TempImage.bmp in the games folder and
    // loaded into picture. False when it could not be made or read.
    static bool RecolouredCopy(const QString& sPath, int32_t lBackColor, platform::Picture& picture);
    // The zoom window of a picture of w x h pixels: the square of side the
    // longer picture side / 2^(zoom / 10), with the zoom step taken within
    // -10..90 and the side within 1..32767 whatever a game file holds, about
    // the centre (xc, yc); its left and top edges are the centre less half
    // the side, rounded.
    struct ZoomSquare {
        int32_t side;
        int32_t left;
        int32_t top;
    };
    static ZoomSquare ZoomWindow(int32_t w, int32_t h, int16_t iZoom, double xc, double yc);

private:
    void PaintThumbnail(platform::Surface& objDest, int32_t l, int32_t t, int32_t r, int32_t b);
    // Loads the picture to paint; a missing or unloadable picture is
    // reported once per path (BadPath) and gives False. *bMono, when given,
    // receives whether it is a one-bit bitmap.
    bool LoadForPainting(platform::Picture& picture, bool* bMono = nullptr);
    // Corner 3, which shows the program folder's fate.dat in place of its
    // thumbnail.
    bool IsFateCorner() const;

    // A changed centre coordinate is stored rounded.
    void LetCenter(int16_t& iStored, float fValue, const QString& sProperty);

    QString m_sFullPath;
    QString m_sBadPath;
    int16_t m_iZoom = 0;
    int16_t m_fXCenter = 0;
    int16_t m_fYCenter = 0;
    // The board's copy of the thumbnail and the inputs it was built from, so
    // that a redraw reads no file while the picture file is unchanged.
    QString m_sThumbInputs;
    QImage m_imgThumb;
    // The inputs GetThumbnail last found current.
    QString m_sCheckedInputs;
};
